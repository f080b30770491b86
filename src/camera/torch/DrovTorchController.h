#pragma once

#include <memory>

#include "camera/torch/WebCamService.h"
#include "engine/core/Behaviour.h"

// A torch toggle for a button of a screen's data, through the web camera's torch.
class DrovTorchController : public engine::Behaviour {
public:
    std::shared_ptr<WebCamService> webCamService;
    bool _TorchEnabled = false;

    void ToggleTorchMode();

protected:
    void Awake() override;
};
