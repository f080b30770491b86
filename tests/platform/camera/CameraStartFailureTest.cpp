/*
 * Gives a camera a frame source that cannot open and checks both ways of starting it, by callback
 * and by awaitable. The failure is logged at once, yet the answer waits for the next service
 * update.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/Debug.h"
#include "engine/Object.h"
#include "platform/camera/CameraService.h"
#include "platform/support/GoneFrameSource.h"

namespace platform {
namespace {

TEST(CameraStartFailureTest, ACameraThatCannotOpenAnswersItsStartWithNoTextureOnTheNextUpdate) {
    CameraService service("gone", [] {
        return std::vector<std::shared_ptr<MediaDevice>>{std::make_shared<CameraDevice>(
            CameraDeviceSpec{"Gone Webcam"}, std::make_unique<testing::GoneFrameSource>())};
    });
    auto camera = service.CreateDeviceQuery()->Cameras().at(0);
    engine::LogCapture log;

    // Separates no answer yet from an answer without a texture: the first is an empty optional,
    // the second a set one holding an empty reference.
    std::optional<engine::Ref<engine::Texture2D>> answer;
    camera->StartRunning([&](engine::Ref<engine::Texture2D> preview) { answer = preview; });
    auto awaited = camera->StartRunning();
    EXPECT_FALSE(answer) << "never inside the call that asked";
    EXPECT_FALSE(awaited->isDone());
    EXPECT_FALSE(camera->IsRunning());
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "[CameraDevice] Gone Webcam could not start"));

    service.Update(0.02);
    ASSERT_TRUE(answer);
    EXPECT_FALSE(*answer);
    ASSERT_TRUE(awaited->isDone());
    EXPECT_FALSE(awaited->Result());

    // Cleared so that a repeated callback would show up.
    answer.reset();
    service.Update(0.04);
    EXPECT_FALSE(answer) << "answered once";
}

}  // namespace
}  // namespace platform
