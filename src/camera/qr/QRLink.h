#pragma once

#include <string>
#include <string_view>

// The link test of the QR screens: a text opens as a web address only when the whole of it, blanks
// at either end trimmed, is one address: an optional "http://" or "https://" (any letter case), a
// host of two or more dot-separated names of letters, digits, '_' and '-', then optionally '/' and
// a path of letters, digits, "_- ./?%&=". Anything around the address (other words, a second
// address, another scheme) makes it plain text, so a scanned code never opens a page the user
// did not read in full. The test walks the text once, so any length is safe.
namespace QRLink {

bool IsLink(std::string_view text);
// The trimmed text, with "http://" in front when it names no http or https scheme.
std::string WithScheme(std::string_view text);

}  // namespace QRLink
