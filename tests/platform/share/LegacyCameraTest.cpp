/*
 * Drives LegacyCamera against a synthetic camera service and checks two results: the torch state
 * of the device behind it, and the log of calls it records. The installed service and the call log
 * are both shared by the whole process, so the fixture sets up a new service and an empty log
 * before each test.
 */
#include <gtest/gtest.h>

#include "engine/Object.h"
#include "platform/camera/CameraService.h"
#include "platform/camera/SyntheticCamera.h"
#include "platform/share/LegacyCamera.h"

namespace platform {
namespace {

class LegacyCameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        CameraService::Install(SyntheticCamera::CreateService({}));
        LegacyCamera::ClearCalls();
    }
    void TearDown() override {
        CameraService::Install(nullptr);
        // No host runs frames in these tests, so objects waiting for destruction are flushed by
        // hand once the service is gone.
        engine::Object::ProcessDestroyQueue();
    }
    // Makes a new query on each call; at() throws if the service lists no camera.
    std::shared_ptr<CameraDevice> Rear() { return CameraService::Current().CreateDeviceQuery()->Cameras().at(0); }
};

TEST_F(LegacyCameraTest, TheTorchBurnsWhileThePreviewRunsInTorchMode) {
    auto camera = LegacyCamera::Open(0);
    ASSERT_TRUE(camera);
    camera->SetParameters({"torch"});
    EXPECT_FALSE(Rear()->TorchEnabled()) << "not before the preview starts";
    camera->StartPreview();
    EXPECT_TRUE(Rear()->TorchEnabled());
    // The mode goes off before the preview stops, so the check below does not tell which of the
    // two calls put the light out.
    camera->SetParameters({"off"});
    camera->StopPreview();
    EXPECT_FALSE(Rear()->TorchEnabled());

    camera->SetParameters({"torch"});
    camera->StartPreview();
    camera->Release();
    EXPECT_FALSE(Rear()->TorchEnabled()) << "released cameras leave the torch off";
    camera->StartPreview();  // after release: nothing
    // The list ends at "release": the StartPreview after it leaves no entry.
    EXPECT_EQ(LegacyCamera::Calls(),
              (std::vector<std::string>{"open 0", "setFlashMode torch", "startPreview", "setFlashMode off", "stopPreview",
                                        "setFlashMode torch", "startPreview", "release"}));
}

TEST_F(LegacyCameraTest, AMissingCameraDoesNotOpen) {
    // Cameras 0 and 1 exist in this service, so 2 is the first index past the end.
    EXPECT_FALSE(LegacyCamera::Open(2));
    EXPECT_FALSE(LegacyCamera::Open(-1));
    CameraService::Install(SyntheticCamera::CreateService({}));
    // The front camera opens but has no torch: the mode is kept, the light stays off.
    auto front = LegacyCamera::Open(1);
    ASSERT_TRUE(front);
    front->SetParameters({"torch"});
    front->StartPreview();
    EXPECT_EQ(front->GetParameters().flashMode, "torch");
    EXPECT_FALSE(CameraService::Current().CreateDeviceQuery()->Cameras().at(1)->TorchEnabled());
}

}  // namespace
}  // namespace platform
