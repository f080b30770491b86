/*
 * Covers the webcam camera in two layers. Enumeration and the service are tried against folders
 * and nodes that hold no device, and against a real webcam if the machine has one. The conversion
 * of raw YUYV and JPEG frames is tested on small pictures built in memory, so it needs no
 * hardware. Both conversions report a bad frame by returning false and leave the output as it was.
 */
#include <gtest/gtest.h>

#include <turbojpeg.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "engine/Debug.h"
#include "platform/camera/CameraService.h"
#include "platform/camera/FrameConversion.h"
#include "platform/camera/V4l2Camera.h"
#include "platform/support/TempFolder.h"

namespace platform {
namespace {

using platform::testing::TempFolder;

TEST(V4l2CameraTest, AFolderWithoutCaptureNodesGivesNoCameras) {
    TempFolder folder;
    // One decoy has a proper node name but is an ordinary file, the other's name has no number. A
    // missing folder must also give an empty list.
    std::ofstream(folder.Path() / "video0") << "not a device";
    std::ofstream(folder.Path() / "videoX") << "not even a node name";
    engine::LogCapture log;
    EXPECT_TRUE(V4l2Camera::Enumerate(folder.Path()).empty());
    EXPECT_TRUE(V4l2Camera::Enumerate(folder.Path() / "missing").empty());
    EXPECT_TRUE(log.Contains("[V4l2Camera] No webcam found"));
}

TEST(V4l2CameraTest, AServiceOverAMissingNodeHasNoCamerasAndStopsCleanly) {
    engine::LogCapture log;
    auto service = V4l2Camera::CreateService(std::filesystem::path("/dev/lumora-no-such-video"));
    auto query = service->CreateDeviceQuery();
    EXPECT_TRUE(query->Devices().empty());
    EXPECT_EQ(query->CurrentDevice(), nullptr);
    // Updating and stopping must work on a service that has no devices at all.
    service->Update(0.1);
    service->StopAll();
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "[V4l2Camera] Skipped /dev/lumora-no-such-video"));
}

TEST(V4l2CameraTest, ARealWebcamDeliversFrames) {
    auto service = V4l2Camera::CreateService();
    auto cameras = service->CreateDeviceQuery()->Cameras();
    if (cameras.empty()) GTEST_SKIP() << "no webcam on this machine";
    auto& camera = *cameras.front();
    camera.PreviewResolution({640, 480});
    bool started = false;
    camera.StartRunning([&](engine::Ref<engine::Texture2D>) { started = true; });
    ASSERT_TRUE(camera.IsRunning());
    // The service gets simulated time, but the real sleep is what gives the hardware time to
    // deliver, up to about five seconds.
    for (int i = 0; i < 500 && !started; ++i) {
        service->Update(i * 0.01);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(started);
    EXPECT_TRUE(camera.PreviewTexture());
    camera.StopRunning();
}

TEST(FrameConversionTest, YuyvBecomesRgbaWithTheTopRowLast) {
    // Two rows of two pixels: white and black above, red-ish below.
    const std::uint8_t yuyv[] = {235, 128, 16, 128, 81, 90, 81, 240};
    PixelBuffer out;
    ASSERT_TRUE(ConvertYuyv(yuyv, sizeof yuyv, 2, 2, out));
    // The first row of the input is the top of the picture and ends up at y = 1, because row 0 of
    // the buffer is the bottom.
    EXPECT_EQ(out.At(0, 1), (engine::Color32{255, 255, 255, 255}));
    EXPECT_EQ(out.At(1, 1), (engine::Color32{0, 0, 0, 255}));
    EXPECT_GT(out.At(0, 0).r, 240);
    EXPECT_LT(out.At(0, 0).g, 20);
    EXPECT_LT(out.At(0, 0).b, 20);

    PixelBuffer untouched(1, 1);
    EXPECT_FALSE(ConvertYuyv(yuyv, sizeof yuyv - 1, 2, 2, untouched)) << "short frame";
    // Two pixels share one colour pair, so a row can't have an odd width.
    EXPECT_FALSE(ConvertYuyv(yuyv, sizeof yuyv, 1, 2, untouched)) << "odd width";
    EXPECT_EQ(untouched.width, 1);
}

TEST(FrameConversionTest, MjpegDecodesOnlyAtTheNegotiatedSize) {
    PixelBuffer source(16, 8, {200, 40, 40, 255});
    for (int x = 0; x < 16; ++x) source.At(x, 7) = {20, 20, 220, 255};  // blue top row
    tjhandle encoder = tjInitCompress();
    // Starting from null lets the encoder allocate the buffer, which is why it is released with
    // tjFree below.
    unsigned char* jpeg = nullptr;
    unsigned long jpegSize = 0;
    // A row of 16 pixels at 4 bytes each makes the pitch of 64. The bottom-up flag matches the
    // buffer's row order, and 4:4:4 sampling keeps the single blue row from blending its colour
    // with the row beneath.
    ASSERT_EQ(tjCompress2(encoder, reinterpret_cast<const unsigned char*>(source.pixels.data()), 16, 64, 8, TJPF_RGBA, &jpeg,
                          &jpegSize, TJSAMP_444, 95, TJFLAG_BOTTOMUP),
              0);
    PixelBuffer out;
    EXPECT_TRUE(ConvertMjpeg(jpeg, jpegSize, 16, 8, out));
    // JPEG is lossy, so the colours are compared with a margin of 12.
    EXPECT_NEAR(out.At(3, 7).b, 220, 12);
    EXPECT_NEAR(out.At(3, 0).r, 200, 12);
    PixelBuffer untouched;
    EXPECT_FALSE(ConvertMjpeg(jpeg, jpegSize, 32, 8, untouched));
    EXPECT_FALSE(ConvertMjpeg(jpeg, jpegSize / 3, 16, 8, untouched)) << "a truncated frame";
    const std::uint8_t garbage[] = {1, 2, 3, 4, 5};
    EXPECT_FALSE(ConvertMjpeg(garbage, sizeof garbage, 16, 8, untouched));
    EXPECT_TRUE(untouched.Empty());
    tjFree(jpeg);
    tjDestroy(encoder);
}

}  // namespace
}  // namespace platform
