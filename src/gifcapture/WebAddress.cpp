/*
 * Judges an address by its text alone: a scheme in either letter case, a plausible first host
 * character, and no whitespace or control characters anywhere.
 */
#include "gifcapture/WebAddress.h"

#include <cctype>

namespace WebAddress {

bool IsHttpOrHttps(const std::string& url) {
    std::string lower;
    for (char c : url.substr(0, 8)) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::size_t hostStart = 0;
    if (lower.rfind("https://", 0) == 0) hostStart = 8;
    else if (lower.rfind("http://", 0) == 0) hostStart = 7;
    else return false;
    if (hostStart >= url.size()) return false;
    for (char c : url)
        if (std::isspace(static_cast<unsigned char>(c)) || std::iscntrl(static_cast<unsigned char>(c))) return false;
    const char first = url[hostStart];
    return first != '/' && first != '?' && first != '#';
}

}  // namespace WebAddress
