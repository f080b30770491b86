/*
 * Tests the camera controller that shows a video-capture feed on a preview image: which device it
 * picks, how it fits and turns the picture, how it switches, and what it does without permission
 * or devices. Each test installs its devices first, then makes a controller, then runs frames
 * until the feed is live, because the texture exists before it has its real size. Results are read
 * from the preview, the devices' running state and the log. The last test drives the same
 * controller through the camera object that can run on it.
 */
#include <optional>

#include "CameraScene.h"
#include "camera/WebCamDeviceController.h"
#include "engine/Debug.h"

namespace cameratest {
namespace {

using engine::Rect;

// The fallback camera over the platform's video-capture feed.
class WebCamDeviceControllerTest : public CameraScene {
protected:
    // The configure step runs last, so a test can override the defaults set here, autoStart
    // included. It is tested first because calling an empty std::function throws.
    WebCamDeviceController* MakeController(const std::function<void(WebCamDeviceController&)>& configure = {}) {
        controller = MakeCamera<WebCamDeviceController>([&](WebCamDeviceController& webCam) {
            webCam.autoStart = true;
            webCam.imageDisplayHandler = display;
            if (configure) configure(webCam);
        });
        return controller;
    }
    // The texture is unset until the controller starts and stays below the minimum width until the
    // feed delivers, so both are checked, the pointer first.
    bool RunUntilLive() {
        return RunUntil([&] {
            return controller->activeCameraTexture &&
                   controller->activeCameraTexture->width() >= WebCamDeviceController::kMinimumLiveWidth;
        });
    }
    // Rounding removes float noise and the remainder folds a full turn back: 359.9996 rounds to
    // 360 and becomes 0.
    int Angle() const { return static_cast<int>(std::lround(preview->transform()->localEulerAngles().z)) % 360; }

