#pragma once

#include <string>

#include "platform/share/ShareSheet.h"

namespace platform {

// The desktop has no share sheet; the mail program is its nearest kin. The request becomes a new
// message (subject and body, the file's path on the last line) opened through the URL opener.
class DesktopShareSheet : public ShareSheet {
public:
    static std::string MailAddressFor(const ShareRequest& request);

protected:
    bool Hand(const ShareRequest& request) override;
};

}  // namespace platform
