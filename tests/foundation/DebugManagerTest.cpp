/*
 * Checks where debug lines go: to an on-screen console while EnabledUIConsole is set, and to the
 * engine log while EnabledDebugConsole is set. DebugManager holds one console at a time,
 * registered by hand or made by the factory when a line needs it, and the console places lines
 * through DebugConsoleRing. Flags, version, factory and console are static, so the fixture resets
 * them around each test. The last test covers the inert UM_Wrapper calls.
 */
#include <gtest/gtest.h>

#include "engine/Debug.h"
#include "foundation/DebugConsoleRing.h"
#include "foundation/DebugManager.h"
#include "foundation/UM_Wrapper.h"

namespace {

// A console with a ring of rows, as the on-screen panel keeps them.
struct RowConsole : DebugConsoleSink {
    // Ring and texts get the same row count, so a row returned by Place is a valid index into
    // texts.
    explicit RowConsole(int rows) : ring(rows), texts(static_cast<std::size_t>(rows)) {}
    bool Alive() const override { return alive; }
    void WriteRow(const std::string& line, int rowIndex) override {
        // Place returns nothing for a row outside the ring, and the line is then dropped.
        if (auto placed = ring.Place(line, rowIndex)) texts[static_cast<std::size_t>(placed->row)] = placed->text;
    }
    void Dismiss() override {
        alive = false;
        ++dismissed;
    }
    DebugConsoleRing ring;
    std::vector<std::string> texts;
    bool alive = true;
    int dismissed = 0;
};

class DebugManagerTest : public ::testing::Test {
protected:
    void SetUp() override { Restore(); }
    // The flag must be off before the empty line is logged: that line then dismisses a registered
    // console instead of writing to it or calling the factory. Restore also clears the factory,
    // whose lambda captures locals of the finished test by reference.
    void TearDown() override {
        DebugManager::EnabledUIConsole = false;
        DebugManager::Log("");  // dismisses a console left registered
        Restore();
    }
    static void Restore() {
        DebugManager::EnabledUIConsole = false;
        DebugManager::EnabledDebugConsole = false;
        DebugManager::DebugVersion = 1.0f;
        DebugManager::ConsoleFactory(nullptr);
    }
    static std::string Number(int n) { return "<color=#00ff00ff>" + std::to_string(n) + "</color>: "; }
};

TEST_F(DebugManagerTest, VersionTaggedLinesShowOnlyUpToTheirVersion) {
    auto console = std::make_shared<RowConsole>(3);
    DebugManager::EnabledUIConsole = true;
    ASSERT_TRUE(DebugManager::RegisterConsole(console));
    DebugManager::DebugVersion = 1.2f;
    // A line tagged 1.11 is hidden at DebugVersion 1.2 and shown at 1.0. The hidden line takes no
    // number, so the first one shown gets 0; passing true keeps a line off the screen and also
    // uses no number.
    DebugManager::Log("camera 720p", false, 1.11f);
    EXPECT_EQ(console->texts[0], "");
    DebugManager::DebugVersion = 1.0f;
    DebugManager::Log("camera 720p", false, 1.11f);
    EXPECT_EQ(console->texts[0], Number(0) + "camera 720p");
    DebugManager::Log("never on screen", true);
    EXPECT_EQ(console->ring._debugId, 0);
}

TEST_F(DebugManagerTest, RowsFormARingAndNamedRowsKeepTheCounters) {
    auto console = std::make_shared<RowConsole>(3);
    DebugManager::EnabledUIConsole = true;
    ASSERT_TRUE(DebugManager::RegisterConsole(console));
    DebugManager::Log("a");
    DebugManager::Log("b");
    // A named row shows the current number without advancing it, so "pinned" reuses the 1 of "b".
    // Then "c" gets number 2 in row 2 and "d" number 3, which wraps to row 0 of three. Rows 3 and
    // -2 do not exist, so the counter stays at 3.
    DebugManager::LogSpecifyText(1, "pinned");
    EXPECT_EQ(console->texts[1], Number(1) + "pinned");
    DebugManager::LogWarning("c");
    EXPECT_EQ(console->texts[2], Number(2) + "<color=#ffff00ff>c</color>") << "the next ring line goes to row 2";
    DebugManager::LogError("d");
    EXPECT_EQ(console->texts[0], Number(3) + "<color=#ff0000ff>d</color>") << "the fourth line overwrites row 0";
    DebugManager::LogSpecifyText(3, "outside");
    DebugManager::LogSpecifyText(-2, "outside");
    EXPECT_EQ(console->ring._debugId, 3);
}

TEST_F(DebugManagerTest, ConsoleIsMadeOnDemandAndDismissedWhenSwitchedOff) {
    std::shared_ptr<RowConsole> made;
    DebugManager::ConsoleFactory([&] { return made = std::make_shared<RowConsole>(2); });
    DebugManager::Log("off: no console");
    EXPECT_FALSE(made);
    EXPECT_FALSE(DebugManager::Instance());

    DebugManager::EnabledUIConsole = true;
    DebugManager::Log("on");
    ASSERT_TRUE(made);
    EXPECT_EQ(DebugManager::Instance(), made);
    EXPECT_FALSE(DebugManager::RegisterConsole(std::make_shared<RowConsole>(1))) << "one console at a time";

    // Clearing the flag does nothing by itself; the console is dismissed when the next line is
    // logged.
    DebugManager::EnabledUIConsole = false;
    DebugManager::Log("switched off");
    EXPECT_EQ(made->dismissed, 1);
    EXPECT_FALSE(DebugManager::Instance());
}

TEST_F(DebugManagerTest, APlacedConsoleIsDestroyedByTheFirstLineWhileTheFlagIsOff) {
    auto placed = std::make_shared<RowConsole>(2);
    ASSERT_TRUE(DebugManager::RegisterConsole(placed));
    // Registering works while the flag is off, but this line dismisses the console and is not
    // written to it.
    DebugManager::Log("first");
    EXPECT_EQ(placed->dismissed, 1);
    EXPECT_EQ(placed->texts[0], "");
}

TEST_F(DebugManagerTest, ADestroyedConsoleCountsAsAbsent) {
    std::vector<std::shared_ptr<RowConsole>> made;
    // Keeping each console made shows that the factory ran twice. The replacement has a ring of
    // its own, so its numbering starts again at 0.
    DebugManager::ConsoleFactory([&] { return made.emplace_back(std::make_shared<RowConsole>(1)); });
    DebugManager::EnabledUIConsole = true;
    DebugManager::Log("one");
    made.back()->alive = false;  // its object was destroyed elsewhere
    DebugManager::Log("two");
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(made[1]->texts[0], Number(0) + "two");
}

TEST_F(DebugManagerTest, AConsoleWithoutRowsDropsLines) {
    DebugConsoleRing ring(0);
    EXPECT_FALSE(ring.Place("x", -1));
    EXPECT_EQ(DebugConsoleRing::NoRowsCaption(), "<color=#ff8040ff>DEBUG ON/OFF (No text found under panelT)</color>");
    DebugConsoleRing one(1);
    auto placed = one.Place("x", -1);
    ASSERT_TRUE(placed);
    EXPECT_EQ(placed->name, "0");
}

TEST_F(DebugManagerTest, DeveloperConsoleFlagHandsLinesToTheEngineLog) {
    engine::LogCapture log;
    DebugManager::LogError("[Camera] none found");
    EXPECT_FALSE(log.Contains("[Camera] none found"));
    DebugManager::EnabledDebugConsole = true;
    // The second argument keeps a line off the screen only; the engine log still receives it.
    DebugManager::LogError("[Camera] none found", true);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "[Camera] none found"));
}

TEST(AdFacadeTest, EveryOperationIsInertAndNothingIsReady) {
    engine::LogCapture log;
    UM_Wrapper::iShowBanner(2.0f);
    UM_Wrapper::iHideBanner();
    UM_Wrapper::iLoadInterstitialAd();
    UM_Wrapper::iShowInterstitialAd();
    EXPECT_FALSE(UM_Wrapper::IsReady_Interstitial());
    EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
