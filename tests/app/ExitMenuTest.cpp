/*
 * Checks the two ways out of the app: the back key, which quits at once, after a series of presses
 * or through a confirm dialog, and the exit menu, a dialog whose buttons follow its settings. Both
 * components sit on one object built for each test, and the tests set their switches directly.
 * Presses are placed at exact times on the host's clock, since the time between them decides
 * whether they belong to one series.
 */
#include <gtest/gtest.h>

#include "AppShellFixture.h"
#include "app/exit/DExitMenu.h"
#include "app/exit/DUIBackPressQuitApp.h"
#include "app/lobby/LobbyScreen.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "ui/DBlockLayer.h"
#include "ui/DBubbleMessage.h"
#include "ui/DTopCanvas.h"

namespace {

class ExitMenuTest : public AppShellFixture {
protected:
    // The base set-up comes first because the host is used here. The top canvas is made before the
    // components, as dialogs are parented to it, and one frame runs so that both components have
    // started before a test touches them.
    void SetUp() override {
        AppShellFixture::SetUp();
        MakeTopCanvas();
        auto screen = engine::New<engine::GameObject>("Screen");
        menu = screen->AddComponent<DExitMenu>();
        backKey = screen->AddComponent<DUIBackPressQuitApp>();
        host->RunFrames(1);
    }
    // Counts every bubble message in the scene, whatever its text, so a test that reads it must
    // not raise other bubbles.
    static int Hints() { return static_cast<int>(engine::GameObject::FindObjectsOfType<DBubbleMessage>().size()); }
    // Presses the back key at each of the times (seconds from now) and runs on to the end.
    void PressAt(const std::vector<float>& times, float end) {
        // Times are measured from this start and each run covers only what is left, so time spent
        // inside a press does not add up. For presses at 0, 0.5 and 1.0 the runs are about 0, 0.5
        // and 0.5 s. The times must rise, and the end must not come before the last of them.
        const float start = engine::Time::time();
        for (float at : times) {
            host->RunFor(start + at - engine::Time::time());
            PressBack();
        }
        host->RunFor(start + end - engine::Time::time());
    }
    // Both are set anew in the set-up and point to components of the object made there, which owns
    // them.
    DExitMenu* menu = nullptr;
    DUIBackPressQuitApp* backKey = nullptr;
};

TEST_F(ExitMenuTest, CountingModeQuitsAtTheThirdPressInQuickSuccession) {
    struct Case {
        const char* name;
        std::vector<float> presses;
        bool quits;
        bool hint;
    };
    // The allowed gap grows once the hint is up. Before it, 0.5 s continues a series and 1.5 s
    // does not. After it, the third press may come 4.5 - 0.5 = 4 s later, but 6.5 - 0.5 = 6 s is
    // too late.
    const Case cases[] = {
        {"three presses 0.5 s apart", {0, 0.5f, 1.0f}, true, true},
        {"two presses 1.5 s apart start two series", {0, 1.5f}, false, false},
        {"the third 4 s after the hint", {0, 0.5f, 4.5f}, true, true},
        {"the third 6 s after the hint starts a new series", {0, 0.5f, 6.5f}, false, true},
    };
    backKey->m_QuitAppByBackPressCount = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The quit request outlasts a case, so without this the first case's quit would show up in
        // the second.
        engine::Application::ResetQuit();
        backKey->_BackPressCount = 0;
        PressAt(c.presses, c.presses.back() + 0.1f);
        EXPECT_EQ(engine::Application::QuitRequested(), c.quits);
        if (!c.quits) {
            // A late press is not lost: it becomes the first of a new series, so the count is 1
            // and not 0.
            EXPECT_EQ(backKey->_BackPressCount, 1);
        }
        // Only the absence of a hint is checked here; its arrival at the second press has a test
        // of its own.
        if (!c.hint) {
            EXPECT_EQ(Hints(), 0);
        }
        // Longer than the 6 s gap that already ends a series after the hint, so the next case
        // begins with no count and no bubble.
        host->RunFor(7);  // the hint goes, the series ends
        EXPECT_EQ(backKey->_BackPressCount, 0);
    }
}

TEST_F(ExitMenuTest, TheHintComesAtTheSecondPress) {
    backKey->m_QuitAppByBackPressCount = true;
    PressBack();
    EXPECT_EQ(Hints(), 0);
    PressAt({0.3f}, 0.4f);
    EXPECT_EQ(Hints(), 1);
    EXPECT_FALSE(engine::Application::QuitRequested());
}

TEST_F(ExitMenuTest, WithoutCountingTheFirstPressQuits) {
    // The counting switch is left as the set-up leaves it, so this covers the component's default.
    PressBack();
    EXPECT_TRUE(engine::Application::QuitRequested());
}

TEST_F(ExitMenuTest, TheConfirmDialogBlocksTheBackKeyUntilAnswered) {
    backKey->m_QuitAppByBackPressCount = true;
    backKey->m_ShowConfirmDialog = true;
    PressAt({0, 0.3f, 0.6f}, 0.7f);
    // With the confirm switch on, the third press opens the dialog where it would otherwise quit.
    ASSERT_TRUE(backKey->hasConfirmDialog);
    EXPECT_EQ(LastDialog()->labelTitle->GetText(), "LABEL_160 ?");
    EXPECT_EQ(ButtonTitles(LastDialog()), (std::vector<std::string>{"LABEL_Yes", "LABEL_No"}));
    // These times count from now, not from the first series. Neither press may open a second
    // dialog or raise the count, which stays at 3.
    PressAt({0.1f, 0.2f}, 0.25f);
    EXPECT_EQ(DDialogManager::TotalDDialog(), 1) << "presses while it is open do nothing";
    EXPECT_EQ(backKey->_BackPressCount, 3);

    PressDialogButton("LABEL_No");
    EXPECT_FALSE(backKey->hasConfirmDialog);
    host->RunFor(0.1f);
    PressBack();  // still inside the window of the third press
    // Answering No leaves the count standing. A press soon afterwards therefore asks again without
    // two more presses before it.
    EXPECT_TRUE(backKey->hasConfirmDialog) << "asks again at once";
    EXPECT_FALSE(engine::Application::QuitRequested());
    PressDialogButton("LABEL_Yes");
    // Checked with no run in between: Yes quits at once, unlike the exit menu's Quit button, which
    // waits.
    EXPECT_TRUE(engine::Application::QuitRequested());
}

