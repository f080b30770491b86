// The camera screen's GIF hooks: the hub from the GIF button, the quick recording (save, discard,
// a failed encode), the preview of finished GIFs and the progress bar they drive.
#include <gtest/gtest.h>

#include <fstream>

#include "../FramesUntil.h"
#include "CameraScreenFixture.h"
#include "engine/render/Camera.h"
#include "gif/LoopkitManager.h"
#include "gifcapture/GifMiniMenu.h"
#include "gifcapture/GifPanel.h"
#include "gifcapture/GifRecorderPanel.h"
#include "gifcapture/LumoraLoopkitControlPanel.h"
#include "gifcapture/demo/DemoGif.h"
#include "gifcapture/preview/LumoraLoopkitPreviewSharePanel.h"

namespace {

using Color = AppManager_ColorPicker::GifProgressColor;

// Works the GIF hooks through their real buttons and callbacks, then compares the router's two
// flags, the progress bar, the saved files and the open preview. These must change together, or
// the screen would stay busy or show progress on the wrong bar.
class CameraScreenGifTest : public CameraScreenFixture {
protected:
    void SetUp() override {
        CameraScreenFixture::SetUp();
        // One second at 15 frames per second keeps recording and encoding short. The waits of 1.2
        // and 1.5 seconds below rely on this length to get a full recording.
        DPlayerPref::LumoraGifDuration_Recorder(1);
        DPlayerPref::LumoraGifFPS_Recorder(15);
    }
    void TearDown() override {
        // These flags are static and outlive the screen, so a test that stops halfway would
        // otherwise hand its recording state to the next one.
        GifPanel::IsShowing = false;
        GifPanel::IsGifRecording(false);
        GifPanel::IsRecorderEncoding(false);
        CameraScreenFixture::TearDown();
    }

    // Encoding and loading take a varying number of frames, so tests wait on a condition. The
    // result is false when the time limit passes first, which is why callers assert it.
    bool RunUntil(const std::function<bool()>& done, double seconds = 180) { return frames::RunUntil(*host, done, seconds); }
    static TouchManager& Router() { return *TouchManager::Instance(); }
    // Bar is the image that takes progress at the moment, and OwnBar is the screen's default one.
    // They differ while an open preview lends its progress image.
    static engine::Image* Bar() { return Manager().m_GifTimerImage.Get(); }
    static engine::Image* OwnBar() { return Manager().m_DefaultGifProgreeBarImage.Get(); }
    static LumoraLoopkitPreviewSharePanel* Preview() { return Manager().gifPreviewSharePlayer(); }

