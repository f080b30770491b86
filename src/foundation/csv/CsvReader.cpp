/*
 * Cuts comma-separated text into lines, rows or a grid of cells, and turns a grid back into text
 * for inspection. The two ParseCsv forms and SplitCsvLines stop at whole lines, while SplitCsvGrid
 * also has Csv::SplitCsvLine cut each line and then undoubles the quotes which that step leaves
 * doubled. All functions are static and keep no state between calls.
 */
#include "foundation/csv/CsvReader.h"

#include <algorithm>

#include "engine/Debug.h"
#include "foundation/TextCut.h"

namespace Drov::CSV {
namespace {

// Each doubled quote, read from the left, becomes one; in one pass, as tables may be megabytes.
std::string SingleQuotes(const std::string& cell) {
    std::string single;
    single.reserve(cell.size());
    for (std::size_t at = 0; at < cell.size(); ++at) {
        single += cell[at];
        // Skipping the second quote keeps it from starting a new pair: three quotes in a row give
        // two, four give two.
        if (cell[at] == '"' && at + 1 < cell.size() && cell[at + 1] == '"') ++at;
    }
    return single;
}

}  // namespace

Csv CsvReader::ParseCsv(const std::string& csvText) { return Csv(TextCut::Split(csvText, "\n")); }

Csv CsvReader::ParseCsv(const std::string& csvText, const std::string& lineDelimiter) {
    if (csvText.empty()) return Csv({""});
    // A text without the wanted delimiter is cut at line feeds instead of staying one line.
    if (lineDelimiter.empty() || csvText.find(lineDelimiter) == std::string::npos) return ParseCsv(csvText);
    return Csv(TextCut::Split(csvText, lineDelimiter));
}

std::optional<std::vector<std::string>> CsvReader::SplitCsvLines(const std::string& csvText,
                                                                 const std::string& separator) {
    if (csvText.empty() || separator.empty() || csvText.find(separator) == std::string::npos) return std::nullopt;
    std::vector<std::string> pieces = TextCut::Split(csvText, separator);
    pieces.erase(pieces.begin());
    for (std::string& row : pieces) {
        // This test must come before front(), which is undefined on an empty string. A row of just
        // "," passes and becomes empty.
        if (row.empty()) throw CsvFormatError("empty row in the text");
        if (row.front() == ',') row.erase(0, 1);
    }
    return pieces;
}

CellGrid CsvReader::SplitCsvGrid(const std::string& csvText, bool logLines) {
    std::vector<std::string> lines = TextCut::Split(csvText, "\n");
    std::vector<std::vector<std::string>> cells;
    std::size_t width = 0;
    for (const std::string& line : lines) {
        if (logLines) engine::Debug::Log(line);
        cells.push_back(Csv::SplitCsvLine(line));
        width = std::max(width, cells.back().size());
    }
    // Tested before the grid is allocated, because one long line widens every row: 2000 lines with
    // a longest of 1000 cells need 1001 x 2001 = 2003001 cells, above the limit of 1048576.
    if ((width + 1) * (lines.size() + 1) > kMaxGridCells) {
        engine::Debug::LogError("[CsvReader] refused a grid of " + std::to_string(width + 1) + " x " +
                                std::to_string(lines.size() + 1) + " cells");
        return {};
    }
    CellGrid grid(width + 1, std::vector<std::optional<std::string>>(lines.size() + 1));
    for (std::size_t y = 0; y < cells.size(); ++y)
        for (std::size_t x = 0; x < cells[y].size(); ++x) grid[x][y] = SingleQuotes(cells[y][x]);
    return grid;
}

// The first column's size serves as the height of all, so columns must be equally tall, as
// SplitCsvGrid builds them. Unfilled and empty cells print alike.
std::string CsvReader::DebugStringGrid(const CellGrid& grid) {
    std::string text;
    std::size_t height = grid.empty() ? 0 : grid.front().size();
    for (std::size_t y = 0; y < height; ++y) {
        for (const auto& column : grid) text += column[y].value_or("") + "|";
        text += "\n";
    }
    return text;
}

}  // namespace Drov::CSV