    WebCamDeviceController* controller = nullptr;
};

TEST_F(WebCamDeviceControllerTest, PlaysTheWantedFacingElseTheOther) {
    struct Case {
        const char* name;
        std::vector<platform::SyntheticCameraConfig::Device> devices;
        bool useFront;
        const char* playing;
        const char* found;
    };
    // The first two cases ask for a facing that is not there and must get the other; the last two
    // have the same devices and differ only in the wish.
    const Case cases[] = {
        {"only a back camera", {Device("Back", false, false, false)}, true, "Back", "hasFrontCamera: False | hasBackCamera: True"},
        {"only a front camera", {Device("Front", true, false, false)}, false, "Front", "hasFrontCamera: True | hasBackCamera: False"},
        {"both, front wanted", {Device("Back", false, false, false), Device("Front", true, false, false)}, true, "Front",
         "hasFrontCamera: True | hasBackCamera: True"},
        {"both, back wanted", {Device("Back", false, false, false), Device("Front", true, false, false)}, false, "Back",
         "hasFrontCamera: True | hasBackCamera: True"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InstallCameras(c.devices);
        // Capturing starts before the controller is made, so its start-up messages are included.
        engine::LogCapture log;
        MakeController([&](WebCamDeviceController& webCam) { webCam.useFrontCamera = c.useFront; });
        ASSERT_TRUE(RunUntilLive());
        EXPECT_TRUE(controller->IsPlaying);
        EXPECT_EQ(controller->activeCameraDevice.name, c.playing);
        EXPECT_EQ(preview->texture(), controller->activeCameraTexture->Texture().Get());
        EXPECT_TRUE(log.Contains(c.found));
        EXPECT_TRUE(log.Contains(std::string(c.playing) + ": Play"));
        // Exactly the chosen camera may run; a device that was tried or left running would show
        // here.
        for (const auto& camera : platform::CameraService::Current().CreateDeviceQuery()->Cameras())
            EXPECT_EQ(camera->IsRunning(), camera->Name() == c.playing) << camera->Name();
        // Removed so that the next case's controller does not meet one still holding the old
        // devices.
        engine::Object::DestroyImmediate(controller->gameObject());
    }
}

TEST_F(WebCamDeviceControllerTest, TheFeedIsFittedTurnedAndMirroredAsItReportsOnceAfterEachStartOrSwitch) {
    auto rear = Device("Back", false, false, false);
    auto front = Device("Front", true, false, false);
    // A quarter turn of 90 is undone by 360 - 90 = 270. The vertical mirroring is undone by a
    // uvRect that starts at 1 and has height -1, so the picture is read from top to bottom.
    front.spec.feedRotationAngle = 90;
    front.spec.feedVerticallyMirrored = true;
    InstallCameras({rear, front});
    MakeController([](WebCamDeviceController& webCam) { webCam.useFrontCamera = true; });
    ASSERT_TRUE(RunUntilLive());
    // One more frame gives the controller its turn to apply the feed's angle and mirroring.
    host.RunFrames(1);
    EXPECT_EQ(preview->uvRect(), (Rect{0, 1, 1, -1}));
    EXPECT_EQ(Angle(), 270) << "turned back by the feed's quarter turn";
    EXPECT_EQ(preview->rectTransform()->sizeDelta().y, 1920) << "fitted to the feed's size";

    // Left empty so that a callback that never runs can be told from one that gives a wrong label.
    std::optional<std::string> facing;
    controller->SwitchCamera([&](const std::string& label) { facing = label; });
    EXPECT_EQ(facing, "Rear") << "at once, before the feed delivers";
    // The new texture is not live yet, so the wait below is truly for the rear feed and not for
    // the front one's old size.
    EXPECT_LT(controller->activeCameraTexture->width(), WebCamDeviceController::kMinimumLiveWidth);
    EXPECT_FALSE(Camera(1)->IsRunning());
    ASSERT_TRUE(RunUntilLive());
    host.RunFrames(1);
    // The rear feed is neither turned nor mirrored, so both settings from the front camera must
    // have been taken back.
    EXPECT_EQ(preview->uvRect(), (Rect{0, 0, 1, 1}));
    EXPECT_EQ(Angle(), 0);

    // Without the periodic correction a change to the preview stays.
    preview->uvRect({0, 0, 0.5f, 0.5f});
    // Longer than the one-second correction interval, so a periodic correction would have shown.
    host.RunFor(1.5f);
    EXPECT_EQ(preview->uvRect(), (Rect{0, 0, 0.5f, 0.5f}));
}

TEST_F(WebCamDeviceControllerTest, ThePeriodicCorrectionComesAtMostOncePerInterval) {
    MakeController([](WebCamDeviceController& webCam) { webCam.correctAspectRatioOnUpdate = true; });
    ASSERT_TRUE(RunUntilLive());
    host.RunFrames(1);
    const Rect disturbed{0, 0, 0.5f, 0.5f};
    for (float correctionAt : {1.0f, 2.0f}) {
        preview->uvRect(disturbed);
        // The time to run is worked out from the engine clock, whatever getting live has used up.
        // For the second round, from about 1.05 s, it runs about 0.9 s to 1.95 s, where the
        // disturbance must remain, and then 0.1 s past the correction at 2 s.
        host.RunFor(correctionAt - 0.05f - engine::Time::time());
        EXPECT_EQ(preview->uvRect(), disturbed) << correctionAt;
        host.RunFor(0.1f);
        EXPECT_EQ(preview->uvRect(), (Rect{0, 0, 1, 1})) << correctionAt;
    }
}

TEST_F(WebCamDeviceControllerTest, OneCameraSwitchesToItselfAndRefusalOrNoDeviceLeavesItIdle) {
    InstallCameras({Device("Only", false, false, false)});
    MakeController();
    ASSERT_TRUE(RunUntilLive());
    std::optional<std::string> facing;
    controller->SwitchCamera([&](const std::string& label) { facing = label; });
    EXPECT_EQ(facing, "Rear");
    EXPECT_TRUE(Camera(0)->IsRunning());
    engine::Object::DestroyImmediate(controller->gameObject());

    // The earlier permission state is cleared before the denial is set, so the new controller
    // meets a refusal.
    platform::PermissionPolicy::Instance().Reset();
    platform::PermissionPolicy::Instance().UserAnswer(platform::PermissionKind::Camera, platform::PermissionStatus::Denied);
    MakeController();
    // There is no event to wait for when nothing should happen, so a fixed time is run instead.
    host.RunFor(0.5f);
    EXPECT_FALSE(controller->IsPlaying);
    EXPECT_FALSE(controller->activeCameraTexture);
    EXPECT_FALSE(Camera(0)->IsRunning());
    engine::Object::DestroyImmediate(controller->gameObject());

    // Without this reset the denial would still hold and the missing devices would never be
    // reached.
    platform::PermissionPolicy::Instance().Reset();
    InstallMadeCameras([] { return std::vector<std::shared_ptr<platform::MediaDevice>>{}; });
    engine::LogCapture log;
    MakeController();
    host.RunFor(0.5f);
    EXPECT_TRUE(log.Contains("No devices cameras found"));
    EXPECT_FALSE(controller->activeCameraTexture);
}

TEST_F(WebCamDeviceControllerTest, TheCameraObjectSwitchesThroughTheFallbackWhenItRunsOnIt) {
    // With autoStart off, the feed can only go live because the camera object starts it.
    MakeController([](WebCamDeviceController& webCam) { webCam.autoStart = false; });
    CamportWrapper* camera = nullptr;
    {
        // The camera type and controller are set inside the build scope, so that they are in place
        // when it closes.
        engine::BuildScope build;
        camera = engine::New<engine::GameObject>("Camera")->AddComponent<CamportWrapper>();
        camera->cameraType = CamportWrapper::CameraType::WebCamFeed;
        camera->webCamDeviceController = controller;
        camera->camportRequestPermission = false;
    }
    ASSERT_TRUE(RunUntilLive());
    EXPECT_TRUE(controller->enabled());
    // Set by hand as if a switch were under way, so that the false below shows a change and not
    // the starting value.
    camera->cameraSwitching = true;
    std::optional<std::string> facing;
    camera->SwitchCamera([&](const std::string& label) { facing = label; });
    EXPECT_EQ(facing, "Front");
    EXPECT_FALSE(camera->cameraSwitching) << "finished by the fallback's answer";
}

}  // namespace
}  // namespace cameratest
