#pragma once

#include <functional>
#include <string>

#include "engine/core/Behaviour.h"

// One GET as a routine on a host object of its own ("[ WWWRequestHandler <name> ]"), which goes
// once it has answered, whatever the outcome.
class WWWRequestHandler : public engine::Behaviour {
public:
    // Success, and the reply text (empty on failure).
    using OnComplete = std::function<void(bool, const std::string&)>;

    static WWWRequestHandler* Create(const std::string& name = "");

    // Starts the GET; a network error or an error status answers false with the empty text and logs
    // the address (keys hidden) and the error. Addresses other than https (or plain http to
    // 127.0.0.1) answer false at once.
    void Request(const std::string& apiUrl, OnComplete onComplete);

    // Replies longer than this fail.
    static constexpr std::size_t kMaxReplyBytes = 8u * 1024u * 1024u;
    static constexpr long kTimeoutMs = 30000;

private:
    engine::Routine Get(std::string apiUrl, OnComplete onComplete);
};