    // The quick-record dialog's Record button, once the dialog has scaled in.
    void StartQuickRecording() {
        Manager().ShowLoopkitControlPanel();
        host->RunFor(0.4f);
        LumoraLoopkitControlPanel* dialog = Manager().m_LoopkitPanel();
        ASSERT_NE(dialog, nullptr);
        dialog->dbtn_Record->m_Button()->onClick().Invoke();
        host->RunFrames(2);
    }
    // The finished GIFs directly in the data folder.
    std::vector<std::filesystem::path> SavedGifs() const {
        // Looks only at the top level and leaves out "_Temp" names, so a GIF still being written
        // does not count as saved.
        std::vector<std::filesystem::path> gifs;
        for (const auto& entry : std::filesystem::directory_iterator(engine::Application::PersistentDataPath()))
            if (entry.is_regular_file() && entry.path().extension() == ".gif" &&
                entry.path().filename().string().find("_Temp") == std::string::npos)
                gifs.push_back(entry.path());
        return gifs;
    }
    std::string DemoGifIn(const std::string& name) {
        const std::string path = (engine::Application::PersistentDataPath() / name).string();
        EXPECT_TRUE(DemoGif::Write(path, 120, 80, 4));
        return path;
    }
    static void ExpectBar(engine::Image* bar, float fill, Color color) {
        ASSERT_NE(bar, nullptr);
        EXPECT_FLOAT_EQ(bar->fillAmount(), fill);
        EXPECT_EQ(bar->color(), AppManager_ColorPicker::_GetColor(color));
    }
};

TEST_F(CameraScreenGifTest, TheGifButtonBuildsTheHubOnceAndShowsItAgainUntilItIsClosedIdle) {
    OpenCameraScreen();
    Tap("Btn_RecordGIF");
    host->RunFor(0.5f);
    // The Ref turns false once its object is destroyed, so it can tell a hidden hub from one that
    // is gone. A raw pointer could not be tested that way.
    engine::Ref<GifPanel> hub(Manager().m_GifPanel());
    ASSERT_TRUE(hub);
    EXPECT_EQ(hub->transform()->parent(), Manager().componentContainerT.Get());
    EXPECT_TRUE(GifPanel::IsShowing);
    KeepScreenshot("lumora-camera-gif-hub.png");

    // Hide keeps the object for the next showing, while Close on an idle hub destroys it, and the
    // next request has to build a new one.
    hub->Hide();
    host->RunFor(0.5f);
    Manager().ShowLoopkitPanel();
    host->RunFor(0.5f);
    EXPECT_EQ(Manager().m_GifPanel(), hub.Get()) << "a live hub is shown again, not built again";
    EXPECT_EQ(engine::GameObject::FindObjectsOfType<GifPanel>().size(), 1u);
    EXPECT_TRUE(GifPanel::IsShowing);

    hub->Close();
    host->RunFor(0.5f);
    EXPECT_FALSE(hub) << "an idle hub goes when it is closed";
    Manager().ShowLoopkitPanel();
    host->RunFor(0.5f);
    EXPECT_NE(Manager().m_GifPanel(), nullptr);
    EXPECT_TRUE(GifPanel::IsShowing);
}

TEST_F(CameraScreenGifTest, AGifRecordedInTheHubOpensInTheScreensPreview) {
    OpenCameraScreen();
    Tap("Btn_RecordGIF");
    host->RunFor(0.5f);
    GifRecorderPanel* recorder = Manager().m_GifPanel()->m_GifRecorderPanel.Get();
    ASSERT_NE(recorder, nullptr);
    recorder->m_BtnStartRec->m_Button()->onClick().Invoke();
    host->RunFor(1.5f);
    recorder->m_BtnFinishRec->m_Button()->onClick().Invoke();
    ASSERT_TRUE(RunUntil([] { return Preview() != nullptr; })) << "the hub's saved GIF opens on the screen";
    EXPECT_EQ(Preview()->transform()->parent(), Manager().componentContainerT.Get());
    // Exactly one file, with the same path as the preview, shows that the hub saved once and
    // passed on that very file.
    const auto gifs = SavedGifs();
    ASSERT_EQ(gifs.size(), 1u);
    EXPECT_EQ(Preview()->gifPath, gifs.front().string());
    EXPECT_EQ(Bar(), Preview()->m_ImageProgress.Get());
}

TEST_F(CameraScreenGifTest, AQuickRecordingSavedLandsInTheDataFolderAndOpensInThePreview) {
    OpenCameraScreen();
    StartQuickRecording();
    // Recording and processing start together, but saving ends only the first. Processing stays on
    // through the encode and ends by the time the preview opens, which keeps other GIF work out
    // meanwhile.
    EXPECT_TRUE(Router().IsGIFRecording());
    EXPECT_TRUE(Router().IsGIFProcessing());
    engine::Ref<GifMiniMenu> menu(Manager().gifMiniMenu());
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->transform()->parent(), Manager().m_GifRecordSliderGO->transform());
    EXPECT_EQ(Bar(), OwnBar());
    EXPECT_EQ(Bar()->color(), AppManager_ColorPicker::_GetColor(Color::LightYellow));

    host->RunFor(1.5f);
    EXPECT_GT(Bar()->fillAmount(), 0.9f) << "the bar follows the recording";
    std::string full = Locale::t("LABEL_2");
    // Puts the one-second length in place of the five characters "@num1". The label must contain
    // them, since replace throws when find gives no position.
    full.replace(full.find("@num1"), 5, "1");
    EXPECT_EQ(Bubbles(full), 1) << "the recording says when it is full";
    KeepScreenshot("lumora-camera-gif-quick-recording.png");

    menu->btn_Save->onClick().Invoke();
    EXPECT_FALSE(Router().IsGIFRecording());
    EXPECT_TRUE(Router().IsGIFProcessing());
    EXPECT_EQ(Bubbles(Locale::t("LABEL_20")), 1);
    ASSERT_TRUE(RunUntil([] { return Preview() != nullptr; })) << "the saved GIF opens in the preview";
    EXPECT_FALSE(Router().IsGIFProcessing());
    const auto gifs = SavedGifs();
    ASSERT_EQ(gifs.size(), 1u);
    EXPECT_EQ(Preview()->gifPath, gifs.front().string());
    EXPECT_EQ(Bar(), Preview()->m_ImageProgress.Get()) << "the open preview's progress image is the bar";
    EXPECT_EQ(Bar()->color(), AppManager_ColorPicker::_GetColor(Color::Blue));
    // The panel exists before its file has loaded, so this is a second wait. Preview() is tested
    // again inside it because the panel may be null in any frame.
    ASSERT_TRUE(RunUntil([] { return Preview() && Preview()->isLoadCompleted(); })) << "it plays the recording";

