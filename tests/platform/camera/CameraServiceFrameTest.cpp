/*
 * Installs a synthetic camera service in a running engine and checks that permission and camera
 * start are answered by engine frames alone. Time comes from a manual clock moved by a sixtieth of
 * a second per frame, so the outcome doesn't depend on the machine's speed.
 */
#include <gtest/gtest.h>

#include "engine/Object.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "platform/camera/CameraService.h"
#include "platform/camera/SyntheticCamera.h"
#include "platform/permissions/PermissionPolicy.h"

namespace platform {
namespace {

// The installed service runs with the engine's frames: no test calls Update by hand here.
TEST(CameraServiceFrameTest, TheInstalledServiceAnswersThroughTheEnginesFrames) {
    engine::ManualClock clock;
    engine::Engine::Initialize(clock);
    PermissionPolicy::Instance().Reset();
    SyntheticCameraConfig config;
    config.latency = 0.2;
    CameraService::Install(SyntheticCamera::CreateService(config));

    auto runFrames = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            clock.Advance(1.0 / 60);
            engine::Engine::RunFrame();
        }
    };

    bool granted = false;
    engine::Ref<engine::Texture2D> preview;
    CameraService::Current().RequestPermission([&](bool answer) {
        granted = answer;
        auto cameras = CameraService::Current().CreateDeviceQuery()->Cameras();
        // Starting from inside the permission answer shows that a callback may call back into the
        // service.
        cameras.at(1)->StartRunning([&](engine::Ref<engine::Texture2D> texture) { preview = texture; });
    });
    runFrames(1);
    EXPECT_TRUE(granted);
    EXPECT_FALSE(preview);
    // Twenty frames are about 0.33 seconds, comfortably past the latency of 0.2.
    runFrames(20);
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->width(), 1280);

    CameraService::Install(nullptr);
    // The reference still exists but tests as empty, because removing the service destroyed the
    // texture it pointed to.
    EXPECT_FALSE(preview) << "the service's textures go with it";
    engine::Engine::Shutdown();
    PermissionPolicy::Instance().Reset();
}

}  // namespace
}  // namespace platform
