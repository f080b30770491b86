/*
 * Notes each launch in a mutex-guarded list and reports success without starting anything; Opened
 * returns a copy.
 */
#include "platform/RecordingUrlOpener.h"

namespace platform {

std::vector<std::string> RecordingUrlOpener::Opened() const {
    std::lock_guard lock(m_Mutex);
    return m_Opened;
}

bool RecordingUrlOpener::Launch(const std::string& url) {
    std::lock_guard lock(m_Mutex);
    m_Opened.push_back(url);
    return true;
}

}  // namespace platform
