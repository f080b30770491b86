/*
 * Writes small solid-colour pictures into a temporary folder and plays them back as a camera, with
 * time passed to the service by hand. Solid colours let one pixel identify the picture on show, so
 * order, looping and exposure can be checked cheaply. Files that can't be decoded are left out of
 * the replay, and a folder with none left gives a service without devices.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "engine/Debug.h"
#include "engine/Object.h"
#include "engine/codec/PictureCodec.h"
#include "platform/camera/CameraService.h"
#include "platform/camera/ReplayCamera.h"
#include "platform/support/TempFolder.h"

namespace platform {
namespace {

using platform::testing::TempFolder;

void WriteSolid(const std::filesystem::path& path, int width, int height, engine::Color32 colour) {
    std::vector<engine::Color32> pixels(static_cast<std::size_t>(width) * height, colour);
    ASSERT_TRUE(engine::PictureCodec::SavePng(path, engine::PictureView::Of(pixels, width, height)));
}

class ReplayCameraTest : public ::testing::Test {
protected:
    void TearDown() override {
        // The service goes first, so that anything its end queues for destruction is processed
        // before the next test.
        service.reset();
        engine::Object::ProcessDestroyQueue();
    }

    TempFolder folder;
    std::unique_ptr<CameraService> service;
};

TEST_F(ReplayCameraTest, PlaysThePicturesInNameOrderAtTheFrameRateAndLoops) {
    const engine::Color32 red{250, 0, 0, 255}, green{0, 250, 0, 255}, blue{0, 0, 250, 255};
    WriteSolid(folder.Path() / "frame-1.png", 64, 48, red);
    WriteSolid(folder.Path() / "frame-2.png", 64, 48, green);
    WriteSolid(folder.Path() / "frame-3.png", 32, 32, blue);  // another size: scaled to the first
    std::ofstream(folder.Path() / "notes.txt") << "not a picture";
    // Its name sorts before the good pictures, so a decoder failure on the very first file must
    // neither stop the replay nor decide the camera's size.
    std::ofstream(folder.Path() / "frame-0-broken.png") << "not a PNG either";

    engine::LogCapture log;
    service = ReplayCamera::CreateService(folder.Path());
    auto cameras = service->CreateDeviceQuery()->Cameras();
    ASSERT_EQ(cameras.size(), 1u);
    auto& camera = *cameras[0];
    EXPECT_EQ(camera.Resolutions(), (std::vector<Resolution>{{64, 48}}));
    EXPECT_TRUE(log.Contains("[ReplayCamera] Replaying 3 pictures"));

    camera.FrameRate(10);
    engine::Ref<engine::Texture2D> preview;
    camera.StartRunning([&](engine::Ref<engine::Texture2D> texture) { preview = texture; });
    std::vector<engine::Color32> seen;
    // At 10 frames per second a picture lasts 0.1 seconds and is looked at about twice. The times
    // up to 0.5 cover six pictures, which is two rounds of three; the colour is recorded just when
    // it changes.
    for (double now = 0; now < 0.55; now += 0.05) {
        service->Update(now);
        if (preview && (seen.empty() || !(seen.back() == preview->GetPixels32()[0]))) seen.push_back(preview->GetPixels32()[0]);
    }
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->width(), 64);
    EXPECT_EQ(preview->height(), 48);
    EXPECT_EQ(seen, (std::vector<engine::Color32>{red, green, blue, red, green, blue}));
}

TEST_F(ReplayCameraTest, OnePictureIsAStillCameraAndNothingDecodableIsNoCamera) {
    WriteSolid(folder.Path() / "still.png", 20, 10, {10, 20, 30, 255});
    service = ReplayCamera::CreateService(folder.Path() / "still.png");
    auto cameras = service->CreateDeviceQuery()->Cameras();
    ASSERT_EQ(cameras.size(), 1u);
    int starts = 0;
    cameras[0]->StartRunning([&](engine::Ref<engine::Texture2D>) { ++starts; });
    // Ten updates over 0.9 seconds must not call the start callback again or count a second frame.
    for (int i = 0; i < 10; ++i) service->Update(i * 0.1);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(cameras[0]->FramesDelivered(), 1) << "a still needs no re-upload";

    // Starting the running still camera again answers with its picture; a darker exposure shows
    // without a new frame.
    auto preview = cameras[0]->PreviewTexture();
    engine::Ref<engine::Texture2D> again;
    cameras[0]->StartRunning([&](engine::Ref<engine::Texture2D> texture) { again = texture; });
    cameras[0]->ExposureBias(1);
    service->Update(1.1);
    EXPECT_EQ(again, preview);
    // One stop up doubles each colour channel, so 10, 20, 30 becomes 20, 40, 60, while alpha stays
    // 255.
    EXPECT_EQ(preview->GetPixels32()[0], (engine::Color32{20, 40, 60, 255}));

    engine::LogCapture log;
    TempFolder empty;
    auto none = ReplayCamera::CreateService(empty.Path());
    EXPECT_TRUE(none->CreateDeviceQuery()->Devices().empty());
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "[ReplayCamera] No PNG, JPEG or GIF picture to replay"));
}

}  // namespace
}  // namespace platform
