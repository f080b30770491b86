#pragma once

#include <optional>
#include <string>
#include <vector>

#include "foundation/ConfigTable.h"

// The configuration table ("LoginData"): applies its rows one by one. Feature switches and limits go
// to the settings store and promotion links to Common::AppPromote at once; the announcement, the
// update requirement and the table versions the rows name are kept here for the run.
class LoginData {
public:
    // A newer label or tips table that a "Label_CSV" or "Tips_CSV" row names.
    struct TableAnnouncement {
        int version = 0;
        std::string address;
    };

    // Applies one row by its kind (cell 0); false, with an error logged, when the row lacks a cell
    // its kind reads or holds an invalid time. Rows of an unknown kind have no effect.
    bool Apply(const ConfigTable::Row& row, int now, const std::string& appVersion);
    // Applies rows in order up to the first faulty one; false when one was faulty.
    bool ApplyAll(const std::vector<ConfigTable::Row>& rows, int now, const std::string& appVersion);

    static std::optional<TableAnnouncement> ReadTableRow(const ConfigTable::Row& row);

    // "MESSAGE_0" -> [start, end, title, body, address]: at most one announcement.
    ConfigTable::Entries messageDict;
    bool _showForceUpdate = false;
    std::optional<TableAnnouncement> labelTable;
    std::optional<TableAnnouncement> tipsTable;

private:
    bool ApplyMessage(const ConfigTable::Row& row, int now);
    bool ApplyAppPromote(const ConfigTable::Row& row);
    bool ApplyVersion(const ConfigTable::Row& row, const std::string& appVersion);
};
