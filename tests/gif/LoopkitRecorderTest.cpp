/*
 * Drives LoopkitRecorder handles frame by frame on a test host and checks what they record, which
 * calls they refuse and which GIF they save. Setup sizes the component and leaves it paused,
 * Record fills a rolling buffer as host frames run, and Save crops and encodes that buffer over
 * later frames, so the tests run the host until a path or a failure is reported. Where exact
 * pixels matter, ForceSetFrames puts in prepared textures in place of camera captures. Calls made
 * in a wrong state show as logged warnings with the state unchanged.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "ConverterFixture.h"
#include "RecorderScene.h"
#include "engine/Debug.h"
#include "gif/LoopkitRecorder.h"
#include "imaging/texture/TextureKinds.h"

namespace {

using engine::Ref;
using engine::RenderTexture;
using State = LoopkitRecorder::RecorderState;

class LoopkitRecorderTest : public ConverterFixture {
protected:
    // A render texture whose row y holds the colour (y, 0, 0): the rows a crop read show in red.
    static Ref<RenderTexture> Rows(int width, int height) {
        Ref<RenderTexture> texture = engine::New<RenderTexture>(width, height, 24);
        texture->Create();
        auto pixels = texture->Pixels();
        // Red wraps at 256 rows, so row 300 holds 44 and a check on a tall texture has to take its
        // row modulo 256.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                pixels[static_cast<std::size_t>(y) * width + x] = {static_cast<std::uint8_t>(y % 256), 0, 200, 255};
        texture->MarkChanged();
        return texture;
    }
};

TEST_F(LoopkitRecorderTest, SetupClampsItsValuesAndSizesByTheMainCameraAspect) {
    struct Case {
        int screenWidth, screenHeight;
        int fps;
        float seconds;
        int repeat, quality;
        int width, height, expectFps, capacity, expectRepeat, expectQuality;
    };
    // The width asked for becomes the shorter side and the other follows the screen: 320 * 160 /
    // 90 = 568.9 gives 569, as height in portrait and as width in landscape; the 200 passed as
    // height has no effect. Capacity is fps times seconds after clamping: 15 * 3 = 45, and 1 * 2.5
    // comes out as 2. Zero seconds at 30 fps still leaves room for 3 captures.
    const Case cases[] = {
        {90, 160, 15, 3, 0, 15, 320, 569, 15, 45, 0, 15},
        {160, 90, 15, 3, 0, 15, 569, 320, 15, 45, 0, 15},
        {90, 160, 60, 0, -5, 0, 320, 569, 30, 3, -1, 1},
        {90, 160, 0, 2.5f, 7, 400, 320, 569, 1, 2, 7, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screenWidth);
        giftest::RecorderScene scene(c.screenWidth, c.screenHeight);
        host.RunFrames(1);  // the screen takes its new size
        LoopkitRecorder recorder(scene.camera.Get());
        recorder.Setup(true, 320, 200, c.fps, c.seconds, c.repeat, c.quality);
        EXPECT_EQ(recorder.Width(), c.width);
        EXPECT_EQ(recorder.Height(), c.height);
        EXPECT_EQ(recorder.FPS(), c.expectFps);
        EXPECT_EQ(recorder.recorderCom->m_MaxFrameCount, c.capacity);
        EXPECT_EQ(recorder.recorderCom->m_Repeat, c.expectRepeat);
        EXPECT_EQ(recorder.recorderCom->m_Quality, c.expectQuality);
        EXPECT_EQ(recorder.State(), State::Paused);
        recorder.Clear();
        // The camera goes at once and not at the end of a frame, so it is out of the way before
        // the next case builds its scene; the size follows the main camera.
        engine::Object::DestroyImmediate(scene.cameraObject.Get());
    }
    giftest::RecorderScene scene(90, 160);
    LoopkitRecorder fixed(scene.camera.Get());
    // With the automatic aspect off the height is used as well, but neither side goes under 8: 4 x
    // 2 becomes 8 x 8.
    fixed.Setup(false, 4, 2, 15, 3, 0, 15);
    EXPECT_EQ(fixed.Width(), 8);
    EXPECT_EQ(fixed.Height(), 8);
}

// The buffer keeps the newest captures; once full the oldest texture is reused, nothing new is
// made, and the end-of-duration callback fires on the first overflow only.
TEST_F(LoopkitRecorderTest, TheBufferRollsOverReusingItsOldestTexture) {
    giftest::RecorderScene scene(90, 160);
    LoopkitRecorder recorder(scene.camera.Get());
    recorder.Setup(true, 16, 0, 15, 3, 0, 15);
    int ends = 0;
    std::vector<float> progress;
    recorder.SetOnRecordAction([&](float p) { progress.push_back(p); });
    recorder.Record([&] { ++ends; });
    EXPECT_EQ(recorder.State(), State::Recording);
    // 15 fps on a 60 Hz clock: one capture every fourth frame.
    host.RunFrames(45 * 4);
    // 180 host frames make exactly 45 captures, so the buffer is full but has dropped nothing, and
    // the end callback has yet to fire.
    ASSERT_EQ(recorder.Frames().size(), 45u);
    EXPECT_EQ(ends, 0);
    std::set<RenderTexture*> made;
    for (const auto& frame : recorder.Frames()) made.insert(frame.Get());
    // The pointer has to be taken before the next capture: the 46th recycles this texture, after
    // which index 0 names another one.
    RenderTexture* oldest = recorder.GetTexture(0);
    host.RunFrames(4);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(recorder.GetTexture(-1), oldest) << "the dropped texture takes the new capture";
    // Ten more captures overflow the buffer ten times more, yet the callback count stays at 1 and
    // the textures still come from the set gathered above.
    host.RunFrames(40);
    EXPECT_EQ(ends, 1);
    ASSERT_EQ(recorder.Frames().size(), 45u);
    for (const auto& frame : recorder.Frames()) EXPECT_TRUE(made.count(frame.Get()));
    ASSERT_GE(progress.size(), 46u);
    // Index 45 is the 46th report, where the buffer of 45 counts as full. Progress runs on past 1
    // while the buffer rolls over, so code that shows it needs a limit of its own.
    EXPECT_FLOAT_EQ(progress[45], 1.0f);
    EXPECT_GT(recorder.RecordProgress(), 1.0f);

    struct Index {
        int asked, expected;
    };
    // -1 asks for the newest capture; the other values are clamped to the buffer, so 999 gives the
    // last one, 44, and -5 the first.
    for (const Index& i : {Index{-1, 44}, Index{0, 0}, Index{999, 44}, Index{-5, 0}, Index{3, 3}})
        EXPECT_EQ(recorder.GetTexture(i.asked), recorder.Frames()[static_cast<std::size_t>(i.expected)].Get()) << i.asked;
}

// What the camera draws is kept: its image effects are in, the overlay canvas is not.
TEST_F(LoopkitRecorderTest, ACaptureHoldsTheCameraWithItsEffectsAndWithoutTheOverlay) {
    giftest::RecorderScene scene(90, 160);
    scene.cameraObject->AddComponent<giftest::BlueMark>();
    LoopkitRecorder recorder(scene.camera.Get());
    recorder.Setup(false, 90, 160, 30, 1, 0, 15);
    recorder.Record();
    // At 30 fps on a 60 Hz clock two host frames are enough for one capture.
    host.RunFrames(2);
    RenderTexture* capture = recorder.GetTexture();
    ASSERT_TRUE(capture);
    EXPECT_EQ(capture->width(), 90);
    EXPECT_EQ(capture->height(), 160);
    // The mark must show in the blue of each pixel, which proves the effect ran over the full
    // picture. Red is collected as a set because a flat overlay would leave a single value in it.
    std::set<int> reds;
    for (const auto& pixel : capture->Pixels()) {
        ASSERT_EQ(pixel.b, giftest::BlueMark::kMark);
        reds.insert(pixel.r);
    }
    EXPECT_GT(reds.size(), 1u) << "the synthetic picture, not the overlay's flat red";
    EXPECT_EQ(scene.camera->targetTexture(), nullptr) << "the camera goes back to the screen";
}

TEST_F(LoopkitRecorderTest, CallsInTheWrongStateWarnAndChangeNothing) {
    giftest::RecorderScene scene(90, 160);
    LoopkitRecorder recorder(scene.camera.Get());
    recorder.Setup(true, 16, 0, 15, 1, 0, 15);
    engine::LogCapture log;
    recorder.Save();
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "Nothing to save. Maybe you forgot to start the recorder?"));
    recorder.Stop();
    struct Refused {
        void (LoopkitRecorder::*call)();
        const char* warning;
    };
    for (const Refused& r : {Refused{&LoopkitRecorder::Pause, "Attempting to pause recording after it has been stopped."},
                             Refused{&LoopkitRecorder::Resume, "Attempting to resume recording after it has been stopped."}}) {
        (recorder.*r.call)();
        EXPECT_TRUE(log.Contains(engine::LogType::Warning, r.warning));
        EXPECT_EQ(recorder.State(), State::Stopped);
    }
    recorder.Record();
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "Attempting to start recording after it has been stopped."));
    EXPECT_EQ(recorder.State(), State::Stopped);
    // Setup is the way out of Stopped: Pause, Resume and Record were refused there, and after this
    // call the recorder is paused and ready.
    recorder.Setup(true, 16, 0, 15, 1, 0, 15);
    EXPECT_EQ(recorder.State(), State::Paused);

    // Save enters the pre-processing state within the call itself, and no host frame runs before
    // the refusals below, so the recorder is still in that state when they are made.
    recorder.ForceSetFrames({Rows(8, 8), Rows(8, 8)});
    recorder.Save("busy");
    ASSERT_EQ(recorder.State(), State::PreProcessing);
    log.Clear();
    recorder.Save("again");
    recorder.Setup(true, 32, 0, 15, 1, 0, 15);
    recorder.SetGifRotation(ImageRotator::Rotation::Left);
    recorder.FlushMemory();
    recorder.Record();
    for (const char* warning : {"Attempting to save during the pre-processing step.",
                                "Attempting to setup the component during the pre-processing step.",
                                "Attempting to set gif rotation during the pre-processing step.",
                                "Attempting to flush memory during the pre-processing step.",
                                "Attempting to start recording during the pre-processing step."})
        EXPECT_TRUE(log.Contains(engine::LogType::Warning, warning)) << warning;
    EXPECT_EQ(recorder.Rotation(), ImageRotator::Rotation::None);
    EXPECT_EQ(recorder.Frames().size(), 2u);
    // Stop is accepted during pre-processing, unlike the five calls above, and does not cancel the
    // save: the file still arrives.
    recorder.Stop();
    EXPECT_EQ(recorder.State(), State::Stopped);
    ASSERT_TRUE(RunUntil([&] { return !recorder.SavedFilePath().empty(); }));
    EXPECT_EQ(recorder.State(), State::Paused) << "pre-processing ends paused, even after a stop";
}

TEST_F(LoopkitRecorderTest, AHandleWithoutItsComponentReadsStoppedAndDoesNothing) {
    engine::LogCapture log;
    LoopkitRecorder none;
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "You are trying to create recorder with NO Camera!"));
    giftest::RecorderScene scene(90, 160);
    LoopkitRecorder recorder(scene.camera.Get());
    LoopkitRecorder second(scene.camera.Get());
    EXPECT_EQ(second.recorderCom, recorder.recorderCom) << "a later handle takes the camera's component over";
    recorder.Clear();
    // Clear takes effect at the end of a frame, so one has to pass before the handle is seen
    // without its component.
    host.RunFrames(1);
    for (LoopkitRecorder* handle : {&none, &recorder}) {
        EXPECT_EQ(handle->State(), State::Stopped);
        EXPECT_EQ(handle->Width(), 0);
        EXPECT_TRUE(handle->Frames().empty());
        EXPECT_EQ(handle->GetTexture(), nullptr);
        handle->Save();
        handle->Record();
        EXPECT_EQ(handle->State(), State::Stopped);
    }
}

// A custom ratio crops the middle of each frame: 1:1 over 320 x 569 reads rows 124 up, 4:3 rows
// 164 up. The buffer outlives the save, and the size reads as the GIF's.
TEST_F(LoopkitRecorderTest, ASaveCropsToTheRatioAndKeepsTheBuffer) {
    struct Case {
        float rx, ry;
        int width, height, firstRow;
    };
    // The first row is half of what the crop leaves out, rounded down: (569 - 320) / 2 = 124. For
    // 4:3 the height is 320 * 3 / 4 = 240, so (569 - 240) / 2 = 164.
    for (const Case& c : {Case{1, 1, 320, 320, 124}, Case{4, 3, 320, 240, 164}}) {
        SCOPED_TRACE(c.height);
        giftest::RecorderScene scene(90, 160);
        host.RunFrames(1);  // the screen takes its new size
        LoopkitRecorder recorder(scene.camera.Get());
        recorder.Setup({c.rx, c.ry}, 320, 0, 10, 1, 0, 10);
        ASSERT_EQ(recorder.Height(), 569);
        recorder.ForceSetFrames({Rows(320, 569), Rows(320, 569)});
        std::vector<float> progress;
        int preProcessed = 0;
        recorder.OnPreProcessingDone.Add([&] { ++preProcessed; });
        recorder.OnFileSaveProgress.Add([&](int, float p) { progress.push_back(p); });
        recorder.Save("crop" + std::to_string(c.height));
        ASSERT_TRUE(RunUntil([&] { return !recorder.SavedFilePath().empty(); }));
        EXPECT_EQ(recorder.SavedFilePath(), (m_Folder / ("crop" + std::to_string(c.height) + ".gif")).string());
        EXPECT_EQ(preProcessed, 1);
        ASSERT_FALSE(progress.empty());
        EXPECT_FLOAT_EQ(progress.back(), 1.0f);
        EXPECT_EQ(recorder.Width(), c.width);
        EXPECT_EQ(recorder.Height(), c.height);
        EXPECT_EQ(recorder.Frames().size(), 2u);
        const giftest::Decoded gif = giftest::Decode(Read(recorder.SavedFilePath()));
        ASSERT_EQ(gif.frames.size(), 2u);
        ASSERT_EQ(gif.width, c.width);
        ASSERT_EQ(gif.height, c.height);
        // GIF rows run from the top: the bottom row is the crop's first.
        EXPECT_NEAR(gif.At(0, 10, c.height - 1).r, c.firstRow, 6);
        // The top GIF row is the crop's last, with red wrapped as in Rows: 124 + 320 - 1 = 443
        // gives 187, and 164 + 240 - 1 = 403 gives 147. The tolerance of 6 leaves room for colours
        // merged to fit a GIF palette.
        EXPECT_NEAR(gif.At(1, 10, 0).r, (c.firstRow + c.height - 1) % 256, 6);
        EXPECT_EQ(gif.At(0, 10, 10).a, 255);
        recorder.Clear();
        engine::Object::DestroyImmediate(scene.cameraObject.Get());
    }
}

// A folder that cannot be written gives the failure report and no file; a recorder cleared while
// it encodes, or whose camera died, stays sound.
TEST_F(LoopkitRecorderTest, FailuresAndLostPartsLeaveTheRecorderSound) {
    giftest::RecorderScene scene(90, 160);
    LoopkitRecorder recorder(scene.camera.Get());
    recorder.Setup(false, 16, 16, 15, 1, 0, 10);
    // Nothing creates this folder, so the write fails, and the failure callback gets the full path
    // the file would have had.
    recorder.recorderCom->SaveFolder = (m_Folder / "missing").string();
    recorder.ForceSetFrames({Rows(16, 16)});
    std::vector<std::string> failed;
    int saved = 0;
    recorder.OnFileSaveFailed.Add([&](const std::string& path) { failed.push_back(path); });
    recorder.OnFileSaved.Add([&](int, const std::string&) { ++saved; });
    recorder.Save("nowhere");
    ASSERT_TRUE(RunUntil([&] { return !failed.empty(); }));
    EXPECT_EQ(failed, std::vector<std::string>{(m_Folder / "missing" / "nowhere.gif").string()});
    EXPECT_EQ(saved, 0);
    EXPECT_FALSE(std::filesystem::exists(failed.front()));

    // The same recorder, with no new Setup, now saves to a folder that exists. It is cleared two
    // host frames later, in the middle of that save, and the saved callback must stay silent.
    recorder.recorderCom->SaveFolder = m_Folder.string();
    recorder.Save("cleared");
    host.RunFrames(2);
    recorder.Clear();
    host.RunFrames(3);
    EXPECT_EQ(saved, 0);
    EXPECT_EQ(recorder.State(), State::Stopped);

    LoopkitRecorder again(scene.camera.Get());
    again.Setup(false, 16, 16, 30, 1, 0, 10);
    again.Record();
    host.RunFrames(4);
    const std::size_t before = again.Frames().size();
    EXPECT_GT(before, 0u);
    // The camera component goes while its object stays. The recorder then remains in Recording but
    // gains no captures, so its state alone does not tell whether pictures still come in.
    engine::Object::DestroyImmediate(scene.camera.Get());
    host.RunFrames(8);
    EXPECT_EQ(again.State(), State::Recording);
    EXPECT_LE(again.Frames().size(), before);
}

}  // namespace
