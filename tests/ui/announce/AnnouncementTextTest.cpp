/*
 * Runs two tables of cases against the announcement text helpers. One picks a language's piece out
 * of a cell divided by [LANG]; the other decides whether the announcement was already handled on
 * the current day.
 */
#include <gtest/gtest.h>

#include "engine/Debug.h"
#include "foundation/DateTime.h"
#include "ui/announce/AnnouncementText.h"

namespace {

using Language = DPlayerPref::Language;
using Cell = AnnouncementText::Cell;

// The parts must form a real date, as the result is dereferenced directly.
int Stamp(int year, int month, int day, int hour, int minute) {
    return static_cast<int>(DateTime::FromParts(year, month, day, hour, minute)->SecondsSince1970());
}

// Languages 1 to 3 read the first to third piece. For 0 or 7 a tip takes the first piece, while an
// announcement keeps the whole cell. A missing piece falls back to the first and logs an error; a
// piece that is present but empty is returned as it is, without one.
TEST(AnnouncementTextTest, EachLanguageReadsItsPieceAndFallsBackToTheFirst) {
    const std::string three = "Hello[LANG]Nei hou[LANG]Ni hao";
    struct Case {
        std::string text;
        int language;
        Cell cell;
        std::string shown;
        bool fault;
    } cases[] = {
        {three, 1, Cell::Tip, "Hello", false},
        {three, 2, Cell::Tip, "Nei hou", false},
        {three, 3, Cell::Announcement, "Ni hao", false},
        {three, 0, Cell::Tip, "Hello", false},
        {three, 0, Cell::Announcement, three, false},  // no language: the whole announcement cell
        {three, 7, Cell::Announcement, three, false},
        {three, 7, Cell::Tip, "Hello", false},
        {"Only English", 2, Cell::Tip, "Only English", true},
        {"Only English", 3, Cell::Announcement, "Only English", true},
        {"Hello[LANG]Nei hou", 3, Cell::Tip, "Hello", true},
        {"[LANG]Nei hou[LANG]Ni hao", 1, Cell::Tip, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + " / " + std::to_string(c.language));
        engine::LogCapture log;
        EXPECT_EQ(AnnouncementText::Piece(c.text, static_cast<Language>(c.language), c.cell), c.shown);
        EXPECT_EQ(log.Contains(engine::LogType::Error, "has no text for language"), c.fault);
    }
}

// Calendar days are compared, not elapsed time: 23:50 and 00:10 are twenty minutes apart but on
// different days. The month counts too, and a stamp of 0 must not match merely because it falls on
// a first of the month.
TEST(AnnouncementTextTest, TheAnnouncementIsHandledOncePerCalendarDay) {
    struct Case {
        const char* what;
        int stamp;
        int now;
        bool handled;
    } cases[] = {
        {"this morning, now evening", Stamp(2026, 3, 9, 8, 0), Stamp(2026, 3, 9, 20, 0), true},
        {"just now", Stamp(2026, 3, 9, 8, 0), Stamp(2026, 3, 9, 8, 0), true},
        {"late yesterday, now after midnight", Stamp(2026, 3, 8, 23, 50), Stamp(2026, 3, 9, 0, 10), false},
        {"same day of last month", Stamp(2026, 2, 5, 12, 0), Stamp(2026, 3, 5, 12, 0), false},
        {"never stamped, now on the first", 0, Stamp(2026, 3, 1, 0, 0), false},
        {"a clock set back within the day", Stamp(2026, 3, 9, 20, 0), Stamp(2026, 3, 9, 8, 0), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(AnnouncementText::HandledToday(c.stamp, c.now), c.handled);
    }
}

}  // namespace
