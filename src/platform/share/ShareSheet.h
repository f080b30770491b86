#pragma once

#include <memory>

#include "platform/share/ShareRequest.h"

namespace platform {

// Hands text and a file to another program. A named file that is not there is left out (with a
// warning) rather than handed on.
class ShareSheet {
public:
    virtual ~ShareSheet() = default;

    // True when the request was handed over.
    bool Share(ShareRequest request);

    static std::shared_ptr<ShareSheet> Current();
    // Tests put a recording stand-in here; an empty pointer restores the desktop share sheet.
    static void Use(std::shared_ptr<ShareSheet> sheet);

protected:
    virtual bool Hand(const ShareRequest& request) = 0;
};

}  // namespace platform
