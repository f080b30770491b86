/*
 * Runs a coroutine inside the engine's frame loop that asks for permission, starts the first
 * camera and takes a photo, awaiting each answer in turn. The synthetic camera service and the
 * permission policy are process-wide, so the fixture sets both before a test and clears them
 * afterwards. One test follows the whole path, the other a refusal that must end the routine
 * early.
 */
#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/host/TestHost.h"
#include "platform/camera/CameraService.h"
#include "platform/camera/SyntheticCamera.h"
#include "platform/permissions/PermissionPolicy.h"

namespace platform {
namespace {

// Opens the camera the way the camera's device layer does: permission, start, then a photo.
class CameraUser : public engine::Behaviour {
public:
    bool granted = false;
    engine::Ref<engine::Texture2D> preview, photo;
    bool finished = false;

    engine::Routine Open() {
        auto permission = CameraService::Current().RequestPermission();
        co_await permission;
        granted = permission->Result();
        // A refusal also sets the finished flag, so a test can tell a routine that ended from one
        // still waiting, while both textures stay empty.
        if (!granted) {
            finished = true;
            co_return;
        }
        auto camera = CameraService::Current().CreateDeviceQuery()->Cameras().at(0);
        auto started = camera->StartRunning();
        co_await started;
        preview = started->Result();
        auto captured = camera->CapturePhoto();
        co_await captured;
        photo = captured->Result();
        finished = true;
    }
};

class CameraRoutineTest : public ::testing::Test {
protected:
    void SetUp() override {
        PermissionPolicy::Instance().Reset();
        CameraService::Install(SyntheticCamera::CreateService({}));
    }
    void TearDown() override {
        CameraService::Install(nullptr);
        PermissionPolicy::Instance().Reset();
    }
    // Being a fixture member, the host exists before SetUp and outlives TearDown, so the service
    // is removed while the host is still there.
    engine::TestHost host;
};

TEST_F(CameraRoutineTest, ARoutineAwaitsPermissionStartAndPhoto) {
    auto* user = engine::New<engine::GameObject>("camera")->AddComponent<CameraUser>();
    user->StartRoutine(user->Open());
    host.RunFor(1.0f);
    ASSERT_TRUE(user->finished);
    EXPECT_TRUE(user->granted);
    ASSERT_TRUE(user->preview);
    ASSERT_TRUE(user->photo);
    EXPECT_NE(user->photo, user->preview);
    EXPECT_EQ(user->photo->width(), 3264) << "the rear camera's photos are at its largest size";
}

TEST_F(CameraRoutineTest, ARefusedPermissionEndsTheRoutineWithoutACamera) {
    // The answer has to be in place before the routine starts, since asking for permission is its
    // first step.
    PermissionPolicy::Instance().UserAnswer(PermissionKind::Camera, PermissionStatus::Denied);
    auto* user = engine::New<engine::GameObject>("camera")->AddComponent<CameraUser>();
    user->StartRoutine(user->Open());
    host.RunFor(0.5f);
    EXPECT_TRUE(user->finished);
    EXPECT_FALSE(user->granted);
    EXPECT_FALSE(user->preview);
    EXPECT_FALSE(CameraService::Current().CreateDeviceQuery()->Cameras().at(0)->IsRunning());
}

}  // namespace
}  // namespace platform
