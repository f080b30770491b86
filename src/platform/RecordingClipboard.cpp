/*
 * Appends each copied text to a list under a mutex and answers reads from its end.
 */
#include "platform/RecordingClipboard.h"

namespace platform {

void RecordingClipboard::SetText(const std::string& text) {
    std::lock_guard lock(m_Mutex);
    m_Copied.push_back(text);
}

std::string RecordingClipboard::GetText() {
    std::lock_guard lock(m_Mutex);
    // back() needs a non-empty list, so before the first copy the answer is an empty string.
    return m_Copied.empty() ? std::string() : m_Copied.back();
}

std::vector<std::string> RecordingClipboard::Copied() const {
    std::lock_guard lock(m_Mutex);
    return m_Copied;
}

}  // namespace platform
