/*
 * Forwards torch calls to an EasyAndroidTorch made in Awake, with _isTorchOn remembering the
 * toggle's state. Before Awake there is no torch object and SwitchTorch does nothing.
 */
#include "camera/torch/EasyCameraUtility.h"

void EasyCameraUtility::Awake() { easyAndroidTorch = std::make_unique<EasyAndroidTorch>(); }

void EasyCameraUtility::OnDestroy() {
    if (!easyAndroidTorch) return;
    easyAndroidTorch->SwitchTorch(false);
    easyAndroidTorch->Release();
}

void EasyCameraUtility::SwitchTorch(bool enable) {
    if (easyAndroidTorch) easyAndroidTorch->SwitchTorch(enable);
}

void EasyCameraUtility::ToggleTorch() {
    _isTorchOn = !_isTorchOn;
    SwitchTorch(_isTorchOn);
}