    // The bar returns to the screen two seconds after the save, and 2.2 leaves a little room. The
    // preview is never closed here, so the timer alone gives the bar back.
    host->RunFor(2.2f);
    EXPECT_FALSE(menu) << "the mini menu has gone";
    EXPECT_EQ(Bar(), OwnBar()) << "two seconds after the save the screen has its own bar back";
    ExpectBar(Bar(), 0, Color::White);
}

TEST_F(CameraScreenGifTest, DiscardingAQuickRecordingWritesNothingAndEndsBothFlags) {
    OpenCameraScreen();
    StartQuickRecording();
    host->RunFor(0.5f);
    engine::Ref<GifMiniMenu> menu(Manager().gifMiniMenu());
    ASSERT_TRUE(menu);
    menu->btn_Discard->onClick().Invoke();
    // No frame runs between the press and these checks, so discarding has to clear flags, menu,
    // recorder and bar within the click itself.
    EXPECT_FALSE(Router().IsGIFRecording());
    EXPECT_FALSE(Router().IsGIFProcessing());
    EXPECT_EQ(Manager().gifMiniMenu(), nullptr);
    EXPECT_EQ(LoopkitManager::Instance().m_GifRecorder, nullptr);
    ExpectBar(Bar(), 0, Color::White);
    // Two more seconds give a late save or preview the chance to show up if one had been started
    // after all.
    host->RunFor(2);
    EXPECT_FALSE(menu);
    EXPECT_TRUE(SavedGifs().empty());
    EXPECT_EQ(Preview(), nullptr);
}

TEST_F(CameraScreenGifTest, AFailedQuickRecordingEncodeEndsTheProcessingAndSaysSo) {
    OpenCameraScreen();
    StartQuickRecording();
    // A folder under a plain file cannot be written, as a full disk cannot.
    const std::filesystem::path blocker = engine::Application::PersistentDataPath() / "blocker";
    std::ofstream(blocker) << "x";
    ASSERT_TRUE(LoopkitManager::Instance().m_GifRecorder && LoopkitManager::Instance().m_GifRecorder->recorderCom);
    // The folder can be changed only while the recorder exists, after the start and before the
    // save. The recording itself then runs as usual, and the failure comes at the write.
    LoopkitManager::Instance().m_GifRecorder->recorderCom->SaveFolder = (blocker / "gifs").string();
    host->RunFor(1.2f);
    engine::Ref<GifMiniMenu> menu(Manager().gifMiniMenu());
    ASSERT_TRUE(menu);
    menu->btn_Save->onClick().Invoke();
    // Waits for the flag and not for a preview, because a failed encode opens none.
    ASSERT_TRUE(RunUntil([] { return !Router().IsGIFProcessing(); })) << "the processing never stays on for ever";
    EXPECT_EQ(Manager().gifMiniMenu(), nullptr);
    EXPECT_EQ(Preview(), nullptr);
    EXPECT_TRUE(SavedGifs().empty());
    EXPECT_EQ(Bubbles(Locale::t("LABEL_GifNotSaved")), 1);
    EXPECT_EQ(Bar(), OwnBar());
    ExpectBar(Bar(), 0, Color::White);
    EXPECT_EQ(LoopkitManager::Instance().m_GifRecorder, nullptr) << "the recording is let go";
}

TEST_F(CameraScreenGifTest, APreviewAskedForWhileOneIsOpenWaitsForItToCloseAndDropsItsCloseCallback) {
    OpenCameraScreen();
    const std::string first = DemoGifIn("GIF_first.gif"), second = DemoGifIn("GIF_second.gif");
    int firstClosed = 0, secondClosed = 0;
    Manager().ShowGifPreviewAndSharePanel(first, "", [&] { ++firstClosed; });
    ASSERT_TRUE(RunUntil([] { return Preview() && Preview()->isLoadCompleted(); }));
    engine::Ref<LumoraLoopkitPreviewSharePanel> open(Preview());

    Manager().ShowGifPreviewAndSharePanel(second, "", [&] { ++secondClosed; });
    EXPECT_EQ(Preview(), open.Get()) << "the new panel waits for the open one to close";
    // Both parts are needed: Preview() alone would already be true for the first panel, which
    // stays until its closing has finished.
    ASSERT_TRUE(RunUntil([&] { return !open && Preview(); }));
    EXPECT_EQ(Preview()->gifPath, second);
    EXPECT_EQ(engine::GameObject::FindObjectsOfType<LumoraLoopkitPreviewSharePanel>().size(), 1u);
    // A panel that is replaced was not closed by the user, so its callback stays silent. Only the
    // second panel's callback runs, and just once.
    EXPECT_EQ(firstClosed, 0) << "the first panel's close callback is dropped";

    Preview()->Close();
    ASSERT_TRUE(RunUntil([] { return Preview() == nullptr; }));
    EXPECT_EQ(secondClosed, 1);
    EXPECT_EQ(firstClosed, 0);
    // Its close callback left the bar alone; with the panel gone the screen's own bar takes progress.
    Manager().UpdateGifProgress(0.3f);
    EXPECT_EQ(Bar(), OwnBar());
    EXPECT_FLOAT_EQ(OwnBar()->fillAmount(), 0.3f);
}

