#include "platform/UrlOpener.h"

#include <algorithm>
#include <cctype>

#include "engine/AsciiCase.h"
#include "engine/Debug.h"
#include "platform/DesktopUrlOpener.h"
#include "platform/http/Url.h"
#include "platform/ServiceSlot.h"

namespace platform {
namespace {

ServiceSlot<UrlOpener, DesktopUrlOpener>& Slot() {
    static ServiceSlot<UrlOpener, DesktopUrlOpener> slot;
    return slot;
}

}  // namespace

bool UrlOpener::IsAllowed(const std::string& url) {
    // Control characters have no place in an address and could confuse the program it goes to.
    if (std::any_of(url.begin(), url.end(), [](char c) { return std::iscntrl(static_cast<unsigned char>(c)); }))
        return false;
    using engine::AsciiCase::StartsWith;
    return StartsWith(url, "http://") || StartsWith(url, "https://") || StartsWith(url, "mailto:");
}

bool UrlOpener::IsHttps(const std::string& url) {
    return url.size() > 8 && engine::AsciiCase::StartsWith(url, "https://") && IsAllowed(url);
}

bool UrlOpener::Open(const std::string& url) {
    if (!IsAllowed(url)) {
        engine::Debug::LogWarning("[UrlOpener] refused to open an address that is not http, https or mailto");
        return false;
    }
    return Launch(url);
}

bool UrlOpener::OpenFolder(const std::filesystem::path& folder) {
    std::error_code error;
    if (!folder.is_absolute() || !std::filesystem::is_directory(folder, error)) {
        engine::Debug::LogWarning("[UrlOpener] refused to open " + folder.string() + ": no folder there");
        return false;
    }
    // The address is percent-encoded, so no byte of the name reaches the opener as a control character.
    return Launch(Url::FileAddress(folder.lexically_normal().string()));
}

std::shared_ptr<UrlOpener> UrlOpener::Current() { return Slot().Get(); }
void UrlOpener::Use(std::shared_ptr<UrlOpener> opener) { Slot().Use(std::move(opener)); }

}  // namespace platform
