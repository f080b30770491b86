/*
 * Walks one long scene through the GIF panels and takes a picture at each stop: the hub's two
 * capture tabs, the settings, a running recording, the ratio mask, the quick recording and the
 * mini menu. Each stage has to clear away what it opened before the next begins, because all
 * pictures are taken of the same screen. Keep runs its frames and returns early when no folder is
 * named, so the walk and its checks also run as an ordinary test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "GifCaptureScene.h"
#include "engine/host/ScreenshotFile.h"
#include "engine/ui/ScreenCompositor.h"
#include "gifcapture/RecorderSettingManager.h"
#include "foundation/CSVManager.h"

namespace gifcapturetest {
namespace {

// Pictures of the panels for review, written only when LUMORA_SCREENSHOT_DIR names a folder.
class GifCaptureScreenshotsTest : public GifCaptureScene {
protected:
    void SetUp() override {
        GifCaptureScene::SetUp();
        // Half of the 1080 x 1920 reference on both sides, so the canvas keeps its proportions
        // while the pictures stay small.
        engine::Screen::SetResolution(540, 960);
        // The pictures show the texts, not their keys.
        DPlayerPref::UserLanguage(DPlayerPref::Language::ENG);
        // Has to follow the base SetUp, which empties the label table, and the language choice,
        // which must be in place when labels are loaded.
        CSVManager::Instance()->LoadLocalLabels();
        Ready();
        // The save ratio is unset until the camera has run for a while; the wait gives up after 5
        // seconds and fails the test.
        ASSERT_TRUE(RunUntil([&] { return rig->camportWrapper->CurrentSaveResolutionRatio.x > 0; }, 5));
    }
    void Keep(const std::string& fileName) {
        // Two frames let the latest changes reach the composited screen. They run before the
        // folder check, so timing is the same with or without pictures.
        host.RunFrames(2);
        const char* folder = std::getenv("LUMORA_SCREENSHOT_DIR");
        if (!folder) return;
        engine::RenderTexture* screen = engine::ScreenCompositor::ScreenTexture();
        // Leaves only Keep when it fails; the test itself carries on to the next picture.
        ASSERT_NE(screen, nullptr);
        auto pixels = screen->Pixels();
        EXPECT_TRUE(engine::SaveScreenshot({pixels.begin(), pixels.end()}, screen->width(), screen->height(),
                                           (std::filesystem::path(folder) / fileName).string(), "GifCapture"));
    }
};

TEST_F(GifCaptureScreenshotsTest, TheHubItsPanelsTheMaskAndTheQuickRecording) {
    // Chosen before the hub is made, because Setup reads the stored tab. Option 1 opens the
    // recorder.
    DPlayerPref::LumoraGifMainPanelOption(1);
    engine::Ref<GifPanel> hub = MakeHub();
    Settle();
    Keep("gif-hub-recorder.png");
    GifRecorderPanel* recorder = hub->m_GifRecorderPanel.Get();
    Tap(recorder->m_BtnSettings.Get());
    Settle();
    EXPECT_TRUE(recorder->IsSettingPanelShowing);
    Keep("gif-recorder-settings.png");
    Tap(recorder->m_BtnSettings.Get());
    Settle();
    Tap(recorder->m_BtnStartRec.Get());
    // Half of the one-second duration, so the bar is caught partly filled.
    host.RunFor(0.5f);
    EXPECT_GT(recorder->m_SliderProgress->GetValue(), 0);
    Keep("gif-recorder-recording.png");
    // Cancelling instead of finishing leaves no encoding behind, which would keep the hub busy in
    // the later stages.
    Tap(recorder->m_BtnCancelRec.Get());
    Settle();

    hub->m_MainOptions->SetSelection(2);
    Settle();
    Keep("gif-hub-photos.png");
    PicToGifPanel* photos = hub->m_PicToGifPanel.Get();
    photos->m_SliderBtnSaveOrigin->SetSelection(2);
    for (int shot = 1; shot <= 3; ++shot) {
        Tap(photos->m_BtnTakePhoto.Get());
        // Each shot must have been counted before the next tap, or a tap could fall into a shot
        // still being taken.
        ASSERT_TRUE(RunUntil([&] { return photos->CurrentPicCount == shot; }));
    }
    Settle();
    Keep("gif-photos-three-shots.png");
    // With the series cancelled the hub is idle, and an idle hub is destroyed on closing instead
    // of hidden, which clears the screen for the mask.
    Tap(photos->m_BtnCancelPhoto.Get());
    hub->Close();
    Settle();

    auto maskParent = engine::New<engine::GameObject>("SaveRatioMask", std::make_unique<engine::RectTransform>());
    maskParent->transform()->SetParent(top->transform(), false);
    auto managerObject = engine::New<engine::GameObject>("RecorderSettingManager");
    auto* manager = managerObject->AddComponent<RecorderSettingManager>();
    // Goes over the addresses of the two fields, so the loop can both build a band and store it in
    // the manager.
    for (auto* band : {&manager->displayRegionMaskA, &manager->displayRegionMaskB}) {
        auto go = engine::New<engine::GameObject>("Band", std::make_unique<engine::RectTransform>());
        go->transform()->SetParent(maskParent->transform(), false);
        go->AddComponent<engine::Image>()->color({0, 0, 0, 0.7f});
        *band = go.Get();
    }
    // Lets the new objects start before the manager is asked to size the bands.
    host.RunFrames(2);
    manager->SetSaveRatio(1, 1, false);
    Keep("gif-save-ratio-1-1.png");
    // Takes both bands with it, as they are its children; they would darken the pictures that
    // follow.
    engine::Object::Destroy(maskParent.Get());

    auto* dialog = ResourcesManager::PrefabLoader::Load<LumoraLoopkitControlPanel>(
        ResourcesManager::PrefabLoader::ID::LumoraGif_Panel_Prefab, gifScreen.container);
    ASSERT_NE(dialog, nullptr);
    ResourcesManager::PrefabLoader::SetRectTransform(dialog->gameObject());
    dialog->Setup();
    host.RunFor(0.3f);
    Keep("gif-quick-record.png");
    dialog->Close();
    host.RunFor(0.3f);

    auto sliderObject = engine::New<engine::GameObject>("GifRecordingSlider", std::make_unique<engine::RectTransform>());
    sliderObject->transform()->SetParent(top->transform(), false);
    GifMiniMenu* menu = GifMiniMenu::Create(sliderObject->transform());
    ASSERT_NE(menu, nullptr);
    // The two empty callbacks are enough here, as nothing in the menu is tapped.
    menu->Setup(135, {}, {});
    host.RunFor(0.6f);
    Keep("gif-mini-menu.png");
}

}  // namespace
}  // namespace gifcapturetest
