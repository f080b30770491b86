#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "platform/UrlOpener.h"

namespace platform {

// Stand-in for tests: keeps every address that would have been opened.
class RecordingUrlOpener : public UrlOpener {
public:
    std::vector<std::string> Opened() const;

protected:
    bool Launch(const std::string& url) override;

private:
    mutable std::mutex m_Mutex;
    std::vector<std::string> m_Opened;
};

}  // namespace platform
