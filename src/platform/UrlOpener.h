#pragma once

#include <filesystem>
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
    // Shows a folder the app names (the gallery root, an album) in the file manager, as its
    // "file:///" address. Only an absolute path to an existing folder is handed over.
    bool OpenFolder(const std::filesystem::path& folder);

    static bool IsAllowed(const std::string& url);
    // An allowed https address with something after the scheme: the only kind that links from
    // settings or downloaded tables may hold.
    static bool IsHttps(const std::string& url);

    static std::shared_ptr<UrlOpener> Current();
    // Tests put a recording stand-in here; an empty pointer restores the desktop opener.
    static void Use(std::shared_ptr<UrlOpener> opener);

protected:
    // Receives only allowed addresses, or the address of a folder OpenFolder checked.
    virtual bool Launch(const std::string& url) = 0;
};

}  // namespace platform
