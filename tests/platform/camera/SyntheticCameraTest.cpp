/*
 * Exercises the synthetic camera from the service down to its parts: devices and their settings,
 * previews, photos, permission, the frame source and the drawn scene. Tests pass the time to the
 * service themselves, so latency and frame timing can be checked to a fraction of a frame. The
 * scene depends on nothing but its arguments, so a test can draw the expected picture for a given
 * instant and compare it pixel by pixel with what the camera delivered.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/Object.h"

#include "engine/core/MainThread.h"
#include "platform/camera/CameraService.h"
#include "platform/camera/SyntheticCamera.h"
#include "platform/camera/SyntheticFrameSource.h"
#include "platform/camera/SyntheticScene.h"
#include "platform/permissions/PermissionPolicy.h"

namespace platform {
namespace {

class SyntheticCameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        PermissionPolicy::Instance().Reset();
        SyntheticCameraConfig config;
        config.latency = 0.25;
        service = SyntheticCamera::CreateService(config);
        query = service->CreateDeviceQuery();
        cameras = query->Cameras();
    }
    void TearDown() override {
        // Drop the service before running the queue, so textures queued by its end are gone before
        // the next test starts.
        service.reset();
        engine::Object::ProcessDestroyQueue();
        PermissionPolicy::Instance().Reset();
    }

    // Copies the texture's pixels into a buffer that can be read by coordinate; row 0 is the
    // bottom row.
    static PixelBuffer Read(const engine::Ref<engine::Texture2D>& texture) {
        PixelBuffer picture(texture->width(), texture->height());
        picture.pixels = texture->GetPixels32();
        return picture;
    }

    // Runs frames at 60 per second until `done` or a second has passed.
    template <class Done>
    void RunUntil(Done done) {
        // Running out of steps is silent, so callers check their condition again afterwards. The
        // time carries on from one call to the next and never goes back within a test.
        for (int i = 0; i < 60 && !done(); ++i) {
            now += 1.0 / 60;
            service->Update(now);
        }
    }

    std::unique_ptr<CameraService> service;
    std::shared_ptr<DeviceQuery> query;
    std::vector<std::shared_ptr<CameraDevice>> cameras;
    double now = 0;
};

TEST_F(SyntheticCameraTest, StandardDevicesAreARearCameraWithLightsAndAFrontCamera) {
    ASSERT_EQ(cameras.size(), 2u);
    EXPECT_FALSE(cameras[0]->IsFrontFacing());
    EXPECT_TRUE(cameras[0]->IsFlashSupported());
    EXPECT_TRUE(cameras[0]->IsTorchSupported());
    EXPECT_TRUE(cameras[1]->IsFrontFacing());
    EXPECT_FALSE(cameras[1]->IsTorchSupported());
    // With no camera started yet, the first device counts as the current one.
    EXPECT_EQ(query->CurrentDevice(), cameras[0]);
    EXPECT_EQ(service->CreateDeviceQuery()->Devices()[1], cameras[1]) << "the same devices in every query";
}

TEST_F(SyntheticCameraTest, StartsAfterItsLatencyWithAFrameOfTheChosenSize) {
    auto& rear = *cameras[0];
    rear.PreviewResolution({800, 600});
    engine::Ref<engine::Texture2D> preview;
    rear.StartRunning([&](engine::Ref<engine::Texture2D> texture) { preview = texture; });
    EXPECT_TRUE(rear.IsRunning());
    RunUntil([&] { return bool(preview); });
    ASSERT_TRUE(preview);
    // The start was asked at time 0, and 15 steps of a sixtieth make 0.25. Rounding can put that
    // sum just below or above the latency, hence the tiny tolerance here and the two frames of
    // slack above.
    EXPECT_GE(now, 0.25 - 1e-9);
    EXPECT_LT(now, 0.25 + 1.0 / 30);
    EXPECT_EQ(preview->width(), 800);
    EXPECT_EQ(preview->height(), 600);
    EXPECT_EQ(query->CurrentDevice(), cameras[0]);

    // The texture follows the scene frame by frame.
    auto first = preview->GetPixels32();
    // Waiting for a version change means a new upload has happened, so the comparison below
    // doesn't depend on how many updates one camera frame takes.
    std::uint64_t version = preview->Version();
    RunUntil([&] { return preview->Version() != version; });
    EXPECT_NE(preview->GetPixels32(), first);

    // Stopped and started again, even at another size: the same texture.
    rear.StopRunning();
    EXPECT_FALSE(rear.IsRunning());
    rear.PreviewResolution({640, 480});
    engine::Ref<engine::Texture2D> again;
    rear.StartRunning([&](engine::Ref<engine::Texture2D> texture) { again = texture; });
    RunUntil([&] { return bool(again); });
    EXPECT_EQ(again, preview);
    EXPECT_EQ(again->width(), 640);
}

TEST_F(SyntheticCameraTest, ACameraFirstQueriedLateCountsItsLatencyFromItsStart) {
    // The service has run for a while before anyone asked for its cameras, as when the camera
    // screen opens after the lobby.
    service = SyntheticCamera::CreateService({{}, 0.25});
    // 300 steps bring the clock to about 5 seconds. Had the latency been counted from time 0, it
    // would be long over and the preview would appear too early.
    for (int i = 0; i < 300; ++i) service->Update(now += 1.0 / 60);
    auto rear = service->CreateDeviceQuery()->Cameras().at(0);
    const double startedAt = now;
    engine::Ref<engine::Texture2D> preview;
    rear->StartRunning([&](engine::Ref<engine::Texture2D> texture) { preview = texture; });
    RunUntil([&] { return bool(preview); });
    ASSERT_TRUE(preview);
    EXPECT_GE(now - startedAt, 0.25 - 1e-9);
    EXPECT_LT(now - startedAt, 0.25 + 1.0 / 30);
}

TEST_F(SyntheticCameraTest, ResolutionsMatchTheNearestAndTheHugeRequestGetsTheLargest) {
    auto& rear = *cameras[0];
    // Width and height both weigh in the choice. For 4000x100, the size 3264x2448 is off by 736
    // and 2348, while 1920x1080 is off by 2080 and 980 and wins despite its smaller width.
    struct Case {
        Resolution asked, chosen;
    } cases[] = {{{1280, 720}, {1280, 720}},  {{1300, 700}, {1280, 720}},  {{9999, 9999}, {3264, 2448}},
                 {{1, 1}, {640, 480}},        {{1920, 1200}, {1920, 1080}}, {{4000, 100}, {1920, 1080}}};
    for (const Case& c : cases) {
        rear.PreviewResolution(c.asked);
        EXPECT_EQ(rear.PreviewResolution(), c.chosen) << c.asked.width << "x" << c.asked.height;
        rear.PhotoResolution(c.asked);
        EXPECT_EQ(rear.PhotoResolution(), c.chosen);
    }
}

TEST_F(SyntheticCameraTest, ZoomAndExposureStayInsideTheirRanges) {
    auto& rear = *cameras[0];
    EXPECT_EQ(rear.ZoomRange(), (FloatRange{1, 8}));
    EXPECT_EQ(rear.ExposureRange(), (FloatRange{-2, 2}));
    // Values outside a range are moved to its nearest end rather than refused: 20 becomes 8, 0.2
    // becomes 1, and a bias of -5 becomes -2.
    rear.ZoomRatio(20);
    EXPECT_FLOAT_EQ(rear.ZoomRatio(), 8);
    rear.ZoomRatio(0.2f);
    EXPECT_FLOAT_EQ(rear.ZoomRatio(), 1);
    rear.ExposureBias(-5);
    EXPECT_FLOAT_EQ(rear.ExposureBias(), -2);
}

TEST_F(SyntheticCameraTest, ZoomCropsTheCentreAndExposureScalesBrightness) {
    auto& rear = *cameras[0];
    rear.PreviewResolution({640, 480});
    // Each call sets zoom and exposure before starting, so the first frame already has them, and
    // stops the camera at the end so the next call begins with a fresh start. It returns the
    // delivered picture together with the unzoomed, unadjusted scene.
    auto frameWith = [&](float zoom, float bias) {
        rear.ZoomRatio(zoom);
        rear.ExposureBias(bias);
        engine::Ref<engine::Texture2D> preview;
        rear.StartRunning([&](engine::Ref<engine::Texture2D> texture) { preview = texture; });
        RunUntil([&] { return bool(preview); });
        rear.StopRunning();
        EXPECT_TRUE(preview);
        // Compared against the scene drawn directly at the same instant.
        PixelBuffer expected(640, 480);
        SyntheticScene::Render(now, false, expected);
        return std::make_pair(Read(preview), expected);
    };
    auto [plain, drawn] = frameWith(1, 0);
    EXPECT_EQ(plain.pixels, drawn.pixels);

    auto [zoomed, scene] = frameWith(2, 0);
    // The centre stays put; the bottom-left corner now shows what was a quarter of the way in.
    EXPECT_EQ(zoomed.At(320, 240), scene.At(320, 240));
    // Zoom 2 shows the middle 320x240 of a 640x480 frame. That area begins at (640 - 320) / 2 =
    // 160 and (480 - 240) / 2 = 120, so it fills the picture from scene pixel (160, 120) on.
    EXPECT_EQ(zoomed.At(0, 0).r, scene.At(160, 120).r);

    auto [darker, same] = frameWith(1, -1);
    EXPECT_NEAR(darker.At(10, 10).r, same.At(10, 10).r / 2.0, 1.0);  // a colour bar, one stop down
    // Exposure changes the colours and leaves the picture opaque.
    EXPECT_EQ(darker.At(10, 10).a, 255);
}

TEST_F(SyntheticCameraTest, CaptureHandsOverANewPictureAtThePhotoSizeAndNothingWhenStopped) {
    auto& front = *cameras[1];
    front.PhotoResolution({1920, 1080});
    // The flag is needed because an empty photo is a valid answer: without it, a refused capture
    // would look the same as one that was never answered.
    bool answered = false;
    engine::Ref<engine::Texture2D> photo;
    front.CapturePhoto([&](engine::Ref<engine::Texture2D> texture) { answered = true, photo = texture; });
    service->Update(now += 0.02);
    ASSERT_TRUE(answered);
    EXPECT_FALSE(photo) << "a stopped camera takes no photo";

    // Cleared again, or the wait below would end before its first step.
    answered = false;
    engine::Ref<engine::Texture2D> preview;
    front.StartRunning([&](engine::Ref<engine::Texture2D> texture) { preview = texture; });
    engine::Ref<engine::Texture2D> second;
    // Both photos are asked for while the camera is still within its latency, so the requests have
    // to wait for a frame. The start came at 0.02, which puts the first one at about 0.27.
    front.CapturePhoto([&](engine::Ref<engine::Texture2D> texture) { answered = true, photo = texture; });
    front.CapturePhoto([&](engine::Ref<engine::Texture2D> texture) { second = texture; });
    RunUntil([&] { return answered; });
    ASSERT_TRUE(photo);
    EXPECT_GT(now, 0.25) << "not before the first frame";
    EXPECT_EQ(photo->width(), 1920);
    EXPECT_EQ(photo->height(), 1080);
    EXPECT_NE(photo, preview);
    // Photos belong to whoever asked for them, so the test destroys both itself instead of leaving
    // them to the service.
    EXPECT_NE(photo, second) << "each caller owns its own photo";
    // The caller may destroy its photo; the preview lives on.
    engine::Object::DestroyImmediate(photo.Get());
    EXPECT_TRUE(preview);
    engine::Object::DestroyImmediate(second.Get());
}

TEST_F(SyntheticCameraTest, FlashTorchAndFocusAreRecordedOnlyWhereSupported) {
    auto& rear = *cameras[0];
    auto& front = *cameras[1];
    rear.SetFlashMode(FlashMode::Auto);
    rear.TorchEnabled(true);
    // The focus point is kept inside 0 to 1 on each axis: 0.25 stays as it is and 2.0 becomes 1.0.
    rear.FocusPoint({0.25f, 2.0f});
    EXPECT_EQ(rear.GetFlashMode(), FlashMode::Auto);
    EXPECT_TRUE(rear.TorchEnabled());
    EXPECT_EQ(rear.FocusPoint(), (engine::Vector2{0.25f, 1.0f}));
    // Setting a light the camera lacks is ignored without an error, and reading it back gives the
    // off state.
    front.SetFlashMode(FlashMode::On);
    front.TorchEnabled(true);
    EXPECT_EQ(front.GetFlashMode(), FlashMode::Off);
    EXPECT_FALSE(front.TorchEnabled());
}

TEST_F(SyntheticCameraTest, PermissionFollowsThePolicy) {
    std::optional<bool> granted;
    service->RequestPermission([&](bool answer) { granted = answer; });
    // The permission answer is posted to the main thread, so it takes running that queue and not a
    // service update.
    engine::MainThread::RunPosted();
    EXPECT_EQ(granted, true);

    PermissionPolicy::Instance().Reset();
    PermissionPolicy::Instance().UserAnswer(PermissionKind::Camera, PermissionStatus::Denied);
    granted.reset();
    service->RequestPermission([&](bool answer) { granted = answer; });
    // Tests whether any answer has come, not whether it was yes; a refusal would already fill the
    // optional.
    EXPECT_FALSE(granted);
    engine::MainThread::RunPosted();
    EXPECT_EQ(granted, false);
}

// Frames are drawn ahead on the source's own thread; each one handed over shows the scene at the
// time it was due, whenever it is read, and a restart at another size hands over that size.
TEST(SyntheticFrameSourceTest, EachFrameShowsTheSceneAtItsDueTime) {
    // The source offers two sizes and has a latency of 0.1 seconds, so a source opened at 1.0 has
    // its first frame due at 1.1.
    SyntheticFrameSource source({{160, 120}, {80, 60}}, false, 0.1);
    auto expectFrames = [&](int width, int height, double openedAt, std::initializer_list<double> readAt,
                            std::initializer_list<double> dueAt) {
        ASSERT_TRUE(source.Open({width, height}, 30, openedAt));
        PixelBuffer frame(width, height);
        EXPECT_FALSE(source.ReadFrame(openedAt + 0.05, frame)) << "before the latency";
        // Walks the due times in step with the read times, so both lists must have the same
        // length.
        auto due = dueAt.begin();
        for (double now : readAt) {
            ASSERT_TRUE(source.ReadFrame(now, frame)) << now;
            PixelBuffer expected(width, height);
            SyntheticScene::Render(*due++, false, expected);
            ASSERT_EQ(frame.width, width);
            EXPECT_EQ(frame.pixels, expected.pixels) << "read at " << now;
        }
        // The source is closed before the next call opens it again at another size.
        source.Close();
    };
    // On time, a little late (the next stays on its time), then very late (the next is due half
    // an interval after the late read).
    expectFrames(160, 120, 1.0, {1.1, 1.1 + 1.0 / 30 + 0.01, 1.1 + 2.0 / 30, 2.0, 2.0 + 0.5 / 30},
                 {1.1, 1.1 + 1.0 / 30, 1.1 + 2.0 / 30, 1.1 + 3.0 / 30, 2.0 + 0.5 / 30});
    // The read at 3.2 is about two frames late but gets the frame due at 3.133, the next in line;
    // nothing is skipped.
    expectFrames(80, 60, 3.0, {3.1, 3.2}, {3.1, 3.1 + 1.0 / 30});
}

TEST(SyntheticSceneTest, IsDeterministicAndMoves) {
    // The first two buffers share time and side, the third differs in time. Other tests here rely
    // on this repeatability when they draw their expected pictures.
    PixelBuffer a(160, 120), b(160, 120), c(160, 120);
    SyntheticScene::Render(1.5, false, a);
    SyntheticScene::Render(1.5, false, b);
    SyntheticScene::Render(2.0, false, c);
    EXPECT_EQ(a.pixels, b.pixels);
    EXPECT_NE(a.pixels, c.pixels);
    PixelBuffer front(160, 120);
    SyntheticScene::Render(1.5, true, front);
    EXPECT_NE(a.pixels, front.pixels);
    // Colour bars along the bottom: white at the left, black at the right.
    EXPECT_EQ(a.At(2, 2), (engine::Color32{235, 235, 235, 255}));
    // Column 157 lies three pixels from the right edge of the 160 wide picture, well inside the
    // last bar.
    EXPECT_EQ(a.At(157, 2), (engine::Color32{16, 16, 16, 255}));
}

}  // namespace
}  // namespace platform
