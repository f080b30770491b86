/*
 * Chooses the address for each promotion page and passes links on to the platform's opener: a
 * configured address is kept when it is https, otherwise the maker's home page takes its place.
 */
#include "app/shell/SafeLink.h"

#include "foundation/Common.h"
#include "foundation/Config.h"
#include "platform/UrlOpener.h"

namespace SafeLink {

bool IsHttps(const std::string& url) { return platform::UrlOpener::IsHttps(url); }

std::string HttpsOr(const std::string& url, const std::string& builtIn) { return IsHttps(url) ? url : builtIn; }

std::string MainPageUrl() {
    return HttpsOr(Common::AppPromote::Instance().MainPageUrl(), Config_Lumora::MakerHomePageUrl);
}

// The fallback is the home page here too, not a store address.
std::string StorePageUrl() {
    return HttpsOr(Common::AppPromote::Instance().GooglePlayUrl(), Config_Lumora::MakerHomePageUrl);
}

void Open(const std::string& url) { platform::UrlOpener::Current()->Open(url); }

}  // namespace SafeLink
