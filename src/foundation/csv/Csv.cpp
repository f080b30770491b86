#include "foundation/csv/Csv.h"

#include <algorithm>

#include "foundation/TextCut.h"

namespace Drov::CSV {
namespace {

bool EndsPlainCell(char c) { return c == ',' || c == '\r' || c == '\n'; }

// Length of a quoted cell starting at a quote, closing quote included; 0 when none closes.
// The body is one or more units (a character other than a quote, or a doubled quote), taken
// greedily and given back one unit at a time until a closing quote follows.
// The last unit end that a quote follows is the one the giving back stops at.
std::size_t QuotedLength(const std::string& line, std::size_t start) {
    std::size_t closing = 0;
    std::size_t at = start + 1;
    while (at < line.size()) {
        if (line[at] != '"') at += 1;
        else if (at + 1 < line.size() && line[at + 1] == '"') at += 2;
        else break;
        if (at < line.size() && line[at] == '"') closing = at;
    }
    return closing > 0 ? closing + 1 - start : 0;
}

}  // namespace

std::optional<std::string> Csv::GetLine(int index) const {
    if (lines.empty()) return std::nullopt;
    return lines[static_cast<std::size_t>(std::clamp(index, 0, lineCount() - 1))];
}

std::vector<std::string> Csv::GetLineSplite(int index) const {
    auto line = GetLine(index);
    return line ? SplitCsvLine(*line) : std::vector<std::string>();
}

std::vector<std::string> Csv::GetLineSplite(int index, char delimiter, bool trimDelimiter) const {
    auto line = GetLine(index);
    return line ? SplitLine(*line, delimiter, trimDelimiter) : std::vector<std::string>();
}

std::vector<std::string> Csv::SplitLine(const std::string& line, char delimiter, bool trimDelimiter) {
    std::string_view text = line;
    if (trimDelimiter) {
        while (!text.empty() && text.front() == delimiter) text.remove_prefix(1);
        while (!text.empty() && text.back() == delimiter) text.remove_suffix(1);
    }
    return TextCut::Split(text, std::string_view(&delimiter, 1));
}

std::vector<std::string> Csv::SplitCsvLine(const std::string& line) {
    std::vector<std::string> cells;
    std::size_t at = 0;
    while (at < line.size()) {
        std::size_t end;
        if (EndsPlainCell(line[at])) {
            // An empty cell: nothing but the comma after it, if any.
            cells.emplace_back();
            end = at;
        } else if (std::size_t quoted = line[at] == '"' ? QuotedLength(line, at) : 0; quoted > 0) {
            cells.push_back(line.substr(at + 1, quoted - 2));
            end = at + quoted;
        } else {
            end = at;
            while (end < line.size() && !EndsPlainCell(line[end])) ++end;
            cells.push_back(line.substr(at, end - at));
        }
        if (end < line.size() && line[end] == ',') ++end;
        // After an empty match the search goes on one character further.
        at = end == at ? at + 1 : end;
    }
    return cells;
}

}  // namespace Drov::CSV
