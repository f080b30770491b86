/*
 * Flips a flag on each toggle and passes it to the service made in Awake.
 */
#include "camera/torch/DrovTorchController.h"

void DrovTorchController::Awake() { webCamService = std::make_shared<WebCamService>(); }

void DrovTorchController::ToggleTorchMode() {
    _TorchEnabled = !_TorchEnabled;
    if (webCamService) webCamService->SetTorch(_TorchEnabled);
}
