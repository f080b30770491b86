/*
 * Guards one string with a mutex, so copying and pasting may happen on different threads.
 */
#include "platform/InProcessClipboard.h"

namespace platform {

void InProcessClipboard::SetText(const std::string& text) {
    std::lock_guard lock(m_Mutex);
    m_Text = text;
}

std::string InProcessClipboard::GetText() {
    std::lock_guard lock(m_Mutex);
    return m_Text;
}

}  // namespace platform
