#pragma once

#include <mutex>
#include <vector>

#include "platform/share/ShareSheet.h"

namespace platform {

// Stand-in for tests: keeps every request that would have been shared.
class RecordingShareSheet : public ShareSheet {
public:
    std::vector<ShareRequest> Shared() const;

protected:
    bool Hand(const ShareRequest& request) override;

private:
    mutable std::mutex m_Mutex;
    std::vector<ShareRequest> m_Shared;
};

}  // namespace platform
