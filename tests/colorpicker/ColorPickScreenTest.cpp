/*
 * Runs the whole colour-pick screen on a test host over a synthetic camera and follows it from its
 * start cover through permission, sampling, copying and the sample gallery. Open loads the scene,
 * answers the permission dialog and waits for the panel; tests that look at the steps in between
 * do this by hand. Presses invoke the click events directly and then run the host, so timed
 * behaviour depends on the seconds given to each press. Results are read from the panel, the files
 * in the sample folder, the clipboard and the recording cover, links and sounds.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../foundation/TempDataFolder.h"
#include "colorpicker/ColorSampleName.h"
#include "colorpicker/PickerRectComponent.h"
#include "colorpicker/TintPickerTemplates.h"
#include "colorpicker/screen/ColorPickCover.h"
#include "colorpicker/screen/ColorPickScreen.h"
#include "colorpicker/screen/RealColorPicker.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/RenderTexture.h"
#include "engine/host/ScreenshotFile.h"
#include "engine/host/TestHost.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Screen.h"
#include "engine/input/TextClipboard.h"
#include "engine/ui/ScreenCompositor.h"
#include "foundation/CSVManager.h"
#include "foundation/Locale.h"
#include "imaging/files/FilePathName.h"
#include "media/CommonPathName.h"
#include "media/gallery/FileBrowserManager.h"
#include "media/gallery/FileBrowserTemplate.h"
#include "media/gallery/FileBrowser_Button.h"
#include "platform/RecordingUrlOpener.h"
#include "platform/UrlOpener.h"
#include "platform/camera/CameraService.h"
#include "platform/camera/SyntheticCamera.h"
#include "platform/permissions/PermissionPolicy.h"
#include "ui/AudioPlayer.h"
#include "ui/DBubbleMessage.h"
#include "ui/DDialog.h"
#include "ui/DDialogManager.h"
#include "ui/UIToolkit.h"

namespace {

namespace fs = std::filesystem;

// Stands in for the app's start cover and records what the screen tells it.
struct RecordingCover : ColorPickCover {
    // The overrides only count their calls, so a test can check that a step happened, or did not
    // happen yet.
    void Show(engine::Transform*) override { ++shown; }
    void SetLabelsReady() override { ++labelsReady; }
    void SetCameraReady() override { ++cameraReady; }
    int shown = 0, labelsReady = 0, cameraReady = 0;
};

// The colour-pick screen on a phone-sized screen over the synthetic camera, with its own data
// folder, the bundled labels, a recording cover and a recording link opener.
class ColorPickScreenTest : public TempDataFolderTest {
protected:
    void SetUp() override {
        TempDataFolderTest::SetUp();
        ::unsetenv("LUMORA_CONFIG_URL");
        engine::Screen::SetResolution(540, 960);
        engine::InputSystem::Reset();
        engine::InputScript::Clear();
        platform::PermissionPolicy::Instance().Reset();
        platform::UrlOpener::Use(links);
        platform::SyntheticCameraConfig config;
        // Without latency the camera starts at once, so the waits in the tests measure the
        // screen's own delays.
        config.latency = 0;
        platform::CameraService::Install(platform::SyntheticCamera::CreateService(config));
        ColorPickCover::Install(cover);
        // The callback captures this fixture and is stored in a static, so TearDown has to clear
        // it before the fixture goes.
        AudioPlayer::onCuePlayed = [this](const std::string& id) { sounds.push_back(id); };
        // Fixes the stamp in sample names to 20240131235959.
        FilePathName::Clock = [] { return *DateTime::FromParts(2024, 1, 31, 23, 59, 59); };
        // Each frame is 1/30 s, so RunFor(1) is about 30 frames and a press with the default 0.1 s
        // runs about three.
        host = std::make_unique<engine::TestHost>(1.0f / 30);
        UIToolkit::Initialize();
        TintPickerTemplates::Register();
        FileBrowserTemplate::Register();
        ColorPickScreen::Register();
        Drov::FileBrowserManager::browserConfigs.clear();
        // A static that could still refer to the picker of an earlier test's scene.
        TintPicker::currentActivePicker = {};
    }
    void TearDown() override {
        // The host goes first, so that the scene is gone before the cover, camera and link opener
        // it uses are taken away.
        host.reset();
        Drov::FileBrowserManager::browserConfigs.clear();
        DDialogManager::allDialogsGO.clear();
        DDialogManager::dDialogs.clear();
        FilePathName::Clock = {};
        AudioPlayer::onCuePlayed = {};
        ColorPickCover::Install(nullptr);
        platform::CameraService::Install(nullptr);
        platform::UrlOpener::Use(nullptr);
        platform::PermissionPolicy::Instance().Reset();
        engine::InputScript::Clear();
        engine::InputSystem::Reset();
        engine::Screen::Reset();
        TempDataFolderTest::TearDown();
    }

    // Loads the screen, answers the camera permission's explanation at 2.1 s and waits for the
    // panel a second after the answer.
    void Open() {
        host->LoadScene(RealColorPicker::kSceneName);
        host->RunFor(2.5f);
        AnswerDialogs();
        host->RunFor(1.5f);
    }
    // Presses the first button of each dialog shown, once it has scaled in.
    void AnswerDialogs() {
        // Looks the dialog up again on each round. The wait of 0.6 s after the press lets it
        // close; otherwise the same dialog would be found and pressed twice. Each dialog takes
        // about 0.9 s of engine time.
        while (DDialog* dialog = LastDialog()) {
            host->RunFor(0.3f);
            dialog->buttons.front()->m_Button()->onClick().Invoke();
            host->RunFor(0.6f);
        }
    }
    // Looked up at each call and not stored, because several tests load the scene more than once
    // and an old reference would not survive that.
    static RealColorPicker& Screen() { return *engine::GameObject::FindObjectOfType<RealColorPicker>(); }
    static TintPicker& Panel() { return *Screen()._CurrentColorPicker; }
    static PickerRectComponent& Rect() { return *Panel().GetAddOn<PickerRectComponent>(); }
    // The event is invoked before the time runs, so the seconds are those after the press.
    void Press(const engine::Ref<engine::Button>& button, float seconds = 0.1f) {
        ASSERT_TRUE(button);
        button->onClick().Invoke();
        host->RunFor(seconds);
    }
    static DDialog* LastDialog() {
        auto dialogs = engine::GameObject::FindObjectsOfType<DDialog>();
        // With several dialogs up, the last in the list is taken.
        return dialogs.empty() ? nullptr : dialogs.back();
    }
    static void KeepScreenshot(const std::string& name) {
        const char* folder = std::getenv("LUMORA_SCREENSHOT_DIR");
        // Pictures are kept only when the variable names a folder; a normal run writes none.
        if (!folder) return;
        engine::RenderTexture* screen = engine::ScreenCompositor::ScreenTexture();
        auto pixels = screen->Pixels();
        EXPECT_TRUE(engine::SaveScreenshot({pixels.begin(), pixels.end()}, screen->width(), screen->height(),
                                           (fs::path(folder) / name).string(), "ColorPickScreenTest"));
    }
    static std::vector<fs::path> Samples() {
        std::vector<fs::path> files;
        std::error_code error;
        // With the error code a sample folder that does not exist yet gives an empty list instead
        // of an exception.
        for (const auto& entry : fs::directory_iterator(Common::CommonPathName::Instance().ColorSamplePath(), error))
            files.push_back(entry.path());
        return files;
    }

    std::shared_ptr<RecordingCover> cover = std::make_shared<RecordingCover>();
    std::shared_ptr<platform::RecordingUrlOpener> links = std::make_shared<platform::RecordingUrlOpener>();
    std::unique_ptr<engine::TestHost> host;
    std::vector<std::string> sounds;
};

TEST_F(ColorPickScreenTest, ComesUpUnderItsCoverOverTheLiveCameraAndShowsThePanelAfterThePermission) {
    host->LoadScene(RealColorPicker::kSceneName);
    host->RunFor(1);
    EXPECT_EQ(cover->shown, 1);
    EXPECT_GE(cover->labelsReady, 1) << "the bundled labels are there offline";
    EXPECT_EQ(cover->cameraReady, 0) << "the camera waits for its permission";
    EXPECT_FALSE(Panel().gameObject()->activeSelf());
    EXPECT_FALSE(Screen().m_CamportWrapper->gameObject()->activeSelf());

    // Brings the total to 2.5 s, past the question.
    host->RunFor(1.5f);  // the permission is asked at 2.1 s, explained first, and granted
    ASSERT_NE(LastDialog(), nullptr);
    EXPECT_EQ(LastDialog()->labelTitle->GetText(true), Locale::t("LABEL_150"));
    AnswerDialogs();
    EXPECT_TRUE(Screen().m_CamportWrapper->gameObject()->activeSelf());
    // AnswerDialogs has run only 0.6 s since the press, less than the second the panel waits, so
    // the camera is already on while the panel is still hidden.
    EXPECT_FALSE(Panel().gameObject()->activeSelf()) << "a second after the answer";
    host->RunFor(1.5f);
    EXPECT_TRUE(Panel().gameObject()->activeInHierarchy());
    EXPECT_GE(cover->cameraReady, 1);
    EXPECT_EQ(Screen().m_CameraStatus->CurrentReason(), CameraStatusNotice::Reason::None);
    EXPECT_EQ(Rect().txt_GuideMessage->text(), Locale::t("LABEL_22"));
    EXPECT_TRUE(Screen().m_TopBarGO->activeSelf());
    EXPECT_FALSE(Screen().m_Btn_TkpIcon->gameObject()->activeSelf()) << "no page is set";
    EXPECT_FALSE(Screen().m_Text_ShowValueMessage->gameObject()->activeSelf());

    // The swatch follows the panel's colour.
    Panel().SetColor({1, 0, 0, 1});
    host->RunFrames(2);
    // Compared as bytes, so that small float differences do not matter.
    EXPECT_EQ(engine::Color32::FromColor(Screen().m_Image_CurrentColor->color()), engine::Color32(255, 0, 0, 255));
    KeepScreenshot("colorpick_screen.png");
}

TEST_F(ColorPickScreenTest, WithoutACameraThePanelStillWorksAndTheScreenSaysWhy) {
    struct Case {
        const char* name;
        bool refuse;
    };
    // Two ways to have no camera: the permission refused for good, or granted with no device
    // present. Only the first keeps the camera's object inactive.
    for (const Case& c : {Case{"refused", true}, Case{"no device", false}}) {
        SCOPED_TRACE(c.name);
        if (c.refuse) {
            // Answered before the scene loads, so the refusal is in place when the screen asks.
            platform::PermissionPolicy::Instance().UserAnswer(platform::PermissionKind::Camera,
                                                              platform::PermissionStatus::DeniedForever);
        } else {
            platform::SyntheticCameraConfig none;
            // An empty device list is a working service that finds nothing.
            none.devices = {};
            none.latency = 0;
            platform::CameraService::Install(platform::SyntheticCamera::CreateService(none));
        }
        Open();
        host->RunFor(1.5f);
        EXPECT_TRUE(Panel().gameObject()->activeInHierarchy());
        EXPECT_NE(Screen().m_CameraStatus->CurrentReason(), CameraStatusNotice::Reason::None);
        EXPECT_TRUE(Screen().m_CameraStatus->m_Message->gameObject()->activeInHierarchy());
        if (c.refuse) {
            EXPECT_FALSE(Screen().m_CamportWrapper->gameObject()->activeSelf());
            EXPECT_EQ(cover->cameraReady, 0) << "only a started camera readies the cover";
        }
        // No torch to switch: its icon is grey before anyone presses it.
        EXPECT_EQ(Screen().m_Btn_Torch->GetComponentsInChildren<engine::Image>(true)[1]->color(),
                  (engine::Color{0.5f, 0.5f, 0.5f, 1}));
        Panel().SetColor({0, 0, 1, 1});
        host->RunFrames(2);
        EXPECT_EQ(engine::Color32::FromColor(Screen().m_Image_CurrentColor->color()), engine::Color32(0, 0, 255, 255));
        // Puts permission, camera and cover back for the next round. The cover is assigned in
        // place, because the installed pointer and the fixture's share the same object.
        platform::PermissionPolicy::Instance().Reset();
        platform::SyntheticCameraConfig standard;
        standard.latency = 0;
        platform::CameraService::Install(platform::SyntheticCamera::CreateService(standard));
        *cover = RecordingCover{};
    }
}

// The done-when road: the square over the camera's colour bars, confirmed after 0.6 s, gives the
// exact mean of those screen pixels; the saved sample reads back through the gallery's dialog.
TEST_F(ColorPickScreenTest, ASampleOfTheColourBarsIsTheMeanOfTheScreenAndReadsBackFromTheGallery) {
    Open();
    Press(Screen().m_Btn_PickerRect);
    ASSERT_TRUE(Panel().IsRectPicking());
    EXPECT_FALSE(Screen().m_TopBarGO->activeSelf());
    // The square follows the pointer: over the border of the magenta and the red bar, in the
    // lower-right corner, so that the square read is moved inside the screen.
    const engine::Vector2 at{483, 40};
    engine::InputScript::Drag({{300, 500}, at}, 4);
    host->RunFrames(8);
    const int s = Panel().pickRectSize;
    // Lower-left corner of the square, clamped so that it lies wholly on the 540 x 960 screen.
    // With a size of 120 and the centre at (483, 40), the left edge would be 423 and is moved to
    // 540 - 120 = 420, while the bottom would be -20 and becomes 0. The two checks below confirm
    // that both clamps took effect, so the test really covers the moved square.
    const int left = std::clamp(static_cast<int>(std::floor(Panel().rectPicker->position().x - s / 2.0f)), 0, 540 - s);
    const int bottom = std::clamp(static_cast<int>(std::floor(Panel().rectPicker->position().y - s / 2.0f)), 0, 960 - s);
    EXPECT_EQ(left, 540 - s);
    EXPECT_EQ(bottom, 0);
    host->RunFor(0.6f);
    // The expected mean, from the screen as shown with the square moved off the bars.
    const engine::Vector3 placed = Panel().rectPicker->position();
    // The square is itself drawn on the screen, so it is moved away and a frame is run before the
    // pixels are read. Otherwise its own lines would enter the expected mean.
    Panel().rectPicker->position({270, 700, 0});
    host->RunFrames(1);
    engine::RenderTexture* screen = engine::ScreenCompositor::ScreenTexture();
    ASSERT_NE(screen, nullptr);
    std::uint64_t sum[3] = {0, 0, 0};
    for (int y = bottom; y < bottom + s; ++y)
        for (int x = left; x < left + s; ++x) {
            // Pixels are stored row by row from the bottom, which matches the corner computed
            // above.
            const engine::Color32 p = screen->Pixels()[static_cast<std::size_t>(y) * screen->width() + x];
            sum[0] += p.r, sum[1] += p.g, sum[2] += p.b;
        }
    const double n = static_cast<double>(s) * s;
    // The mean passes through FromColor, as the picked colour does below, so both are rounded in
    // the same way and can be compared exactly.
    const engine::Color32 mean = engine::Color32::FromColor(
        {static_cast<float>(sum[0] / n / 255), static_cast<float>(sum[1] / n / 255), static_cast<float>(sum[2] / n / 255), 1});
    // Magenta and red both have more red than green, and only magenta has blue. A mean blue above
    // 60 therefore shows that the square covers part of each bar, so a single pixel could not pass
    // for the mean.
    EXPECT_GT(mean.r, mean.g) << "the bars are under the square";
    EXPECT_GT(mean.b, 60) << "both of them";
    // The confirmation samples where the square stands, so it has to be back in place, with a
    // frame run, before OK is pressed.
    Panel().rectPicker->position(placed);
    host->RunFrames(1);

    Press(Rect().btn_OK, 0.3f);
    EXPECT_FALSE(Panel().IsRectPicking());
    EXPECT_TRUE(Screen().m_TopBarGO->activeSelf()) << "a sample brings the bar back";
    const engine::Color32 picked = engine::Color32::FromColor(Panel().CurrentColor());
    // Alpha is set to 255 on the picked side, so that only the three colour channels are compared.
    EXPECT_EQ(engine::Color32(picked.r, picked.g, picked.b, 255), mean);
    const std::string hex = TintPicker::_ColorToHexWithOutAlpha(mean);
    // The label goes on after the six digits, so only "#rrggbb" is compared.
    EXPECT_EQ(Panel().labelHexCode->GetText(true).substr(0, 7), hex);

    Press(Rect().btn_SavePicked, 0.5f);
    const std::vector<fs::path> files = Samples();
    ASSERT_EQ(files.size(), 1u);
    // The name is made of the fixed clock, the hex digits without their "#", and "ff" for full
    // alpha.
    EXPECT_EQ(files[0].filename().string(), "ColorSample_20240131235959_" + hex.substr(1) + "ff.jpg");

    // Another colour, then the sample from the gallery brings the sampled one back.
    Panel().SetColor({0, 0, 0, 1});
    Press(Screen().m_Btn_ColorSampleGallery, 1);
    FileBrowser_Button* row = nullptr;
    // Rows are matched by their full path, since the browser may hold other buttons.
    for (FileBrowser_Button* button : engine::GameObject::FindObjectsOfType<FileBrowser_Button>())
        if (button->_sPath == files[0].string()) row = button;
    ASSERT_NE(row, nullptr) << "the sample is listed";
    // The dialog is expected after two presses on the row, not one.
    row->_tButton->onClick().Invoke();
    row->_tButton->onClick().Invoke();
    host->RunFor(0.5f);
    DDialog* dialog = LastDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->labelTitle->GetText(true), Locale::t("LABEL_40"));
    // Nine characters are "#rrggbbaa", here with the alpha taken from the file name.
    EXPECT_EQ(dialog->labelMessage->GetText(true).substr(0, 9), hex + "ff");
    dialog->buttons.front()->m_Button()->onClick().Invoke();
    host->RunFor(1);
    const engine::Color32 back = engine::Color32::FromColor(Panel().CurrentColor());
    // The file is a JPEG, so its mean may be a step off the sampled one.
    EXPECT_NEAR(back.r, mean.r, 2);
    EXPECT_NEAR(back.g, mean.g, 2);
    EXPECT_NEAR(back.b, mean.b, 2);
    EXPECT_FALSE(FileBrowser_UI::HasFileBrowser) << "the gallery closes";
}

TEST_F(ColorPickScreenTest, TheBarHidesWhileTheSquareSamplesAndCancelBringsItBack) {
    host->LoadScene(RealColorPicker::kSceneName);
    host->RunFor(1);
    // Before the panel shows the square cannot sample, so the bar stays.
    Press(Screen().m_Btn_PickerRect);
    EXPECT_TRUE(Screen().m_TopBarGO->activeSelf());
    EXPECT_FALSE(Panel().IsRectPicking());
    host->RunFor(1.5f);
    AnswerDialogs();
    host->RunFor(1.5f);
    // Runs past the 0.6 s that a sample needs, so the cancel below ends a square that could
    // already have been confirmed.
    Press(Screen().m_Btn_PickerRect, 0.7f);
    EXPECT_FALSE(Screen().m_TopBarGO->activeSelf());
    Press(Rect().btn_Cancel, 0.3f);
    EXPECT_FALSE(Panel().IsRectPicking());
    EXPECT_TRUE(Screen().m_TopBarGO->activeSelf());
}

TEST_F(ColorPickScreenTest, CopyPutsTheHexOnTheClipboardAndIgnoresPressesWithinHalfASecond) {
    Open();
    // The clipboard outlives the scene, so an earlier text is removed before the copy is checked.
    engine::TextClipboard::Current()->SetText("");
    Panel().SetColor({1, 0, 0, 1});
    host->RunFrames(2);
    Press(Screen().m_Btn_CopyHex, 0.3f);
    const std::string red = Panel().labelHexCode->GetText(true);
    EXPECT_EQ(engine::TextClipboard::Current()->GetText(), red);
    EXPECT_EQ(red.substr(0, 7), "#ff0000");

    Panel().SetColor({0, 1, 0, 1});
    host->RunFrames(2);
    // The panel is green by now, so a press that was not ignored would show in the clipboard.
    Press(Screen().m_Btn_CopyHex, 0.3f);  // 0.3 s after the first
    EXPECT_EQ(engine::TextClipboard::Current()->GetText(), red);
    // This press comes about 0.3 s after the ignored one and still counts, so the half second runs
    // from the last copy that was made and an ignored press does not start it again.
    Press(Screen().m_Btn_CopyHex);  // 0.6 s after the first
    EXPECT_EQ(engine::TextClipboard::Current()->GetText().substr(0, 7), "#00ff00");

    int bubbles = 0;
    // Counts only messages that name the red value. One is expected, from the first press; the
    // green copy has a text of its own.
    for (DBubbleMessage* bubble : engine::GameObject::FindObjectsOfType<DBubbleMessage>())
        if (bubble->label_Message && bubble->label_Message->GetText(true) == Locale::t("LABEL_41") + " : " + red) ++bubbles;
    EXPECT_EQ(bubbles, 1);
}

TEST_F(ColorPickScreenTest, TheCameraButtonStopsAndStartsTheCameraWithoutCallingItLost) {
    Open();
    CamportWrapper& wrapper = *Screen().m_CamportWrapper;
    ASSERT_TRUE(wrapper.ActiveCamera());
    EXPECT_TRUE(wrapper.ActiveCamera()->IsRunning());
    Press(Screen().m_Btn_Camera);
    EXPECT_FALSE(wrapper.gameObject()->activeSelf());
    EXPECT_FALSE(wrapper.ActiveCamera()->IsRunning());
    // A stopped camera delivers no frames, which looks like a stall. Waiting a second beyond the
    // limit shows that a stop by the user is not reported as one.
    host->RunFor(CameraStatusNotice::kStallSeconds + 1);
    EXPECT_EQ(Screen().m_CameraStatus->CurrentReason(), CameraStatusNotice::Reason::None);
    Press(Screen().m_Btn_Camera, 1);
    EXPECT_TRUE(wrapper.gameObject()->activeSelf());
    EXPECT_TRUE(wrapper.ActiveCamera()->IsRunning());
    // The same wait with the camera running again, so that the time it was off is not counted
    // against it afterwards.
    host->RunFor(CameraStatusNotice::kStallSeconds + 1);
    EXPECT_EQ(Screen().m_CameraStatus->CurrentReason(), CameraStatusNotice::Reason::None);
}

TEST_F(ColorPickScreenTest, TheTorchIconShowsTheUsersChoice) {
    Open();
    // The scene is loaded once in this test, so the pointer stays good throughout.
    engine::Image* icon = Screen().m_Btn_Torch->GetComponentsInChildren<engine::Image>(true)[1];
    // A torch switched on elsewhere (a camera restoring it, say) shows without a press.
    Screen().m_CamportWrapper->isTorchOnByUser = true;
    Screen().m_CamportWrapper->SetTorch(true);
    EXPECT_NE(icon->color(), engine::Color::white());
    Screen().m_CamportWrapper->isTorchOnByUser = false;
    Screen().m_CamportWrapper->SetTorch(false);
    // White means that the torch is off but available; without a torch the icon is grey, as the
    // test without a camera checks.
    EXPECT_EQ(icon->color(), engine::Color::white());
    Press(Screen().m_Btn_Torch);
    EXPECT_TRUE(Screen().m_CamportWrapper->isTorchOnByUser);
    EXPECT_NE(icon->color(), engine::Color::white());
    Press(Screen().m_Btn_Torch);
    EXPECT_FALSE(Screen().m_CamportWrapper->isTorchOnByUser);
    EXPECT_EQ(icon->color(), engine::Color::white());
}

TEST_F(ColorPickScreenTest, TheWebPageIconOpensOnlyAnHttpsPageFromTheSettings) {
    struct Case {
        const char* page;
        bool shown;
    };
    for (const Case& c : {Case{"https://example.org/picker", true}, Case{"http://example.org/picker", false},
                          Case{"javascript:alert(1)", false}}) {
        SCOPED_TRACE(c.page);
        // Set before Open, because the icon's visibility is checked right after the scene has
        // loaded.
        DPlayerPref::LumoraColorPickerPageURL(c.page);
        Open();
        EXPECT_EQ(Screen().m_Btn_TkpIcon->gameObject()->activeSelf(), c.shown);
        // The opener is shared by the three rounds, so each compares with the count it started
        // from.
        const std::size_t before = links->Opened().size();
        // Called directly even where the icon is hidden, so the method itself has to refuse a page
        // that is not https.
        Screen().OpenWebPage();
        EXPECT_EQ(links->Opened().size(), before + (c.shown ? 1 : 0));
    }
    EXPECT_EQ(links->Opened(), std::vector<std::string>{"https://example.org/picker"});
}

TEST_F(ColorPickScreenTest, TheSampleDialogReadsTheColourFromTheFileName) {
    struct Case {
        const char* path;
        const char* title;    // nullptr: no dialog
        const char* message;
        engine::Color32 color;
    };
    // The colour is read from the last part of the name: ff000080 is red 255 with alpha 0x80 =
    // 128. Only ".jpg" is cut off, so a ".png" ending stays in the message. A sample name without
    // a colour gives the error title in white, and a name that does not start as a sample opens no
    // dialog at all.
    const Case cases[] = {
        {"/data/ColorSamples/ColorSample_20240131235959_ff000080.jpg", "LABEL_40", "#ff000080  (R255 G0 B0)", {255, 0, 0, 128}},
        {"/data/ColorSamples/ColorSample_20240131235959_ff000080.png", "LABEL_40", "#ff000080.png  (R255 G0 B0)",
         {255, 0, 0, 128}},
        {"/data/ColorSamples/ColorSample_20240131235959.jpg", "Invalid ColorSample!", "", {255, 255, 255, 255}},
        {"/data/ColorSamples/Photo_20240131.jpg", nullptr, "", {}},
    };
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        sounds.clear();
        Screen()._ConfirmToUseColorSample(c.path);
        host->RunFor(0.5f);
        // The sound is played once in each case, even when no dialog follows.
        EXPECT_EQ(sounds, std::vector<std::string>{"di"});
        DDialog* dialog = LastDialog();
        if (!c.title) {
            EXPECT_EQ(dialog, nullptr);
            continue;
        }
        ASSERT_NE(dialog, nullptr);
        // A title starting with "L" is a label key and is looked up; "Invalid ColorSample!" is
        // compared as it stands.
        EXPECT_EQ(dialog->labelTitle->GetText(true), c.title[0] == 'L' ? Locale::t(c.title) : c.title);
        EXPECT_EQ(dialog->labelMessage->GetText(true), c.message);
        EXPECT_EQ(engine::Color32::FromColor(dialog->labelMessage->title->color()), c.color);
        // A second press while the dialog shows does nothing.
        Screen()._ConfirmToUseColorSample(c.path);
        host->RunFrames(2);
        EXPECT_EQ(engine::GameObject::FindObjectsOfType<DDialog>().size(), 1u);
        // The last button is used here to close the dialog, and the second that follows lets it
        // disappear. The final case expects no dialog, so one left over would make it fail.
        dialog->buttons.back()->m_Button()->onClick().Invoke();
        host->RunFor(1);
    }
    // A sample that does not load leaves the colour as it is.
    Panel().SetColor({0, 1, 0, 1});
    // The name carries a valid red, yet the panel stays green, so the colour is taken from the
    // picture's contents and not from its name.
    Screen()._UseColorSample("/no/such/ColorSample_20240131235959_ff000080.jpg");
    host->RunFrames(2);
    EXPECT_EQ(engine::Color32::FromColor(Panel().CurrentColor()), engine::Color32(0, 255, 0, 255));
}

}  // namespace
