#pragma once

#include <string>
#include <string_view>
#include <vector>

// Plain text cutting and replacing shared by the table, CSV and parser code.
class TextCut {
public:
    TextCut() = delete;
    // Cut at every occurrence of separator; empty pieces are kept, so n separators give n + 1 pieces.
    // An empty separator gives the text whole.
    static std::vector<std::string> Split(std::string_view text, std::string_view separator);
    // Every occurrence of from, left to right; an inserted text is not searched again.
    static void ReplaceAll(std::string& text, std::string_view from, std::string_view to);
    // Without the blanks (space, tab, line breaks, vertical tab, form feed) at both ends.
    static std::string_view Trim(std::string_view text);
};
