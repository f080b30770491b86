#include "camera/qr/QRLink.h"

#include "engine/AsciiCase.h"

namespace QRLink {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

bool IsWordOrDash(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

bool IsPathChar(char c) {
    return IsWordOrDash(c) || c == ' ' || c == '.' || c == '/' || c == '?' || c == '%' || c == '&' || c == '=';
}

// The length of an http or https scheme with its "://" at the start, 0 when there is none.
std::size_t SchemeLength(std::string_view text) {
    using engine::AsciiCase::StartsWith;
    if (StartsWith(text, "http://")) return 7;
    if (StartsWith(text, "https://")) return 8;
    return 0;
}

}  // namespace

bool IsLink(std::string_view text) {
    text = Trim(text);
    text.remove_prefix(SchemeLength(text));
    // The host runs to the first character no name may hold; the path must start there.
    std::size_t end = 0;
    int names = 0;
    while (true) {
        const std::size_t start = end;
        while (end < text.size() && IsWordOrDash(text[end])) ++end;
        if (end == start) return false;  // an empty name: a leading, doubled or trailing dot
        ++names;
        if (end == text.size() || text[end] != '.') break;
        ++end;
    }
    if (names < 2) return false;
    if (end == text.size()) return true;
    if (text[end] != '/') return false;
    for (std::size_t i = end + 1; i < text.size(); ++i)
        if (!IsPathChar(text[i])) return false;
    return true;
}

std::string WithScheme(std::string_view text) {
    text = Trim(text);
    if (SchemeLength(text) > 0) return std::string(text);
    return "http://" + std::string(text);
}

}  // namespace QRLink
