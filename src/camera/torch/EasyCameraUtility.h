#pragma once

#include <memory>

#include "camera/torch/EasyAndroidTorch.h"
#include "engine/core/Behaviour.h"

// A torch toggle for a button of a screen's data that holds the camera from its creation until it
// is destroyed, when the torch goes out.
class EasyCameraUtility : public engine::Behaviour {
public:
    std::unique_ptr<EasyAndroidTorch> easyAndroidTorch;
    bool _isTorchOn = false;

    void SwitchTorch(bool enable);
    void ToggleTorch();

protected:
    void Awake() override;
    void OnDestroy() override;
};
