#pragma once

#include "app/lobby/CameraPermissionAsker.h"

// Asks for the camera through the screen's permission handler, with its tips dialog and, after a
// refusal, its settings dialog. A screen without a handler asks the platform's policy directly.
class HandlerCameraPermissionAsker : public CameraPermissionAsker {
public:
    void RequestCameraPermission(bool showTipsDialog, std::function<void(bool granted)> onResult) override;
};
