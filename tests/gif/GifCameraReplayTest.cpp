/*
 * Tests that a GIF file can stand in for a camera. A three-colour clip is encoded in memory,
 * written to a temporary folder and opened through the replay service, whose clock the tests move
 * by hand. The decoder hook is process-wide, so the fixture clears it after each test and the
 * second test can look at the service before installing it.
 */
#include "gif/GifCameraReplay.h"

#include <gtest/gtest.h>

#include <vector>

#include "GifWriterTestUtil.h"
#include "engine/Object.h"
#include "engine/codec/FileBytes.h"
#include "gif/LoopkitEncoder.h"
#include "platform/camera/CameraService.h"
#include "platform/camera/ReplayCamera.h"
#include "platform/support/TempFolder.h"

namespace {

using giftest::SolidFrame;

const engine::Color32 kRed{250, 0, 0, 255}, kGreen{0, 250, 0, 255}, kBlue{0, 0, 250, 255};

// A GIF of red for 0.1 s, green for 0.3 s and blue for 0.1 s.
std::vector<std::uint8_t> ThreeColourGif() {
    LoopkitEncoder encoder(0, 10, 0, nullptr);
    encoder.m_IsLastEncoder = true;
    encoder.Start();
    const std::pair<engine::Color32, int> frames[] = {{kRed, 100}, {kGreen, 300}, {kBlue, 100}};
    for (const auto& [colour, ms] : frames) {
        // Set before each AddFrame, so every frame carries its own delay.
        encoder.SetDelay(ms);
        const Frame frame = SolidFrame(8, 6, colour);
        encoder.AddFrame(&frame);
    }
    encoder.Finish();
    return *encoder.GetMemoryStream();
}

// The colour channel that dominates a pixel: quantised colours are near, not equal.
char Dominant(engine::Color32 c) { return c.r > 128 ? 'r' : c.g > 128 ? 'g' : c.b > 128 ? 'b' : '?'; }

class GifCameraReplayTest : public ::testing::Test {
protected:
    void TearDown() override {
        // The service goes first, then the objects queued for destruction, and last the hook, so
        // that the next test starts without a decoder.
        service.reset();
        engine::Object::ProcessDestroyQueue();
        platform::ReplayFrameSource::gifDecoder = nullptr;
    }

    platform::testing::TempFolder folder;
    std::unique_ptr<platform::CameraService> service;
};

TEST_F(GifCameraReplayTest, AGifPlaysItsFramesForTheirOwnDelays) {
    const auto path = folder.Path() / "clip.gif";
    ASSERT_TRUE(engine::FileBytes::WriteAtomically(path, ThreeColourGif()));
    GifCameraReplay::Install();
    service = platform::ReplayCamera::CreateService(path);
    auto cameras = service->CreateDeviceQuery()->Cameras();
    ASSERT_EQ(cameras.size(), 1u);
    auto& camera = *cameras[0];
    EXPECT_EQ(camera.Resolutions(), (std::vector<platform::Resolution>{{8, 6}}));

    camera.FrameRate(10);
    engine::Ref<engine::Texture2D> preview;
    camera.StartRunning([&](engine::Ref<engine::Texture2D> texture) { preview = texture; });
    std::string shown;  // the colour at each tenth of a second, two loops
    for (int tenth = 0; tenth < 10; ++tenth) {
        // Samples the middle of each tenth: 0.05 shows red, 0.15 to 0.35 green, 0.45 blue, and
        // 0.55 is red again in the second loop.
        service->Update(0.05 + tenth * 0.1);
        ASSERT_TRUE(preview);
        shown += Dominant(preview->GetPixels32()[0]);
    }
    EXPECT_EQ(shown, "rgggbrgggb");
    // Ten updates cross three pictures in each of two loops; green's second and third samples
    // deliver nothing.
    EXPECT_EQ(camera.FramesDelivered(), 6) << "a new frame only where the picture changes";
}

TEST_F(GifCameraReplayTest, WithoutTheDecoderOrWithABrokenFileNothingIsReplayed) {
    const auto gif = folder.Path() / "clip.gif";
    ASSERT_TRUE(engine::FileBytes::WriteAtomically(gif, ThreeColourGif()));
    service = platform::ReplayCamera::CreateService(folder.Path());
    EXPECT_TRUE(service->CreateDeviceQuery()->Devices().empty()) << "GIF files are skipped without the decoder";

    GifCameraReplay::Install();
    // A valid signature followed by three bytes, where the screen descriptor needs seven.
    const std::vector<std::uint8_t> broken = {'G', 'I', 'F', '8', '9', 'a', 1, 2, 3};
    ASSERT_TRUE(engine::FileBytes::WriteAtomically(gif, broken));
    service = platform::ReplayCamera::CreateService(gif);
    EXPECT_TRUE(service->CreateDeviceQuery()->Devices().empty());
}

}  // namespace
