#pragma once

#include <string>
#include <string_view>

// Letter case of ASCII text: file extensions, URL schemes, header and font names, table words.
// Only A-Z and a-z are folded, whatever the process's locale; other bytes (UTF-8 included) stay.
namespace engine::AsciiCase {

constexpr char ToLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
constexpr char ToUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

std::string ToLower(std::string text);
std::string ToUpper(std::string text);
bool Equals(std::string_view a, std::string_view b);
bool StartsWith(std::string_view text, std::string_view prefix);
// A strict weak order that ignores case, for maps keyed by header names.
bool Less(std::string_view a, std::string_view b);

}  // namespace engine::AsciiCase