TEST_F(CameraScreenGifTest, ARemakeDrivesTheBarThenOpensTheNewFileWithTheFirstCloseCallback) {
    OpenCameraScreen();
    const std::string origin = DemoGifIn("GIF_origin.gif"), remade = DemoGifIn("GIF_remade.gif");
    int originClosed = 0;
    Manager().ShowGifPreviewAndSharePanel(origin, "", [&] { ++originClosed; });
    ASSERT_TRUE(RunUntil([] { return Preview() && Preview()->isLoadCompleted(); }));
    engine::Ref<LumoraLoopkitPreviewSharePanel> first(Preview());
    // This refers into the first panel, so it is good only while that panel lives. The test calls
    // the actions by hand in place of a real remake, and saving is the last of them because it
    // makes the panel go.
    const GifActivityActions& actions = first->m_GifActivityActions;

    actions.m_OnRemakeStart();
    host->RunFrames(2);
    EXPECT_EQ(TextOf(Manager().text_ShowValue), Locale::t("LABEL_60"));
    actions.m_OnRemakeProgress(0.5f);
    ExpectBar(first->m_ImageProgress.Get(), 0.5f, Color::Blue);
    host->RunFrames(1);
    KeepScreenshot("lumora-camera-gif-preview-bar.png");
    actions.m_OnRemakeProgress(1);
    ExpectBar(first->m_ImageProgress.Get(), 1, Color::Blue);
    // The reset is due one second after full progress, so 1.2 seconds gets past it while the panel
    // is still open.
    host->RunFor(1.2f);
    // A second after the end the bar is empty and white.
    ExpectBar(first->m_ImageProgress.Get(), 0, Color::White);

    // The panel hands over the close callback it was opened with.
    std::function<void()> originOnClose = [&] { ++originClosed; };
    actions.m_OnRemakeSaved(remade, originOnClose);
    ASSERT_TRUE(RunUntil([&] { return !first && Preview(); }));
    EXPECT_EQ(Preview()->gifPath, remade);
    // The swap must not run the callback, because it now belongs to the new panel. It would count
    // twice if both panels used it.
    EXPECT_EQ(originClosed, 0);
    Preview()->Close();
    ASSERT_TRUE(RunUntil([] { return Preview() == nullptr; }));
    EXPECT_EQ(originClosed, 1) << "the new panel closes with the first panel's callback, once";
}

TEST_F(CameraScreenGifTest, TheMemoryEstimateFollowsTheCameraAspect) {
    OpenCameraScreen();
    LoopkitManager& manager = LoopkitManager::Instance();
    ASSERT_NE(engine::Camera::main(), nullptr);
    // 0.5625 is 9 / 16, or 1080 / 1920. The expected height rests on it: 360 / 0.5625 = 640.
    ASSERT_FLOAT_EQ(engine::Camera::main()->aspect(), 0.5625f);
    manager.m_AutoAspect = true;
    manager.m_Width = 360;
    manager.m_Fps = 15;
    EXPECT_FLOAT_EQ(Manager().GifEstimatedMemoryUse(5), 10.125f);
    EXPECT_EQ(manager.m_Height, 640) << "the height is stored back";

    manager.m_AutoAspect = false;
    manager.m_Height = 360;
    // Width, FPS and argument are as before, so only the height changes the estimate: 10.125 * 360
    // / 640 is about 5.695. The stored 360 must survive, where auto aspect would have put 640
    // back.
    EXPECT_FLOAT_EQ(Manager().GifEstimatedMemoryUse(5), 10.125f * 360 / 640) << "without auto aspect the height stays";
    EXPECT_EQ(manager.m_Height, 360);
}

}  // namespace
