#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "platform/share/LegacyCamera.h"

// A flashlight for a button of a screen's data: camera 0 of the old camera API is opened when the
// light goes on and let go when it goes off. A camera that cannot be opened is logged and the
// light stays off.
class AndroidCameraUtility : public engine::Behaviour {
public:
    bool _isFlashLightOn = false;
    std::unique_ptr<platform::LegacyCamera> camera1;

    void TurnOnFlashLight();
    void TurnOffFlashLight();

protected:
    void OnDestroy() override;
};
