/*
 * Cuts, trims and replaces by plain left-to-right scans that resume after each match, so
 * overlapping matches are not counted. Trim returns a view into the caller's characters, which
 * must outlive it; Split returns copies.
 */
#include "foundation/TextCut.h"

std::vector<std::string> TextCut::Split(std::string_view text, std::string_view separator) {
    if (separator.empty()) return {std::string(text)};
    std::vector<std::string> pieces;
    std::size_t start = 0;
    // Cutting "a,,b" at "," gives "a", "" and "b".
    for (std::size_t at; (at = text.find(separator, start)) != std::string_view::npos; start = at + separator.size())
        pieces.emplace_back(text.substr(start, at - start));
    pieces.emplace_back(text.substr(start));
    return pieces;
}

std::string_view TextCut::Trim(std::string_view text) {
    // The range from tab to carriage return is compared directly, so the locale has no influence.
    auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

void TextCut::ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    if (from.empty()) return;
    std::size_t at = text.find(from);
    if (at == std::string::npos) return;
    // Built afresh rather than replaced in place, so a table full of matches costs one pass.
    std::string result;
    result.reserve(text.size());
    std::size_t copied = 0;
    for (; at != std::string::npos; at = text.find(from, copied)) {
        result.append(text, copied, at - copied);
        result.append(to);
        copied = at + from.size();
    }
    result.append(text, copied);
    // The text stays unchanged until this point, so from and to may be views into it.
    text = std::move(result);
}
