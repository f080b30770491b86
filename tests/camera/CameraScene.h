#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "../foundation/TempDataFolder.h"
#include "camera/CamportWrapper.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Time.h"
#include "engine/host/TestHost.h"
#include "engine/input/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "foundation/CSVManager.h"
#include "foundation/DebugManager.h"
#include "platform/camera/CameraService.h"
#include "platform/camera/SyntheticCamera.h"
#include "platform/permissions/PermissionPolicy.h"
#include "ui/DImageDisplayHandler.h"

namespace cameratest {

// A still picture as a camera's feed: a grey field (level `grey`) with a white square over the
// middle third, delivered once at the one size it offers. Its zoom crops into the square and its
// exposure scales the grey, so both show in the preview's pixels.
class StillFrameSource : public platform::CameraFrameSource {
public:
    static constexpr int kSize = 300;
    explicit StillFrameSource(std::uint8_t grey = 64) : m_Grey(grey) {}

    std::vector<platform::Resolution> Resolutions() const override { return {{kSize, kSize}}; }
    bool Open(platform::Resolution, int, double) override { return m_Fresh = true; }
    void Close() override {}
    bool ReadFrame(double, platform::PixelBuffer& frame) override {
        if (!m_Fresh) return false;
        m_Fresh = false;
        for (int y = 0; y < frame.height; ++y)
            for (int x = 0; x < frame.width; ++x) {
                const bool square = x >= kSize / 3 && x < 2 * kSize / 3 && y >= kSize / 3 && y < 2 * kSize / 3;
                frame.At(x, y) = square ? engine::Color32{255, 255, 255, 255} : engine::Color32{m_Grey, m_Grey, m_Grey, 255};
            }
        return true;
    }

private:
    std::uint8_t m_Grey;
    bool m_Fresh = false;
};

// The camera screen's camera object on a canvas of its own: the preview raw image, its display
// handler (fitting into the screen, never clearing the service's texture) and the wrapper; the
// synthetic camera with its standard pair unless a test installs other devices; a data folder,
// labels and permissions of a fresh install; developer-log lines in the engine log.
class CameraScene : public TempDataFolderTest {
protected:
    void SetUp() override {
        TempDataFolderTest::SetUp();
        platform::PermissionPolicy::Instance().Reset();
        engine::Screen::SetResolution(1080, 1920);
        DebugManager::EnabledDebugConsole = true;
        InstallCameras({});
        CSVManager* configuration = CSVManager::Instance();
        configuration->FirstInstall = false;
        configuration->FirstLoginAfterUpdate = false;
        DrovCamportBase::previewTexture = {};
    }
    void TearDown() override {
        platform::CameraService::Install(nullptr);
        DrovCamportBase::previewTexture = {};
        DebugManager::EnabledDebugConsole = false;
        engine::Screen::Reset();
        platform::PermissionPolicy::Instance().Reset();
        TempDataFolderTest::TearDown();
    }

    // Empty devices: the synthetic camera's rear and front pair.
    void InstallCameras(std::vector<platform::SyntheticCameraConfig::Device> devices) {
        platform::SyntheticCameraConfig config;
        config.devices = std::move(devices);
        config.latency = kLatency;
        platform::CameraService::Install(platform::SyntheticCamera::CreateService(config));
    }
    // Cameras of any kind, made by the test.
    void InstallMadeCameras(std::function<std::vector<std::shared_ptr<platform::MediaDevice>>()> make) {
        platform::CameraService::Install(std::make_unique<platform::CameraService>("test", std::move(make)));
    }

    // The camera object, its fields set by `configure` before it wakes, as a screen's data would.
    template <class Camera = CamportWrapper>
    Camera* MakeCamera(const std::function<void(Camera&)>& configure = {}) {
        engine::BuildScope build;
        auto canvasObject = engine::New<engine::GameObject>("CameraCanvas", std::make_unique<engine::RectTransform>());
        // Drawn only where a test looks at the screen: drawing a camera's pictures every frame is slow.
        if (drawn) canvasObject->AddComponent<engine::Canvas>();
        auto previewObject = engine::New<engine::GameObject>("CameraPreview", std::make_unique<engine::RectTransform>());
        previewObject->transform()->SetParent(canvasObject->transform(), false);
        preview = previewObject->AddComponent<engine::RawImage>();
        display = previewObject->AddComponent<DImageDisplayHandler>();
        display->m_AutoClearTexture = false;
        display->m_BoundingTarget = DImageDisplayHandler::BoundingTarget::Screen;
        display->m_BoundingType = DImageDisplayHandler::BoundingType::FillAll;
        Camera* camera = previewObject->AddComponent<Camera>();
        camera->rawImage = preview;
        if constexpr (std::is_same_v<Camera, CamportWrapper>) camera->imageDisplayHandler = display;
        if (configure) configure(*camera);
        return camera;
    }

    // Runs frames until done holds; false when the seconds ran out first.
    bool RunUntil(const std::function<bool()>& done, float seconds = 3) {
        const float end = engine::Time::time() + seconds;
        while (!done()) {
            if (engine::Time::time() > end) return false;
            host.RunFrames(1);
        }
        return true;
    }

    std::shared_ptr<platform::CameraDevice> Camera(int index) {
        return platform::CameraService::Current().CreateDeviceQuery()->Cameras().at(static_cast<std::size_t>(index));
    }

    static constexpr double kLatency = 0.1;
    bool drawn = false;
    engine::TestHost host;
    engine::Ref<engine::RawImage> preview;
    engine::Ref<DImageDisplayHandler> display;
};

inline platform::SyntheticCameraConfig::Device Device(const char* name, bool front, bool flash, bool torch,
                                                       platform::FloatRange zoom = {1, 8},
                                                       platform::FloatRange exposure = {-2, 2}) {
    platform::SyntheticCameraConfig::Device device;
    device.spec = {name, front, flash, torch, zoom, exposure, {60, 45}};
    // Small, so that zoomed frames are cheap to crop.
    device.resolutions = {{320, 240}, {640, 480}};
    return device;
}

}  // namespace cameratest
