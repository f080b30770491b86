#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "platform/Clipboard.h"

namespace platform {

// Stand-in for tests: keeps every text copied, in order; GetText answers the last one.
class RecordingClipboard : public Clipboard {
public:
    void SetText(const std::string& text) override;
    std::string GetText() override;
    std::vector<std::string> Copied() const;

private:
    mutable std::mutex m_Mutex;
    std::vector<std::string> m_Copied;
};

}  // namespace platform
