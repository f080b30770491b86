#pragma once

#include <string>

// Links that the remote configuration can replace are opened only over https; anything else
// falls back to the app's built-in link, so a tampered table cannot send the user elsewhere.
namespace SafeLink {

bool IsHttps(const std::string& url);
// url when it is an https address, else builtIn.
std::string HttpsOr(const std::string& url, const std::string& builtIn);
// The promotion links with that rule applied.
std::string MainPageUrl();
std::string StorePageUrl();
// Hands the address to the platform's opener.
void Open(const std::string& url);

}  // namespace SafeLink
