#pragma once

#include <optional>
#include <string>
#include <vector>

namespace Drov::CSV {

// The lines of one comma-separated text, handed out one at a time and as cells.
class Csv {
public:
    explicit Csv(std::vector<std::string> lines) : lines(std::move(lines)) {}

    int lineCount() const { return static_cast<int>(lines.size()); }
    // The line at index clamped to the lines there are; empty when there is none.
    std::optional<std::string> GetLine(int index) const;
    std::vector<std::string> GetLineSplite(int index) const;
    std::vector<std::string> GetLineSplite(int index, char delimiter, bool trimDelimiter = true) const;

    // Cut at every delimiter, empty pieces kept; with trimDelimiter the delimiters at both ends go first.
    static std::vector<std::string> SplitLine(const std::string& line, char delimiter, bool trimDelimiter = true);
    // The cells of one line: empty, quoted ("..." with "" for a quote, kept doubled here) or plain,
    // each with the comma after it.
    static std::vector<std::string> SplitCsvLine(const std::string& line);

    std::vector<std::string> lines;
};

}  // namespace Drov::CSV
