#pragma once

#include <memory>
#include <string>

namespace platform {

// Hands an address to the desktop (the browser, the mail program). Only http, https and mailto
// addresses are passed on; anything else is refused and logged.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;

    // True when the address was handed over.
    bool Open(const std::string& url);

    static bool IsAllowed(const std::string& url);

    static std::shared_ptr<UrlOpener> Current();
    // Tests put a recording stand-in here; an empty pointer restores the desktop opener.
    static void Use(std::shared_ptr<UrlOpener> opener);

protected:
    // Receives only allowed addresses.
    virtual bool Launch(const std::string& url) = 0;
};

}  // namespace platform
