/*
 * Builds and inspects address text, with no network or file access. Query values and file paths
 * share one percent-encoder and differ only in the test for bytes that stay as they are, while the
 * web checks rest on one scheme parser. The functions keep no state, so they can be called in any
 * order.
 */
#include "platform/http/Url.h"
#include "engine/AsciiCase.h"

#include <cctype>

namespace platform {
namespace {

bool IsUnreserved(unsigned char c) {
    return std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~';
}

// What a path segment may hold as it is, and its separator.
bool IsPathCharacter(unsigned char c) {
    return IsUnreserved(c) || std::string_view("!$&'()*+,;=:@/").find(static_cast<char>(c)) != std::string_view::npos;
}

template <class Keep>
std::string PercentEncode(std::string_view text, Keep keep) {
    // Encoding goes byte by byte, so "é" in UTF-8 (C3 A9) becomes "%C3%A9".
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        // Without this cast a byte above 0x7F could be negative, which isalnum does not accept and
        // which would index outside kHex.
        auto c = static_cast<unsigned char>(ch);
        if (keep(c)) {
            out += ch;
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0x0F];
        }
    }
    return out;
}

}  // namespace

std::string Url::EscapeQueryValue(std::string_view value) { return PercentEncode(value, IsUnreserved); }

std::string Url::AppendQuery(std::string url, const Query& query) {
    for (const auto& [name, value] : query) {
        // For a=1 and b=2, "p" grows to "p?a=1" and then "p?a=1&b=2"; "p?" gets no second mark.
        if (url.find('?') == std::string::npos) url += '?';
        else if (url.back() != '?' && url.back() != '&') url += '&';
        url += EscapeQueryValue(name);
        url += '=';
        url += EscapeQueryValue(value);
    }
    return url;
}

std::string Url::Scheme(std::string_view url) {
    std::size_t colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0) return {};
    std::string scheme;
    for (std::size_t i = 0; i < colon; ++i) {
        auto c = static_cast<unsigned char>(url[i]);
        // Digits and signs count only after a first letter, so "1a:" and "/a:b" have no scheme.
        bool allowed = std::isalpha(c) || (i > 0 && (std::isdigit(c) || c == '+' || c == '-' || c == '.'));
        if (!allowed) return {};
        scheme += static_cast<char>(std::tolower(c));
    }
    return scheme;
}

bool Url::IsWeb(std::string_view url) {
    std::string scheme = Scheme(url);
    return scheme == "http" || scheme == "https";
}

std::string Url::EnsureValidPath(std::string_view path) {
    for (std::string_view prefix : {"http", "/idbfs/", "jar:", "file:///"})
        if (engine::AsciiCase::StartsWith(path, prefix)) return std::string(path);
    return FileAddress(path);
}

std::string Url::FileAddress(std::string_view path) {
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    // "%" is encoded too, so pass a raw path: "a%20b" would become "a%2520b".
    return "file:///" + PercentEncode(path, IsPathCharacter);
}

}  // namespace platform
