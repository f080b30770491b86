/*
 * Picks a language version out of a joined table cell, and compares two time stamps for the
 * once-a-day check.
 */
#include "ui/announce/AnnouncementText.h"

#include <cstdint>
#include <vector>

#include "engine/Debug.h"
#include "foundation/CSVManager.h"
#include "foundation/Common.h"

std::string AnnouncementText::Piece(const std::string& text, DPlayerPref::Language language, Cell cell) {
    // The distance from ENG doubles as the position in the cell, so the enum order must match the
    // order of the joined versions.
    const int index = static_cast<int>(language) - static_cast<int>(DPlayerPref::Language::ENG);
    const bool known = index >= 0 && index <= 2;
    if (!known && cell == Cell::Announcement) return text;
    std::vector<std::string> pieces = CSVManager::SplitTextByWord(text, "[LANG]");
    if (!known) return pieces[0];
    if (static_cast<std::size_t>(index) >= pieces.size()) {
        engine::Debug::LogError("[CSVManager] a tip or announcement has no text for language " +
                                std::to_string(static_cast<int>(language)) + "; showing its first: " + text);
        return pieces[0];
    }
    return pieces[static_cast<std::size_t>(index)];
}

bool AnnouncementText::HandledToday(int stamp, int now) {
    const bool sameDay = Common::GetDateTime(stamp).Day() == Common::GetDateTime(now).Day();
    // The limit in seconds rules out the same day number a month later, at least 28 days or
    // 2419200 seconds away.
    return sameDay && static_cast<std::int64_t>(now) - stamp < 86401;
}