TEST_F(ExitMenuTest, AfterNoAPressPastTheWindowStartsANewSeries) {
    backKey->m_QuitAppByBackPressCount = true;
    backKey->m_ShowConfirmDialog = true;
    PressAt({0, 0.3f, 0.6f}, 0.7f);
    PressDialogButton("LABEL_No");
    // Two seconds outlast the window of the third press. The test above waits only 0.1 s at this
    // point and gets the dialog again.
    host->RunFor(2);
    PressBack();
    EXPECT_FALSE(backKey->hasConfirmDialog);
    EXPECT_EQ(backKey->_BackPressCount, 1);
}

TEST_F(ExitMenuTest, TheDialogOffersTheButtonsItsSettingsAllow) {
    struct Case {
        const char* name;
        bool loadSceneButton;
        std::string sceneName;
        bool quitButton;
        std::vector<std::string> buttons;
    };
    // The lobby button needs both its switch and a screen name; either one alone leaves it out.
    // The quit button depends on its own switch, and Cancel is there in all five cases.
    const Case cases[] = {
        {"defaults", false, "", true, {"LABEL_Quit", "LABEL_Cancel"}},
        {"go to the lobby", true, "Lobby", true, {"LABEL_Quit", "LABEL_145", "LABEL_Cancel"}},
        {"no screen name", true, "", true, {"LABEL_Quit", "LABEL_Cancel"}},
        {"a name without the switch", false, "Lobby", true, {"LABEL_Quit", "LABEL_Cancel"}},
        {"no quit button", true, "Lobby", false, {"LABEL_145", "LABEL_Cancel"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        menu->m_LoadSceneButton = c.loadSceneButton;
        menu->m_ExitToSceneName = c.sceneName;
        menu->m_QuitAppButton = c.quitButton;
        menu->ShowExitMenu();
        DDialog* dialog = LastDialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->labelTitle->GetText(), "LABEL_5");
        EXPECT_EQ(dialog->labelMessage->GetText(), "LABEL_6");
        EXPECT_EQ(ButtonTitles(dialog), c.buttons);
        PressDialogButton("LABEL_Cancel");
        // Gives the cancelled dialog time to go, so that the next case finds its own menu as the
        // last dialog.
        host->RunFor(0.5f);
        EXPECT_EQ(DDialogManager::TotalDDialog(), 0);
    }
    EXPECT_FALSE(engine::Application::QuitRequested());
    menu->ShowExitMenu(true);
    // The argument adds a note in brackets below the usual message, set off by an empty line.
    EXPECT_EQ(LastDialog()->labelMessage->GetText(), "LABEL_6\n\n(LABEL_156)");
}

TEST_F(ExitMenuTest, OverAnotherDialogOnlyANoticeAndOverAMaskNothing) {
    DDialog* other = DDialog::Create(DTopCanvas::Instance()->transform());
    other->Setup("Other", "");
    other->Show();
    menu->ShowExitMenu();
    // The total must be right before the last dialog is read; had no notice opened, the checks
    // below would be reading the other dialog.
    ASSERT_EQ(DDialogManager::TotalDDialog(), 2);
    DDialog* notice = LastDialog();
    EXPECT_EQ(notice->labelTitle->GetText(), "");
    EXPECT_EQ(notice->labelMessage->GetText(), "LABEL_30");
    EXPECT_EQ(ButtonTitles(notice), std::vector<std::string>{"LABEL_Back"});

    auto mask = engine::New<engine::GameObject>("Mask", std::make_unique<engine::RectTransform>());
    mask->AddComponent<DBlockLayer>();
    // The mask is registered as an open panel but does not add to the total, which was 2 before
    // it. A menu or notice opened over it would make 3.
    DDialogManager::AddDialog(mask.Get());
    menu->ShowExitMenu();
    EXPECT_EQ(DDialogManager::TotalDDialog(), 2) << "nothing over a touch-blocking mask";
}

TEST_F(ExitMenuTest, QuitAndGoToTheLobbyRunAfterTheirDelays) {
    menu->ShowExitMenu();
    PressDialogButton("LABEL_Quit");
    // The two runs bracket the delay: nothing has happened at 0.4 s, and the quit is requested by
    // 0.6 s.
    host->RunFor(0.4f);
    EXPECT_FALSE(engine::Application::QuitRequested());
    host->RunFor(0.2f);
    EXPECT_TRUE(engine::Application::QuitRequested());

    // The quit request from above is still set, which does no harm here because this half looks
    // only at which scene is loaded. The same pair of runs brackets the delay of the scene change.
    menu->m_LoadSceneButton = true;
    menu->m_ExitToSceneName = LobbyScreen::kSceneName;
    menu->ShowExitMenu();
    PressDialogButton("LABEL_145");
    host->RunFor(0.4f);
    EXPECT_EQ(Named("LenscoreLobiManager"), nullptr);
    host->RunFor(0.2f);
    EXPECT_NE(Named("LenscoreLobiManager"), nullptr) << "the lobby is loaded";
}

}  // namespace
