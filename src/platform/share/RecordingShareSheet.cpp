/*
 * Appends requests to a list under a mutex and hands out copies, so callers can inspect a steady
 * snapshot.
 */
#include "platform/share/RecordingShareSheet.h"

namespace platform {

std::vector<ShareRequest> RecordingShareSheet::Shared() const {
    std::lock_guard lock(m_Mutex);
    return m_Shared;
}

bool RecordingShareSheet::Hand(const ShareRequest& request) {
    std::lock_guard lock(m_Mutex);
    m_Shared.push_back(request);
    return true;
}

}  // namespace platform
