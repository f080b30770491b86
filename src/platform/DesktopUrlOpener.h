#pragma once

#include "platform/UrlOpener.h"

namespace platform {

// Starts "xdg-open" with the address as its one argument (posix_spawn, no shell in between) and
// reaps it in the background.
class DesktopUrlOpener : public UrlOpener {
protected:
    bool Launch(const std::string& url) override;
};

}  // namespace platform
