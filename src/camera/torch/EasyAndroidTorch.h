#pragma once

#include <memory>
#include <string>

#include "platform/share/LegacyCamera.h"

// The torch through the old camera API's parameters: the default camera is opened when the object
// is made (when the platform has any video-capture device) and held until Release. Without an open
// camera every call does nothing.
class EasyAndroidTorch {
public:
    std::unique_ptr<platform::LegacyCamera> aCamera;

    EasyAndroidTorch();

    void Open();
    // "torch" lights it (and starts the preview that keeps it lit), anything else stops the preview.
    void SetFlashMode(const std::string& mode);
    void SwitchTorch(bool enable);
    // Puts the torch out and lets the camera go.
    void Release();
};
