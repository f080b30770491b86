/*
 * Looks up service settings by name, decides which addresses may be contacted and hides keys in
 * addresses meant for logs.
 */
#include "library/ServiceSetting.h"

#include <algorithm>
#include <cstdlib>

#include "platform/SettingsStore.h"
#include "platform/http/Url.h"

std::string ServiceSetting::Read(const std::string& name) {
    // A variable that is set but empty counts as unset, so the settings store still gets its turn.
    if (const char* value = std::getenv(name.c_str()); value && *value) return value;
    return platform::SettingsStore::Instance().GetString(name);
}

std::string ServiceSetting::ReadAddress(const std::string& name) {
    std::string address = Read(name);
    while (!address.empty() && address.back() == '/') address.pop_back();
    return address;
}

bool ServiceSetting::IsServiceAddress(const std::string& url) {
    const std::string scheme = platform::Url::Scheme(url);
    // Skips the scheme and its colon; the min keeps substr in range when the address is shorter
    // than that, such as an empty one.
    const std::string_view rest = std::string_view(url).substr(std::min(url.size(), scheme.size() + 1));
    if (!rest.starts_with("//")) return false;
    // The host ends at a port, path, query or fragment: "//a.b/v1" gives "a.b". With none of them,
    // the oversized count runs to the end.
    const std::string_view host = rest.substr(2, rest.find_first_of(":/?#", 2) - 2);
    if (scheme == "https") return !host.empty();
    return scheme == "http" && host == "127.0.0.1";
}

std::string ServiceSetting::MaskKeys(const std::string& url) {
    std::string masked = url;
    for (const char* key : {"api_key=", "key="}) {
        const std::string name = key;
        // "?api_key=abc&q=x" becomes "?api_key=***&q=x"; searching on from at + 1 also reaches
        // repeated parameters.
        for (std::size_t at = masked.find(name); at != std::string::npos; at = masked.find(name, at + 1)) {
            // Only a whole parameter name: "api_key=" also ends in "key=".
            if (at > 0 && masked[at - 1] != '?' && masked[at - 1] != '&') continue;
            const std::size_t start = at + name.size();
            const std::size_t end = masked.find_first_of("&#", start);
            masked.replace(start, (end == std::string::npos ? masked.size() : end) - start, "***");
        }
    }
    return masked;
}
