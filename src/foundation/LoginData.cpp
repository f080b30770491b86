/*
 * Applies configuration rows, choosing the handler by the kind in cell 0. Each handler checks the
 * row's length before it reads further cells, and false travels back through Apply to stop
 * ApplyAll. Results go to the stored preferences, the shared promotion object or this object's own
 * fields. Rows take effect as they are read, so their order matters where two rows set the same
 * value.
 */
#include "foundation/LoginData.h"

#include "foundation/CSVManager.h"
#include "foundation/Common.h"
#include "foundation/DPlayerPref.h"

namespace {

// The row must have at least one cell, because the error message quotes row[0].
bool Needs(const ConfigTable::Row& row, std::size_t cells) {
    if (row.size() >= cells) return true;
    return ConfigTable::Malformed("row \"" + row[0] + "\" has fewer than " + std::to_string(cells) + " cells");
}

}  // namespace

// Nothing is rolled back: when the third row is faulty, the first two remain in effect.
bool LoginData::ApplyAll(const std::vector<ConfigTable::Row>& rows, int now, const std::string& appVersion) {
    for (const ConfigTable::Row& row : rows)
        if (!Apply(row, now, appVersion)) return false;
    return true;
}

std::optional<LoginData::TableAnnouncement> LoginData::ReadTableRow(const ConfigTable::Row& row) {
    // Seven cells are needed because the address is in cell 6. The version in cell 1 falls back to
    // 0.
    if (!Needs(row, 7)) return std::nullopt;
    return TableAnnouncement{Common::Parser::ToInt(row[1], 0), row[6]};
}

bool LoginData::Apply(const ConfigTable::Row& row, int now, const std::string& appVersion) {
    const std::string& kind = row[0];
    if (kind == "Label_CSV" || kind == "Tips_CSV") {
        std::optional<TableAnnouncement> table = ReadTableRow(row);
        // Returning before the assignment keeps an earlier announcement when this row is too
        // short.
        if (!table) return false;
        (kind == "Label_CSV" ? labelTable : tipsTable) = table;
        return true;
    }
    if (kind == "Message") return ApplyMessage(row, now);
    if (kind == "AppPromote") return ApplyAppPromote(row);
    if (kind == "Version") return ApplyVersion(row, appVersion);
    if (kind == "GiphyGif" || kind == "GiphyUpload" || kind == "TwitterUpload" || kind == "GiphyMaker") {
        if (!Needs(row, 2)) return false;
        bool on = ConfigTable::IsOn(row[1]);
        if (kind == "GiphyGif") DPlayerPref::LumoraEnableGiphyGif(on);
        if (kind == "GiphyUpload") DPlayerPref::LumoraEnableGiphyUpload(on);
        if (kind == "TwitterUpload") DPlayerPref::LumoraEnableTwitterUpload(on);
        if (kind == "GiphyMaker") {
            DPlayerPref::LumoraEnableGiphyEditor(on);
            // The address is optional: a shorter row still sets the switch and leaves the stored
            // address as it was.
            if (row.size() >= 7) DPlayerPref::LumoraGiphyEditorURL(row[6]);
        }
        return true;
    }
    if (kind == "ESelection_GIF") {
        if (row.size() > 5) DPlayerPref::LumoraGiphyEditorSelectionIds(row[5]);
        return true;
    }
    if (kind == "GiphyGif_TotalCount_Limit") {
        // A short row is accepted and changes nothing; 2021 is only the fallback for a cell that
        // can't be read as a number.
        if (row.size() >= 10) DPlayerPref::LumoraGiphyGifTotalCountMax(Common::Parser::ToInt(row[9], 2021));
        return true;
    }
    return true;  // "Reward" and unknown kinds have no effect
}

bool LoginData::ApplyMessage(const ConfigTable::Row& row, int now) {
    if (!Needs(row, 2)) return false;
    // A row that is switched off needs just two cells and leaves any earlier message in place.
    if (!ConfigTable::IsOn(row[1])) return true;
    if (!Needs(row, 7)) return false;
    std::optional<std::pair<int, int>> window = ConfigTable::ReadWindow(row[2], row[3]);
    if (!window) return ConfigTable::Malformed("the message row has no valid time");
    // Cleared only once the time window has been read, so a faulty row keeps the old message,
    // while a valid row whose window is closed removes it.
    messageDict.clear();
    if (ConfigTable::IsOpen(*window, now)) {
        // The dictionary was just emptied, so its size is 0 and the key is "MESSAGE_0".
        messageDict["MESSAGE_" + std::to_string(messageDict.size())] = {
            std::to_string(window->first), std::to_string(window->second), CSVManager::HandleCommas(row[4]),
            CSVManager::HandleCommas(row[5]), row[6]};
    }
    return true;
}

bool LoginData::ApplyAppPromote(const ConfigTable::Row& row) {
    if (!Needs(row, 5)) return false;
    const std::string& target = row[4];
    bool known = target == "MainPage" || target == "AppPage" || target == "AppStore" || target == "GooglePlay";
    // Unknown targets are accepted before the stricter length check, so such a row passes with
    // five cells.
    if (!known) return true;
    if (!Needs(row, 7)) return false;
    Common::AppPromote& promote = Common::AppPromote::Instance();
    if (target == "MainPage") promote.MainPageUrl(row[6]);
    if (target == "AppPage") promote.AppPageUrl(row[6]);
    if (target == "AppStore") {
        // The store targets also take a title from cell 5; the two page targets use only the
        // address.
        promote.AppStoreUrlTitle(row[5]);
        promote.AppStoreUrl(row[6]);
    }
    if (target == "GooglePlay") {
        promote.GooglePlayUrlTitle(row[5]);
        promote.GooglePlayUrl(row[6]);
    }
    return true;
}

bool LoginData::ApplyVersion(const ConfigTable::Row& row, const std::string& appVersion) {
    if (!Needs(row, 6)) return false;
    // The three lists are matched by position. With platforms "iOS|Android", versions "2.0|1.5"
    // and app version "1.4", the second entry requires an update if its switch is on, since 1.5 is
    // greater than 1.4.
    std::vector<std::string> switches = CSVManager::SplitTextByWord(row[1], "|");
    std::vector<std::string> platforms = CSVManager::SplitTextByWord(row[4], "|");
    std::vector<std::string> versions = CSVManager::SplitTextByWord(row[5], "|");
    // Extra switches or versions are ignored, but a missing one would be read out of bounds in the
    // loop.
    if (switches.size() < platforms.size() || versions.size() < platforms.size())
        return ConfigTable::Malformed("the version row's lists are shorter than its platform list");
    // Reset after the checks, so a malformed row keeps the previous result, while a well-formed
    // one replaces it completely.
    _showForceUpdate = false;
    double ownVersion = Common::Parser::ToDouble(appVersion, 0.0);
    for (std::size_t i = 0; i < platforms.size(); ++i) {
        if (ConfigTable::IsOn(switches[i]) && Common::Parser::ToDouble(versions[i], 0.0) > ownVersion &&
            platforms[i] == "Android") {
            _showForceUpdate = true;
            break;
        }
    }
    return true;
}
