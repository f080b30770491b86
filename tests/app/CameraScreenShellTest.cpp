/*
 * Checks the camera screen's surroundings: the values it stores on loading, the dialog that
 * follows its cover, the back key, and the ways to and from the lobby. Preferences and permission
 * answers are set before the step that reads them, then the scene is loaded or a button tapped,
 * and the outcome is read from the preferences, the open dialog or the objects now in the scene.
 */
#include <gtest/gtest.h>

#include "CameraScreenFixture.h"
#include "app/lobby/HandlerCameraPermissionAsker.h"
#include "app/lobby/LobbyScreen.h"
#include "foundation/Locale.h"
#include "media/CommonPermissionHandler.h"

namespace {

using CameraScreenShellTest = CameraScreenFixture;

TEST_F(CameraScreenShellTest, TheScreenStoresWhoAndWhenOnceAndRaisesTheFavouriteSlots) {
    // Too few slots are raised and a larger number is kept: 100 becomes 1000, while 1500 stays
    // 1500.
    for (const auto& [stored, expected] : {std::pair{100, 1000}, std::pair{1500, 1500}}) {
        DPlayerPref::LumoraFavoriteGifSlotNum(stored);
        host->LoadScene(CameraScreen::kSceneName);
        host->RunFrames(2);
        EXPECT_EQ(DPlayerPref::LumoraFavoriteGifSlotNum(), expected);
    }
    const std::string guid = DPlayerPref::USER_GUID();
    const int firstLogin = DPlayerPref::USER_FIRST_LOGIN_TIME_STAMP();
    // The usual text form of a GUID: 32 hexadecimal digits and 4 hyphens.
    EXPECT_EQ(guid.size(), 36u);
    EXPECT_GT(firstLogin, 0);
    EXPECT_EQ(DPlayerPref::Lumora_CurrentScene(), 1);
    EXPECT_EQ(Common::CommonPathName::Instance().NativePhotoFolderName, "Lumora");
    // A further load must find the stored identity and first login time and leave them alone; new
    // values here would make a returning user look like a new one.
    host->LoadScene(CameraScreen::kSceneName);
    host->RunFrames(2);
    EXPECT_EQ(DPlayerPref::USER_GUID(), guid);
    EXPECT_EQ(DPlayerPref::USER_FIRST_LOGIN_TIME_STAMP(), firstLogin);
}

TEST_F(CameraScreenShellTest, TheCoverIsFollowedByTheRatingDialogWhenItsCountRunsOut) {
    // Neither a first start nor an update.
    DPlayerPref::Lumora_Version(std::stof(engine::Application::Version()));
    CSVManager::Instance()->FirstInstall = CSVManager::Instance()->FirstLoginAfterUpdate = false;
    // One start remains, so this opening takes the count to 0 and brings the dialog.
    DPlayerPref::LumoraAskRatingCD(1);
    OpenCameraScreen(false);
    host->RunFor(4);
    DDialog* dialog = LastDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(DPlayerPref::LumoraAskRatingCD(), 0);
    EXPECT_EQ(ButtonTitles(dialog),
              (std::vector<std::string>{Locale::t("LABEL_119"), Locale::t("LABEL_NextTime"), Locale::t("LABEL_Go")}));
    PressDialogButton(Locale::t("LABEL_NextTime"));
    host->RunFor(0.5f);
    // Putting the rating off starts the count again at 10.
    EXPECT_EQ(DPlayerPref::LumoraAskRatingCD(), 10);
    EXPECT_TRUE(Manager().shownCoverReadyDialog);
}

TEST_F(CameraScreenShellTest, TheBackKeyCountsTowardQuittingAndTheExitDialogLeadsToTheLobby) {
    OpenCameraScreen();
    PressBack();
    PressBack();
    EXPECT_FALSE(engine::Application::QuitRequested()) << "two presses only warn";
    PressBack();
    EXPECT_TRUE(engine::Application::QuitRequested());
    // The request is held by the application and not by the screen, so it is cleared before the
    // exit dialog is tried.
    engine::Application::ResetQuit();

    Tap("DBtnMenu_Left_Main");
    host->RunFor(0.5f);
    Tap("Btn_Exit");
    DDialog* dialog = LastDialog();
    ASSERT_NE(dialog, nullptr);
    KeepScreenshot("lumora-camera-exit.png");
    PressDialogButton(Locale::t("LABEL_145"));
    host->RunFor(1);
    // The lobby replaces the camera screen: its manager is gone and the lobby's object is found in
    // its place.
    EXPECT_EQ(AppManager_ColorPicker::Instance(), nullptr);
    EXPECT_NE(Named("LenscoreLobiManager"), nullptr);
}

TEST_F(CameraScreenShellTest, TheLobbysCameraButtonAsksThroughThePermissionHandler) {
    // Installed before the lobby is loaded, so the button's request goes through this handler,
    // which shows its own explanation before the permission is asked for.
    CameraPermissionAsker::Use(std::make_shared<HandlerCameraPermissionAsker>());
    CSVManager::Instance()->LoadLocalLabels();
    host->LoadScene(LobbyScreen::kSceneName);
    host->RunFor(4);
    platform::PermissionPolicy::Instance().UserAnswer(platform::PermissionKind::Camera, platform::PermissionStatus::Denied);
    Tap("Btn_Camera");
    ASSERT_NE(LastDialog(), nullptr) << "the handler explains first";
    PressDialogButton(Locale::t("LABEL_Ok"));
    host->RunFor(1.5f);
    EXPECT_NE(Named("LenscoreLobiManager"), nullptr) << "refused: the lobby stays";
    AnswerDialogs();

    platform::PermissionPolicy::Instance().Reset();
    // The refusal is remembered in two places, the policy and this stored flag. Both are cleared,
    // so that the second tap starts as if nothing had been refused.
    CommonPermissionHandler::SetPP_Bool("PPKey_CPH_Camera_Denied", false);
    Tap("Btn_Camera");
    AnswerDialogs();
    host->RunFor(1.5f);
    ASSERT_NE(AppManager_ColorPicker::Instance(), nullptr) << "granted: the camera screen";
    // The screen was reached from the lobby and not through the fixture's opening step, so its
    // cover is still to be passed.
    PassCover();
    EXPECT_FALSE(TextOf(Manager().text_Camera).empty());
}

}  // namespace
