/*
 * Checks three torch helpers against made cameras, by the torch state of the device and by the
 * ordered log of legacy camera calls. One helper keeps its camera open between toggles, one opens
 * it for switching on and releases it for switching off, and one acts through a service on a
 * camera that is already streaming. The call log is static, so it is cleared before each test and
 * again wherever a test starts a second expectation. Swapping in an empty device list covers the
 * case of no camera.
 */
#include "CameraScene.h"
#include "camera/torch/AndroidCameraUtility.h"
#include "camera/torch/DrovTorchController.h"
#include "camera/torch/EasyCameraUtility.h"
#include "camera/torch/EasyTorchIOS.h"
#include "engine/Debug.h"
#include "platform/camera/VideoCaptureTexture.h"
#include "platform/share/LegacyCamera.h"

namespace cameratest {
namespace {

using Calls = std::vector<std::string>;

class TorchHelpersTest : public CameraScene {
protected:
    void SetUp() override {
        CameraScene::SetUp();
        platform::LegacyCamera::ClearCalls();
    }
    // Each helper gets an object of its own, so destroying helper->gameObject() ends just that
    // helper.
    template <class Helper>
    Helper* Make() {
        return engine::New<engine::GameObject>("Torch")->AddComponent<Helper>();
    }
};

TEST_F(TorchHelpersTest, TheHeldCameraTogglesItsTorchAndPutsItOutWhenDestroyed) {
    auto* helper = Make<EasyCameraUtility>();
    helper->ToggleTorch();
    EXPECT_TRUE(Camera(0)->TorchEnabled());
    helper->ToggleTorch();
    EXPECT_FALSE(Camera(0)->TorchEnabled()) << "twice leaves it off";
    // The third toggle leaves the torch lit, so that destroying the helper has something to put
    // out.
    helper->ToggleTorch();
    engine::Object::DestroyImmediate(helper->gameObject());
    EXPECT_FALSE(Camera(0)->TorchEnabled());
    // A single "open 0" and a single "release" show the camera being held across the toggles.
    // Destroying logs the off and stopPreview pair twice before the release.
    EXPECT_EQ(platform::LegacyCamera::Calls(),
              (Calls{"open 0", "setFlashMode torch", "startPreview", "setFlashMode off", "stopPreview", "setFlashMode torch",
                     "startPreview", "setFlashMode off", "stopPreview", "setFlashMode off", "stopPreview", "release"}));

    // Without any video-capture device no camera is opened and every call does nothing.
    InstallMadeCameras([] { return std::vector<std::shared_ptr<platform::MediaDevice>>{}; });
    platform::LegacyCamera::ClearCalls();
    EasyAndroidTorch torch;
    torch.SwitchTorch(true);
    torch.Release();
    EXPECT_TRUE(platform::LegacyCamera::Calls().empty());
    // These two return nothing to check; the test only needs them to come back without a device.
    EasyTorchIOS::SetTorchMode(true);
    EasyTorchIOS::SetTorchModeAVC(true);
}

TEST_F(TorchHelpersTest, TheFlashlightHoldsCameraZeroOnlyWhileItIsOn) {
    auto* light = Make<AndroidCameraUtility>();
    light->TurnOffFlashLight();
    EXPECT_TRUE(platform::LegacyCamera::Calls().empty()) << "already off";
    light->TurnOnFlashLight();
    // The repeated call must leave no trace: the log below still has one "open 0". Switching off
    // is just stopPreview and release, with no flash mode change.
    light->TurnOnFlashLight();
    EXPECT_TRUE(light->_isFlashLightOn);
    EXPECT_TRUE(Camera(0)->TorchEnabled());
    light->TurnOffFlashLight();
    EXPECT_FALSE(Camera(0)->TorchEnabled());
    EXPECT_FALSE(light->_isFlashLightOn);
    EXPECT_EQ(platform::LegacyCamera::Calls(),
              (Calls{"open 0", "setFlashMode torch", "startPreview", "stopPreview", "release"}));

    light->TurnOnFlashLight();
    engine::Object::DestroyImmediate(light->gameObject());
    EXPECT_FALSE(Camera(0)->TorchEnabled()) << "put out when destroyed";

    InstallMadeCameras([] { return std::vector<std::shared_ptr<platform::MediaDevice>>{}; });
    engine::LogCapture log;
    // Made after the devices are gone. The failure shows as a logged error and a flag that stays
    // false.
    auto* without = Make<AndroidCameraUtility>();
    without->TurnOnFlashLight();
    EXPECT_FALSE(without->_isFlashLightOn);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "[CameraParametersAndroid] Camera not available"));
}

TEST_F(TorchHelpersTest, TheTorchToggleSwitchesTheStreamingCamerasTorch) {
    auto* toggle = Make<DrovTorchController>();
    ASSERT_TRUE(toggle->webCamService);
    EXPECT_FALSE(toggle->webCamService->IsCameraRunning());
    engine::LogCapture log;
    // The stored state flips even though no camera runs, so it is on now, off after the second
    // toggle and on again after the third, the first one that can light the torch.
    toggle->ToggleTorchMode();
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "[WebCamService] No camera is running"));
    EXPECT_FALSE(Camera(0)->TorchEnabled());

    // The feed is never handed to the toggle; its service finds the running camera by itself.
    platform::VideoCaptureTexture feed("Synthetic Rear Camera", 640, 480, 30);
    feed.Play();
    EXPECT_TRUE(toggle->webCamService->IsCameraRunning());
    toggle->ToggleTorchMode();
    EXPECT_FALSE(toggle->_TorchEnabled) << "the first toggle turned it on while nothing ran";
    EXPECT_FALSE(Camera(0)->TorchEnabled());
    toggle->ToggleTorchMode();
    EXPECT_TRUE(Camera(0)->TorchEnabled());
}

}  // namespace
}  // namespace cameratest
