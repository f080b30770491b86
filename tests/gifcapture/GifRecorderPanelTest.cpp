/*
 * Drives the recorder panel by its buttons through recording, pausing, cancelling, saving and a
 * failed save. A recording counts from its start until its file is saved or given up:
 * IsGifRecording covers the capture, IsRecorderEncoding the encoding, and GifCount the takes not
 * yet done. Takes may overlap, since the record button is free again once the first frame of the
 * previous one is encoded. Encoding runs on worker threads, so the tests wait for a preview or
 * another visible result instead of a fixed time. Other tests cover the setting tables and the
 * duration limits.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "GifCaptureScene.h"
#include "foundation/Config.h"
#include "imaging/files/FilePathName.h"

namespace gifcapturetest {
namespace {

class GifRecorderPanelTest : public GifCaptureScene {
protected:
    void SetUp() override {
        GifCaptureScene::SetUp();
        Ready();
        // The camera object learns the screen's save ratio (16:9 here) a moment after it starts.
        ASSERT_TRUE(RunUntil([&] { return rig->camportWrapper->CurrentSaveResolutionRatio.x > 0; }, 5));
        hub = MakeHub();
        // Stops before the hub is used; the tests do not run if SetUp fails this way.
        ASSERT_NE(hub, nullptr);
        recorder = hub->m_GifRecorderPanel.Get();
        Settle();
    }

    void Record(float seconds) {
        Tap(recorder->m_BtnStartRec.Get());
        // Leaves the recording open. The caller has to finish or cancel it.
        host.RunFor(seconds);
    }
    // Finishes and waits until the record button takes taps again (the first frame is encoded).
    void FinishAndWaitForFirstFrame() {
        Tap(recorder->m_BtnFinishRec.Get());
        // A failure here leaves only this helper, and the calling test goes on.
        ASSERT_TRUE(Until([&] { return recorder->m_BtnStartRec->m_Button()->interactable(); }));
    }
    bool Interactable(const engine::Ref<DButton>& button) const { return button->m_Button()->interactable(); }

    // Plain pointers that do not notice destruction. Neither may be used once the hub has closed
    // itself.
    GifPanel* hub = nullptr;
    GifRecorderPanel* recorder = nullptr;
};

TEST_F(GifRecorderPanelTest, ARecordingIsSavedWithItsSizeFrameCountThumbnailAndPreview) {
    // Longer than the one-second duration, and still the file has no more than 15 frames.
    Record(1.3f);
    EXPECT_TRUE(GifPanel::IsGifRecording());
    // Counted from the start of the recording, not from the moment it is finished.
    EXPECT_EQ(recorder->GifCount(), 1);
    EXPECT_FALSE(DDialogManager::lockFramerateObjects.empty()) << "recording holds 30 frames a second";
    Tap(recorder->m_BtnFinishRec.Get());
    EXPECT_FALSE(GifPanel::IsGifRecording());
    EXPECT_TRUE(GifPanel::IsRecorderEncoding());
    EXPECT_FALSE(Interactable(recorder->m_BtnStartRec)) << "no new recording before the first frame is encoded";
    // The lock belongs to the capture alone and is given back as soon as encoding takes over.
    EXPECT_TRUE(DDialogManager::lockFramerateObjects.empty());
    // The preview is asked for at the end of a save, so file and thumbnail can be checked right
    // after it.
    ASSERT_TRUE(Until([&] { return !gifScreen.previews.empty(); }));

    const std::filesystem::path gif = gifScreen.previews[0].path;
    EXPECT_EQ(gif.parent_path(), DataFolder());
    EXPECT_TRUE(std::filesystem::exists(gif));
    EXPECT_EQ(gif.stem().string().find(Config::Core::TempFileNameSuffix), std::string::npos) << gif;
    EXPECT_TRUE(FilesIn(DataFolder(), Config::Core::TempFileNameSuffix).empty()) << "the unfinished file was renamed";
    const auto info = Lkp::GetGifInfo(gif.string());
    ASSERT_TRUE(info.has_value());
    // The height follows from the width: 405 x 16 / 9 = 720.
    EXPECT_EQ(info->m_Width, 405);
    EXPECT_EQ(info->m_Height, 720) << "405 wide at the camera's 16:9 save ratio";
    EXPECT_EQ(info->m_TotalFrame, 15) << "one second at 15 frames per second";

    // The thumbnail shares the GIF's name without its ending, which is how the two are matched.
    const std::filesystem::path thumbnail = DataFolder() / Config::Core::GifThumbnailFolderName / (gif.stem().string() + ".png");
    ASSERT_TRUE(std::filesystem::exists(thumbnail));
    auto picture = FilePathName::Instance().LoadImage(thumbnail.string());
    ASSERT_TRUE(picture);
    EXPECT_EQ(std::max(picture->width(), picture->height()), Config::Core::GifThumbnailSize);
    // The width is 405 / 720 = 0.5625 of the longer side, with the fraction dropped.
    EXPECT_EQ(picture->width(), 101);
    EXPECT_EQ(FilesIn(thumbnail.parent_path()).size(), 1u) << "no temporary thumbnail is left";

    EXPECT_EQ(gifScreen.previews[0].recorderName, "");
    EXPECT_EQ(gifScreen.bubbles.back(), "LABEL_43 > LABEL_44\n\n" + gif.filename().string());
    // Nothing may be left over from the take, or the hub would count as busy and never go when
    // closed.
    EXPECT_FALSE(GifPanel::IsRecorderEncoding());
    EXPECT_EQ(recorder->GifCount(), 0);
    EXPECT_TRUE(Interactable(recorder->m_BtnStartRec));
    EXPECT_EQ(recorder->m_SliderProgress->GetValue(), 0);
    ASSERT_FALSE(gifScreen.effectSwitches.empty());
    // The pair is (on, force), so this reads as off, forced.
    EXPECT_EQ(gifScreen.effectSwitches.back(), std::make_pair(false, true)) << "finishing forces the live effect off";
}

TEST_F(GifRecorderPanelTest, PauseKeepsTheRecordingFlagAndCancelUndoesEverything) {
    Record(0.3f);
    EXPECT_EQ(recorder->recorderState(), LoopkitRecorder::RecorderState::Recording);
    EXPECT_GT(recorder->m_SliderProgress->GetValue(), 0) << "the progress bar moves while recording";
    // The record button starts, pauses and resumes, depending on the state it finds.
    Tap(recorder->m_BtnStartRec.Get());
    EXPECT_EQ(recorder->recorderState(), LoopkitRecorder::RecorderState::Paused);
    // If a pause cleared the flag, closing the hub now would destroy it and lose the frames.
    EXPECT_TRUE(GifPanel::IsGifRecording()) << "a paused recording is still a recording";
    EXPECT_EQ(gifScreen.valueMessages.back(), "LABEL_57");
    Tap(recorder->m_BtnStartRec.Get());
    EXPECT_EQ(recorder->recorderState(), LoopkitRecorder::RecorderState::Recording);
    EXPECT_EQ(gifScreen.valueMessages.back(), "LABEL_58");

    Tap(recorder->m_BtnCancelRec.Get());
    EXPECT_FALSE(GifPanel::IsGifRecording());
    EXPECT_FALSE(GifPanel::IsRecorderEncoding());
    EXPECT_EQ(recorder->GifCount(), 0);
    // The recorder needs a frame after the cancel before it reports its new state.
    host.RunFrames(1);
    EXPECT_EQ(recorder->recorderState(), LoopkitRecorder::RecorderState::Stopped) << "the record button starts anew";
    EXPECT_EQ(recorder->m_SliderProgress->GetValue(), 0);
    EXPECT_TRUE(DDialogManager::lockFramerateObjects.empty());
    // Gives a wrongly started encoding time to write a file before the folder is checked.
    host.RunFor(1);
    EXPECT_TRUE(FilesIn(DataFolder(), ".gif").empty());
    EXPECT_TRUE(gifScreen.previews.empty());
}

TEST_F(GifRecorderPanelTest, TwoOverlappingRecordingsEachGetTheirOwnFileThumbnailAndPreview) {
    Record(1.1f);
    FinishAndWaitForFirstFrame();
    Record(1.1f);
    // The first take may or may not be saved by now, so the count is 1 or 2.
    ASSERT_GE(recorder->GifCount(), 1);
    // Cancelling the second while the first may still encode clears the encoding flag; the count
    // keeps the hub busy.
    Tap(recorder->m_BtnCancelRec.Get());
    // The flag is shared by all takes, so it alone cannot tell whether the first is still
    // encoding.
    EXPECT_FALSE(GifPanel::IsRecorderEncoding());
    host.RunFrames(1);
    Record(1.1f);
    Tap(recorder->m_BtnFinishRec.Get());
    // Three recordings were started and one was cancelled, so two previews are due. They may
    // arrive in either order.
    ASSERT_TRUE(Until([&] { return gifScreen.previews.size() == 2; }));
    // Takes begun close together must not get the same name, or the later file would replace the
    // earlier.
    EXPECT_NE(gifScreen.previews[0].path, gifScreen.previews[1].path);
    for (const auto& preview : gifScreen.previews) {
        const std::filesystem::path gif = preview.path;
        EXPECT_TRUE(std::filesystem::exists(gif));
        EXPECT_TRUE(std::filesystem::exists(DataFolder() / Config::Core::GifThumbnailFolderName / (gif.stem().string() + ".png")));
    }
    EXPECT_EQ(FilesIn(DataFolder(), ".gif").size(), 2u);
    EXPECT_EQ(recorder->GifCount(), 0);
}

TEST_F(GifRecorderPanelTest, AFileSavedWhileTheNextRecordingRunsLeavesItsRecordingFlag) {
    Record(1.1f);
    FinishAndWaitForFirstFrame();
    // Short on purpose: the second take has to be still open when the first file is saved.
    Record(0.1f);
    ASSERT_TRUE(Until([&] { return !gifScreen.previews.empty(); }));
    EXPECT_TRUE(GifPanel::IsGifRecording());
    // The saved take has been subtracted and the running one is left.
    EXPECT_EQ(recorder->GifCount(), 1);
}

TEST_F(GifRecorderPanelTest, ACameraThatStopsMidRecordingLeavesTheRecordingSound) {
    Record(0.5f);
    // Half of the duration is captured at this point, so about half of the frames have to come
    // from a stopped camera.
    rig->camportWrapper->StopRunning();
    // Brings the total to 1.2 seconds, past the full duration.
    host.RunFor(0.7f);
    EXPECT_EQ(recorder->recorderState(), LoopkitRecorder::RecorderState::Recording);
    Tap(recorder->m_BtnFinishRec.Get());
    ASSERT_TRUE(Until([&] { return !gifScreen.previews.empty(); }));
    const auto info = Lkp::GetGifInfo(gifScreen.previews[0].path);
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(info->m_TotalFrame, 15) << "the rig's camera goes on drawing the last picture";
}

TEST_F(GifRecorderPanelTest, TheDurationRangeFollowsFrameRateAndPlayMode) {
    struct Case {
        int mode;
        float fps;
        // The duration set first, then the longest one allowed and the value expected afterwards.
        // Longest times frame rate is constant within a mode: 12 x 15 and 6 x 30 are 180 in mode
        // 0, 8 x 15 and 4 x 30 are 120 in mode 2. The last case is within its limit and keeps its
        // 3 seconds.
        float duration;
        float longest;
        float expected;
    } cases[] = {
        {0, 15, 12, 12, 12},
        {0, 30, 12, 6, 6},
        {2, 15, 12, 8, 8},
        {2, 30, 5, 4, 4},
        {2, 30, 3, 4, 3},
    };
    for (const Case& c : cases) {
        recorder->m_SliderBtnGifMode->SetSelection(c.mode);
        Settle();
        // Resets rate and range first. Otherwise the limit left by the case before could cut the
        // new duration: 12 seconds would become 6 after the second case.
        recorder->m_SliderFPS->SetValue(15);
        recorder->m_SliderDuration->m_Slider->maxValue(12);
        recorder->m_SliderDuration->SetValue(c.duration);
        recorder->m_SliderFPS->SetValue(c.fps);
        // Called directly, so the limit is up to date whether or not setting the slider's value
        // has already triggered it.
        recorder->OnSliderFPSChange();
        EXPECT_EQ(recorder->m_SliderDuration->m_Slider->maxValue(), c.longest) << c.mode << " " << c.fps;
        EXPECT_EQ(recorder->m_SliderDuration->GetValue(), c.expected) << c.mode << " " << c.fps;
    }
}

TEST_F(GifRecorderPanelTest, SettingsTablesAndTheirStoredIndexes) {
    EXPECT_EQ(GifRecorderPanel::SizeOf(0), 306);
    EXPECT_EQ(GifRecorderPanel::SizeOf(2), 504);
    // An index past the table gives 0 instead of reading beyond it. RotationOf likewise answers
    // None for 7.
    EXPECT_EQ(GifRecorderPanel::SizeOf(3), 0);
    EXPECT_EQ(GifRecorderPanel::RotationOf(0), ImageRotator::Rotation::Right);
    EXPECT_EQ(GifRecorderPanel::RotationOf(1), ImageRotator::Rotation::Left);
    EXPECT_EQ(GifRecorderPanel::RotationOf(3), ImageRotator::Rotation::HalfCircle);
    EXPECT_EQ(GifRecorderPanel::RotationOf(7), ImageRotator::Rotation::None);
    EXPECT_EQ(GifRecorderPanel::ModeOf(2), EncodePlayMode::PingPong);

    recorder->m_SliderBtnResolution->SetSelection(2);
    recorder->m_SliderBtnOrientation->SetSelection(0);
    recorder->m_SliderBtnGifMode->SetSelection(1);
    // Hiding the settings is the step after which the stored indexes are read, so the choices
    // above have to be made before it.
    recorder->HideSettingPanel();
    EXPECT_EQ(DPlayerPref::LumoraGifResolution_Recorder(), 2);
    EXPECT_EQ(DPlayerPref::LumoraGifOrientation_Recorder(), 0);
    EXPECT_EQ(DPlayerPref::LumoraGifMode_Recorder(), 1);
    // The save ratio is kept long side first, and the panel turns it round for an upright GIF.
    EXPECT_EQ(recorder->GifAspectRatio(), (engine::Vector2{9, 16})) << "width : height of the 16:9 save ratio";
}

TEST_F(GifRecorderPanelTest, AFailedEncodeUndoesTheSaveAndLetsTheHiddenHubGo) {
    // The recorder's name is read after the start, so the folder made next gets the name this take
    // will write to.
    Record(1.1f);
    // A folder where the unfinished file goes makes the write fail, as a full disk does.
    std::filesystem::create_directories(DataFolder() / (recorder->_recorderName + ".gif"));
    // The running take makes the hub hide instead of go, so its later removal can only come from
    // the failed save.
    hub->Close();
    Settle();
    EXPECT_FALSE(GifPanel::IsShowing);
    Tap(recorder->m_BtnFinishRec.Get());
    // A failure has to clear the flag and the count just as a save does. After this wait the hub
    // and recorder pointers are dead, so the checks below use statics and the screen's notes.
    ASSERT_TRUE(Until([&] { return GifPanel::Current() == nullptr; }, 60)) << "the hub never stays busy for ever";
    EXPECT_TRUE(gifScreen.previews.empty());
    EXPECT_FALSE(GifPanel::IsRecorderEncoding());
    EXPECT_FALSE(GifPanel::IsGifRecording());
    ASSERT_FALSE(gifScreen.bubbles.empty());
    EXPECT_EQ(gifScreen.bubbles.back(), "LABEL_GifNotSaved");
}

}  // namespace
}  // namespace gifcapturetest
