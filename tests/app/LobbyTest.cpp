/*
 * Drives the Lobby scene through its buttons and the back key and checks which screen, dialog or
 * panel follows. The usual order is OpenLobby, then PassCover so that the greeting cover is gone,
 * then Tap, with a few frames where a scene change may follow. Whether the lobby is still open is
 * judged by finding its manager object by name. Answers about the camera permission come from
 * PermissionPolicy or from an asker that the test installs.
 */
#include <gtest/gtest.h>

#include "AppShellFixture.h"
#include "app/camera/AppManager_ColorPicker.h"
#include "app/cover/StartGreetingCover.h"
#include "app/exit/DUIBackPressQuitApp.h"
#include "app/lobby/LenscoreLobiManager.h"
#include "app/lobby/LobbyScreen.h"
#include "app/settings/LenscoreSettingPanel.h"
#include "platform/camera/CameraService.h"

namespace {

class LobbyTest : public AppShellFixture {
protected:
    // The lobby as `lumora --scene Lobby` opens it, with the bundled labels.
    void OpenLobby() {
        // Loaded before the scene, so the cover finds its labels ready: the first test expects
        // hasEntered to be true after only these two frames.
        CSVManager::Instance()->LoadLocalLabels();
        host->LoadScene(LobbyScreen::kSceneName);
        host->RunFrames(2);
    }
    // A scene change takes the manager object away with the lobby, so the lookup by name then
    // gives null.
    static bool InLobby() { return Named("LenscoreLobiManager") != nullptr; }
    // Valid only while InLobby() holds, as the lookup result is used without a check.
    static LenscoreLobiManager* Lobby() { return Named("LenscoreLobiManager")->GetComponent<LenscoreLobiManager>(); }
    // The cover is gone about 3 s after it starts to leave, and the extra 0.2 s is margin.
    void PassCover() { host->RunFor(3.2f); }
};

// Stands in for the app's permission handler and answers as told.
class AnsweringAsker : public CameraPermissionAsker {
public:
    explicit AnsweringAsker(bool grant) : m_Grant(grant) {}
    // Answers before it returns, so a test can check `asked` right after the tap without running a
    // frame.
    void RequestCameraPermission(bool showTipsDialog, std::function<void(bool)> onResult) override {
        ++asked;
        tips = showTipsDialog;
        onResult(m_Grant);
    }
    int asked = 0;
    bool tips = false;

private:
    bool m_Grant;
};

TEST_F(LobbyTest, TheCoverLeavesWhenTheLabelsAreReady) {
    OpenLobby();
    // The reference turns false once the cover is destroyed, which is how the check after
    // PassCover sees that it has gone.
    engine::Ref<StartGreetingCover> cover(StartGreetingCover::Instance());
    ASSERT_TRUE(cover);
    EXPECT_TRUE(cover->hasEntered) << "the labels were ready at once; no device is waited for";
    EXPECT_FLOAT_EQ(cover->forceStartByCountdown, 8) << "labels that never come cannot keep the lobby hidden";
    EXPECT_EQ(Named("Btn_Camera")->GetComponentInChildren<engine::Text>()->text(), "Camera");
    EXPECT_EQ(Named("Btn_Camera")->layer(), 5);
    PassCover();
    EXPECT_FALSE(cover);
    EXPECT_FALSE(DDialogManager::HasDialogGO());
    KeepScreenshot("lumora-lobby.png");
}

TEST_F(LobbyTest, TheCameraButtonAsksForThePermissionFirst) {
    OpenLobby();
    PassCover();
    // The answer is set before the tap, so the request meets a denial. The denial is still in
    // force for the QR button further down.
    platform::PermissionPolicy::Instance().UserAnswer(platform::PermissionKind::Camera, platform::PermissionStatus::Denied);
    Tap("Btn_Camera");
    host->RunFrames(3);
    EXPECT_TRUE(InLobby()) << "refused: the lobby stays";
    EXPECT_EQ(platform::PermissionPolicy::Instance().TimesAsked(platform::PermissionKind::Camera), 1);
    Tap("Btn_QR");
    host->RunFrames(3);
    EXPECT_TRUE(InLobby());

    // Forgets the denial, so the same button now gets through to the camera screen.
    platform::PermissionPolicy::Instance().Reset();
    Tap("Btn_Camera");
    host->RunFrames(3);
    EXPECT_FALSE(InLobby());
    EXPECT_NE(AppManager_ColorPicker::Instance(), nullptr) << "the camera screen opened";
}

TEST_F(LobbyTest, TheInstalledPermissionHandlerIsAskedWithItsTipsDialog) {
    auto asker = std::make_shared<AnsweringAsker>(false);
    CameraPermissionAsker::Use(asker);
    OpenLobby();
    PassCover();
    Tap("Btn_QR");
    EXPECT_EQ(asker->asked, 1);
    EXPECT_TRUE(asker->tips);
    EXPECT_TRUE(InLobby());
}

TEST_F(LobbyTest, ScreensThatDoNotExistAreNotLoaded) {
    OpenLobby();
    PassCover();
    // Changed on the live manager after the scene has loaded, so the tap has to use the name as it
    // stands at that moment.
    Lobby()->m_GifSceneName = "NoSuchScreen";
    Tap("Btn_GIF");
    host->RunFrames(2);
    EXPECT_TRUE(InLobby());
    EXPECT_TRUE(Logged("[LenscoreLobiManager] There is no screen named 'NoSuchScreen'"));
    Lobby()->m_GifSceneName.clear();
    // Drops the message about NoSuchScreen; otherwise the check for an empty log would fail on it.
    log.clear();
    Tap("Btn_GIF");
    EXPECT_TRUE(log.empty()) << "an empty name is ignored";
    EXPECT_EQ(platform::PermissionPolicy::Instance().TimesAsked(platform::PermissionKind::Camera), 0)
        << "the GIF button asks for nothing";
}

TEST_F(LobbyTest, ComingBackStopsACameraLeftRunning) {
    auto cameras = platform::CameraService::Current().CreateDeviceQuery()->Cameras();
    ASSERT_FALSE(cameras.empty());
    // Plays the part of a camera that another screen left running; the frames themselves are
    // ignored. The handle is kept so that the same device can be asked again after the lobby has
    // opened.
    cameras.front()->StartRunning([](engine::Ref<engine::Texture2D>) {});
    ASSERT_TRUE(cameras.front()->IsRunning());
    OpenLobby();
    EXPECT_FALSE(cameras.front()->IsRunning());
    EXPECT_TRUE(Logged("Destroy unused camera object: " + cameras.front()->Name()));
}

TEST_F(LobbyTest, TheBackKeyQuitsAtTheThirdPressAndTheExitButtonAsksFirst) {
    OpenLobby();
    PassCover();
    Tap("Btn_Exit");
    ASSERT_NE(LastDialog(), nullptr);
    EXPECT_EQ(ButtonTitles(LastDialog()), (std::vector<std::string>{"Quit", "Cancel"}));
    // Gives the dialog time to appear, since the title is expected at full alpha below.
    host->RunFor(0.3f);
    EXPECT_EQ(LastDialog()->labelTitle->title->text(), "Exit");
    EXPECT_EQ(LastDialog()->labelTitle->title->color().a, 1);
    EXPECT_TRUE(LastDialog()->labelTitle->gameObject()->activeInHierarchy());
    KeepScreenshot("lumora-exit-dialog.png");
    PressDialogButton("Cancel");
    // Lets the cancelled dialog close, so that the back presses below reach the lobby and not the
    // dialog.
    host->RunFor(0.5f);

    PressBack();
    PressBack();
    // Two presses must leave the request unset; only the third one raises it.
    EXPECT_FALSE(engine::Application::QuitRequested());
    PressBack();
    EXPECT_TRUE(engine::Application::QuitRequested());
}

TEST_F(LobbyTest, TheLanguageButtonOpensTheLanguagePanelOnTop) {
    OpenLobby();
    PassCover();
    Tap("Btn_Language");
    engine::GameObject* panel = Named("[RM]LanguagePanel_Prefab");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->transform()->parent()->gameObject()->Name(), "TopCanvas");
}

// Not a screen of the lobby: the settings panel as the camera screen opens it, over the lobby, for
// people to look at.
TEST_F(LobbyTest, SettingsPanelOverTheLobby) {
    OpenLobby();
    PassCover();
    // Both switches are static, not part of one panel, and are set before Create so that they hold
    // while the panel is built.
    LenscoreSettingPanel::HasUITheme = true;
    LenscoreSettingPanel::HasSaveEnergyOption = true;
    LenscoreSettingPanel* panel = LenscoreSettingPanel::Create(DTopCanvas::Instance()->transform());
    panel->Setup({1080, 1920}, 5, {});
    panel->SetButtonAds(0, "Web", "https://www.drovane.com/");
    panel->SetButtonAds(1, "Store", "https://www.drovane.com/lumora/");
    panel->SetButtonAds(2, "Mail", "https://www.drovane.com/contact/");
    host->RunFor(0.5f);
    EXPECT_EQ(panel->m_LabelLanguage->GetText(), "Language");
    KeepScreenshot("lumora-settings.png");
}

}  // namespace
