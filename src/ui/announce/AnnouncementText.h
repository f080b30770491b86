#pragma once

#include <string>

#include "foundation/DPlayerPref.h"

// The rules behind the tips and the daily announcement: which language version of a table cell the
// user reads, and whether the day's announcement was handled already.
class AnnouncementText {
public:
    AnnouncementText() = delete;

    enum class Cell { Tip, Announcement };

    // A cell holds its ENG, ZH and CN versions joined by "[LANG]"; the user reads the version of
    // their language. A cell without that version shows its first one (logged as a fault of the
    // table). Without one of the three languages a tip shows its first version and an announcement
    // its whole cell.
    static std::string Piece(const std::string& text, DPlayerPref::Language language, Cell cell);

    // The announcement stamped at `stamp` was handled on the day of `now` (both app time stamps)
    // when both fall on the same day of the month less than 86401 seconds apart.
    static bool HandledToday(int stamp, int now);
};
