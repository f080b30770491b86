/*
 * Sends lines through DebugManager and checks the on-screen console that shows them. The panel
 * writes lines to a fixed set of 20 rows, reusing the oldest, and names each row after its line's
 * running number. Whether there is a console depends on a static switch.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "foundation/DebugManager.h"
#include "ui/DebugConsolePanel.h"
#include "ui/DialogTestScene.h"

namespace {

// Switches the console on for one test. Its destructor body runs before the base scene's, so the
// switch is off again while the scene is taken down.
struct ConsoleScene : uitest::DialogScene {
    ConsoleScene() { DebugManager::EnabledUIConsole = true; }
    ~ConsoleScene() {
        DebugManager::EnabledUIConsole = false;
        DebugManager::DebugVersion = 1.0f;
    }
    DebugConsolePanel* Panel() { return engine::GameObject::FindObjectOfType<DebugConsolePanel>(true); }
};

TEST(DebugConsolePanelTest, LinesFillTheRowsAsARingWithRunningNumbers) {
    ConsoleScene s;
    DebugManager::Log("first");
    DebugConsolePanel* panel = s.Panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->Name(), "[RM]DebugManagerCanvas_Prefab");
    EXPECT_EQ(panel->transform()->parent(), nullptr) << "kept across screens at the top level";
    EXPECT_FALSE(panel->panelT->gameObject()->activeSelf()) << "hidden until its button";
    ASSERT_EQ(panel->_debugTexts.size(), 20u);
    EXPECT_NE(panel->_debugTexts[0]->text().find(": first"), std::string::npos);
    EXPECT_EQ(panel->_debugTexts[0]->Name(), "0");
    for (int i = 1; i < 21; ++i) DebugManager::Log("line " + std::to_string(i));
    EXPECT_NE(panel->_debugTexts[0]->text().find(": line 20"), std::string::npos) << "the 21st line wraps";
    EXPECT_EQ(panel->_debugTexts[0]->Name(), "20");
    // Writes to a chosen row outside the ring's order, so the row takes the latest number, 20,
    // instead of its former 5.
    DebugManager::LogSpecifyText(5, "pinned");
    EXPECT_NE(panel->_debugTexts[5]->text().find(": pinned"), std::string::npos);
    EXPECT_EQ(panel->_debugTexts[5]->Name(), "20") << "carries the number of the last ring line";
    panel->ButtonOnOffPressed();
    EXPECT_TRUE(panel->panelT->gameObject()->activeSelf());
}

TEST(DebugConsolePanelTest, SwitchingTheConsoleOffDestroysItAtTheNextLine) {
    ConsoleScene s;
    DebugManager::Log("shown");
    engine::Ref<DebugConsolePanel> panel(s.Panel());
    ASSERT_TRUE(panel);
    DebugManager::EnabledUIConsole = false;
    // The switch alone removes nothing. This call notices it, and the panel is gone after the next
    // frame.
    DebugManager::Log("dropped");
    s.host.RunFrames(1);
    EXPECT_FALSE(panel);
}

TEST(DebugConsolePanelTest, ARowOpensWholeInADialog) {
    ConsoleScene s;
    DebugManager::Log("a long line that a row cuts off");
    DebugConsolePanel* panel = s.Panel();
    // The dialog counts as open at once, without a frame being run.
    panel->ShowTextInDialog(panel->_debugTexts[0].Get());
    EXPECT_TRUE(DDialogManager::HasDDialog());
}

}  // namespace
