/*
 * Prepares a request before the concrete sheet sees it: Share drops a missing file, refuses what
 * is then empty, and passes the rest to Hand. The sheet in use sits in one process-wide slot.
 */
#include "platform/share/ShareSheet.h"

#include "engine/Debug.h"
#include "platform/ServiceSlot.h"
#include "platform/share/DesktopShareSheet.h"

namespace platform {
namespace {
ServiceSlot<ShareSheet, DesktopShareSheet>& Slot() {
    static ServiceSlot<ShareSheet, DesktopShareSheet> slot;
    return slot;
}
}  // namespace

bool ShareSheet::Share(ShareRequest request) {
    std::error_code error;
    if (!request.file.empty() && !std::filesystem::is_regular_file(request.file, error)) {
        engine::Debug::LogWarning("[ShareSheet] No file to share at " + request.file.string() + "; sharing the text alone");
        // Share works on its own copy, so the caller's request keeps its path.
        request.file.clear();
    }
    // This must follow the file check, since a request with only a missing file is empty by now. A
    // subject alone does not count as content.
    if (request.body.empty() && request.link.empty() && request.file.empty()) {
        engine::Debug::LogWarning("[ShareSheet] Nothing to share");
        return false;
    }
    return Hand(request);
}

std::shared_ptr<ShareSheet> ShareSheet::Current() { return Slot().Get(); }
void ShareSheet::Use(std::shared_ptr<ShareSheet> sheet) { Slot().Use(std::move(sheet)); }

}  // namespace platform
