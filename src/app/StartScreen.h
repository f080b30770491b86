#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/ui/RawImage.h"

namespace platform {
class CameraDevice;
}

// The screen `lumora` opens with until the lobby and the camera screen take its place: the live
// preview of the first camera, full screen, under the product name. It asks for the camera
// permission first, as every camera screen does.
class StartScreen : public engine::Behaviour {
public:
    static constexpr const char* kSceneName = "Start";
    // Registers the scene under kSceneName.
    static void Register();

    // The preview, once the camera delivered its first frame.
    engine::RawImage* preview() const { return m_Preview.Get(); }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OpenCamera();

    engine::Ref<engine::RawImage> m_Preview;
    std::shared_ptr<platform::CameraDevice> m_Camera;
};
