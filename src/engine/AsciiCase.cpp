/*
 * Compares and converts text by folding ASCII letters one char at a time, through the constexpr
 * overloads in the header.
 */
#include "engine/AsciiCase.h"

#include <algorithm>

namespace engine::AsciiCase {
namespace {

bool SameLetter(char a, char b) { return ToLower(a) == ToLower(b); }

}  // namespace

std::string ToLower(std::string text) {
    for (char& c : text) c = ToLower(c);
    return text;
}

std::string ToUpper(std::string text) {
    for (char& c : text) c = ToUpper(c);
    return text;
}

bool Equals(std::string_view a, std::string_view b) {
    // The sizes are compared first because this form of std::equal would read past a shorter b.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), SameLetter);
}

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && Equals(text.substr(0, prefix.size()), prefix);
}

bool Less(std::string_view a, std::string_view b) {
    // A prefix sorts first: "Host" comes before "hostname".
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) { return ToLower(x) < ToLower(y); });
}

}  // namespace engine::AsciiCase
