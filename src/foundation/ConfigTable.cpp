/*
 * Turns raw table text into labels or timed tips. Read prepares the text and splits it into rows
 * of cells; ReadLabels and ReadTips then take such rows and refuse the table at the first short
 * row or repeated key. Both fill the caller's map as they go, so after a false result it may
 * already hold entries from earlier rows.
 */
#include "foundation/ConfigTable.h"

#include <set>

#include "engine/Debug.h"
#include "foundation/CSVManager.h"
#include "foundation/Common.h"

ConfigTable::Rows ConfigTable::Read(const std::string& rawText) {
    Rows result;
    result.prepared = CSVManager::HandleAsRichText(rawText);
    // Text with fewer than two cells is not treated as malformed: the prepared text goes back with
    // no rows, the status untouched and nothing logged.
    if (CSVManager::SplitTextComma(result.prepared).size() < 2) return result;
    std::optional<std::vector<std::string>> lines;
    try {
        lines = CSVManager::SplitCsvNewLine(result.prepared);
    } catch (const Drov::CSV::CsvFormatError&) {
        Malformed("the table holds an empty row");
        result.status = Rows::Status::Malformed;
        return result;
    }
    if (!lines) {
        Malformed("the table has cells but no \"[NEWLINE]\"");
        result.status = Rows::Status::Malformed;
        return result;
    }
    result.status = Rows::Status::Rows;
    for (const std::string& line : *lines) result.rows.push_back(CSVManager::SplitTextComma(line));
    return result;
}

int ConfigTable::HeaderVersion(const std::string& preparedText) {
    // Without a comma, find returns npos and the whole text is the first cell. A cell "Tips_12"
    // gives version 12; a missing, unreadable or negative number gives 0.
    std::string firstCell = preparedText.substr(0, preparedText.find(','));
    std::vector<std::string> pieces = CSVManager::SplitTextByWord(firstCell, "_");
    if (pieces.size() < 2) return 0;
    int version = Common::Parser::ToInt(pieces[1], 0);
    return version > 0 ? version : 0;
}

bool ConfigTable::ReadLabels(const std::vector<Row>& rows,
                             std::unordered_map<std::string, std::vector<std::string>>& labels) {
    std::set<std::string> seen;
    for (const Row& row : rows) {
        if (row.size() < 4) return Malformed("label row \"" + row[0] + "\" has fewer than 4 cells");
        // The set covers this call only, so a key already in the map from before is overwritten,
        // not refused.
        if (!seen.insert(row[0]).second) return Malformed("label key \"" + row[0] + "\" repeats");
        labels[row[0]] = {CSVManager::HandleCommas(row[1]), CSVManager::HandleCommas(row[2]),
                          CSVManager::HandleCommas(row[3])};
    }
    return true;
}

bool ConfigTable::ReadTips(const std::vector<Row>& rows, int now, Entries& tips) {
    std::set<std::string> seen;
    for (const Row& row : rows) {
        if (row.size() < 6) return Malformed("tip row \"" + row[0] + "\" has fewer than 6 cells");
        if (!seen.insert(row[0]).second) return Malformed("tip key \"" + row[0] + "\" repeats");
        std::optional<std::pair<int, int>> window = ReadWindow(row[1], row[2]);
        // An unreadable time fails the whole table, whereas a tip that is merely closed at this
        // moment is skipped below. Its key has been recorded by then, so a repeat of a closed tip
        // is refused too.
        if (!window) return Malformed("tip \"" + row[0] + "\" has no valid time");
        if (!IsOpen(*window, now)) continue;
        // The window is stored as second stamps in decimal text, ahead of the three remaining
        // cells; the last cell is kept exactly as split.
        tips[row[0]] = {std::to_string(window->first), std::to_string(window->second), CSVManager::HandleCommas(row[3]),
                        CSVManager::HandleCommas(row[4]), row[5]};
    }
    return true;
}

std::optional<std::pair<int, int>> ConfigTable::ReadWindow(const std::string& startCell, const std::string& endCell) {
    std::optional<int> start = Common::ParseMyCSVTimeStamp(startCell);
    std::optional<int> end = Common::ParseMyCSVTimeStamp(endCell);
    if (!start || !end) return std::nullopt;
    return std::make_pair(*start, *end);
}

// Returns false so that a bool reader can log and fail in one return statement.
bool ConfigTable::Malformed(const std::string& what) {
    engine::Debug::LogError("[CSVManager] malformed table: " + what);
    return false;
}
