#pragma once

#include <functional>
#include <memory>

// How a screen asks for the camera permission before it opens a camera screen. The lobby holds
// one; the default asks the platform's permission policy directly, and the app's permission
// handler (with its tips and settings dialogs) takes its place once installed. Answers arrive on
// the main thread, on a later frame.
class CameraPermissionAsker {
public:
    virtual ~CameraPermissionAsker() = default;
    virtual void RequestCameraPermission(bool showTipsDialog, std::function<void(bool granted)> onResult) = 0;

    // The asker new lobbies take.
    static std::shared_ptr<CameraPermissionAsker> Current();
    // An empty pointer restores the platform policy's asker.
    static void Use(std::shared_ptr<CameraPermissionAsker> asker);
};
