#pragma once

#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

// Reads the app's three configuration texts (label, tips and configuration tables) in the table
// dialect of CSVManager. A malformed text stops the reading at its fault with an error in the log;
// what was read before the fault stays.
class ConfigTable {
public:
    ConfigTable() = delete;

    using Row = std::vector<std::string>;
    using Entries = std::map<std::string, std::vector<std::string>>;

    struct Rows {
        enum class Status { NoRows, Rows, Malformed };
        Status status = Status::NoRows;
        std::string prepared;  // the text after preparation
        std::vector<Row> rows;
    };
    // Prepares the text, applies the cell-count test and cuts it into rows of cells.
    static Rows Read(const std::string& rawText);

    // The version in the header's first cell ("Label_7" is 7); 0 when it names none.
    static int HeaderVersion(const std::string& preparedText);

    // Enters key -> [ENG, ZH, CN] for every row; false at a short row or a repeated key.
    static bool ReadLabels(const std::vector<Row>& rows, std::unordered_map<std::string, std::vector<std::string>>& labels);
    // Enters key -> [start, end, title, body, address] for every tip whose window holds now.
    static bool ReadTips(const std::vector<Row>& rows, int now, Entries& tips);

    // The start and end stamps of two time cells; empty when either names no time.
    static std::optional<std::pair<int, int>> ReadWindow(const std::string& startCell, const std::string& endCell);
    static bool IsOpen(const std::pair<int, int>& window, int now) { return window.first < now && now < window.second; }
    static bool IsOn(const std::string& switchCell) { return switchCell == "ON"; }
    // Logs the fault of a malformed text; always false, for the readers' returns.
    static bool Malformed(const std::string& what);
};
