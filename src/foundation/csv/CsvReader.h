#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/csv/Csv.h"

namespace Drov::CSV {

// grid[cell position][line number], one larger than needed each way; cells never filled are empty.
using CellGrid = std::vector<std::vector<std::optional<std::string>>>;

// A text whose row list holds an empty row.
class CsvFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class CsvReader {
public:
    // Cut at every line feed.
    static Csv ParseCsv(const std::string& csvText);
    // One empty line for an empty text; cut at every lineDelimiter when the text holds one.
    static Csv ParseCsv(const std::string& csvText, const std::string& lineDelimiter);
    // Cut at every separator, the first (header) piece dropped and one leading comma taken off each
    // row. Empty when the text is empty or holds no separator; an empty row throws CsvFormatError.
    static std::optional<std::vector<std::string>> SplitCsvLines(const std::string& csvText,
                                                                 const std::string& separator);
    // Lines cut at line feeds, cells as Csv::SplitCsvLine finds them, doubled quotes made single.
    // With logLines each line also goes to the engine log. The grid is as wide as the longest line
    // for every line, so a text whose grid would pass kMaxGridCells gives an empty grid and an error.
    static CellGrid SplitCsvGrid(const std::string& csvText, bool logLines = false);
    static constexpr std::size_t kMaxGridCells = 1u << 20;
    // The grid's text form: each cell followed by "|", each line by a line feed.
    static std::string DebugStringGrid(const CellGrid& grid);
};

}  // namespace Drov::CSV
