/*
 * Tests a video texture that finds its camera by name in the installed service and shows that
 * camera's preview. The fixture installs a synthetic service and moves its time by hand, so a test
 * decides when the first frame arrives. Until then the texture reports a fixed idle size, which
 * callers can use to tell that no picture is there yet.
 */
#include <gtest/gtest.h>

#include "engine/Debug.h"
#include "engine/Object.h"
#include "platform/camera/CameraService.h"
#include "platform/camera/SyntheticCamera.h"
#include "platform/camera/VideoCaptureTexture.h"

namespace platform {
namespace {

class VideoCaptureTextureTest : public ::testing::Test {
protected:
    void SetUp() override {
        SyntheticCameraConfig config;
        config.latency = 0.1;
        CameraService::Install(SyntheticCamera::CreateService(config));
    }
    void TearDown() override {
        CameraService::Install(nullptr);
        engine::Object::ProcessDestroyQueue();
    }
    void Run(double seconds) {
        // Time carries on from call to call. The latency is 0.1 seconds, so a run of 0.2 is enough
        // for a started feed to get its first frame.
        for (double end = now + seconds; now < end;) CameraService::Current().Update(now += 1.0 / 60);
    }
    double now = 0;
};

TEST_F(VideoCaptureTextureTest, ListsTheServicesCamerasWithTheirFacing) {
    auto devices = VideoCaptureTexture::Devices();
    ASSERT_EQ(devices.size(), 2u);
    EXPECT_EQ(devices[0].name, "Synthetic Rear Camera");
    EXPECT_FALSE(devices[0].isFrontFacing);
    EXPECT_TRUE(devices[1].isFrontFacing);
}

TEST_F(VideoCaptureTextureTest, ReportsTheIdleSizeUntilFramesArriveThenTheFeedsSize) {
    VideoCaptureTexture feed("Synthetic Front Camera", 640, 480, 30);
    EXPECT_EQ(feed.width(), VideoCaptureTexture::kIdleSize);
    feed.Play();
    EXPECT_TRUE(feed.IsPlaying());
    EXPECT_EQ(feed.width(), VideoCaptureTexture::kIdleSize) << "nothing delivered yet";
    Run(0.2);
    EXPECT_EQ(feed.width(), 640);
    EXPECT_EQ(feed.height(), 480);
    EXPECT_EQ(feed.GetPixels32().size(), 640u * 480u);
    EXPECT_EQ(feed.videoRotationAngle(), 0);
    EXPECT_FALSE(feed.videoVerticallyMirrored());

    feed.Stop();
    EXPECT_FALSE(feed.IsPlaying());
    feed.Play();
    // The camera delivered frames before the stop, but their size must not show through after a
    // restart, or a caller would take the old picture for a new one.
    EXPECT_EQ(feed.width(), VideoCaptureTexture::kIdleSize) << "a restarted feed waits for its frames again";
}

TEST_F(VideoCaptureTextureTest, ReportsTheTurnAndMirrorItsCameraGivesItsFeed) {
    SyntheticCameraConfig config;
    config.devices = SyntheticCamera::StandardDevices();
    // Device 1 is the front camera. The rear one keeps its defaults, which shows that the turn and
    // mirror are taken per device.
    config.devices[1].spec.feedRotationAngle = 270;
    config.devices[1].spec.feedVerticallyMirrored = true;
    CameraService::Install(SyntheticCamera::CreateService(config));
    VideoCaptureTexture rear("Synthetic Rear Camera", 640, 480, 30), front("Synthetic Front Camera", 640, 480, 30);
    // Neither feed has been played, so the turn and mirror are known before any frame arrives.
    EXPECT_EQ(rear.videoRotationAngle(), 0);
    EXPECT_FALSE(rear.videoVerticallyMirrored());
    EXPECT_EQ(front.videoRotationAngle(), 270);
    EXPECT_TRUE(front.videoVerticallyMirrored());
}

TEST_F(VideoCaptureTextureTest, AnUnknownDeviceNeverPlays) {
    engine::LogCapture log;
    VideoCaptureTexture feed("No Such Camera", 640, 480, 30);
    // Playing without a matching camera is harmless to the caller: a warning is logged, no texture
    // appears and the idle size stays.
    feed.Play();
    Run(0.2);
    EXPECT_FALSE(feed.IsPlaying());
    EXPECT_FALSE(feed.Texture());
    EXPECT_EQ(feed.width(), VideoCaptureTexture::kIdleSize);
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "[VideoCaptureTexture] No camera named 'No Such Camera'"));
}

}  // namespace
}  // namespace platform
