/*
 * Holds the asker shared by the screens and supplies a default that goes to the camera service.
 */
#include "app/lobby/CameraPermissionAsker.h"

#include "platform/camera/CameraService.h"

namespace {

// Straight to the platform: granted or limited access counts as granted.
class PolicyCameraPermissionAsker : public CameraPermissionAsker {
public:
    void RequestCameraPermission(bool, std::function<void(bool)> onResult) override {
        platform::CameraService::Current().RequestPermission(std::move(onResult));
    }
};

// A function-local static is built on first use, so it does not depend on the initialisation order
// of other globals.
std::shared_ptr<CameraPermissionAsker>& Installed() {
    static std::shared_ptr<CameraPermissionAsker> asker;
    return asker;
}

}  // namespace

std::shared_ptr<CameraPermissionAsker> CameraPermissionAsker::Current() {
    // Also runs after Use was given an empty pointer.
    if (!Installed()) Installed() = std::make_shared<PolicyCameraPermissionAsker>();
    return Installed();
}

void CameraPermissionAsker::Use(std::shared_ptr<CameraPermissionAsker> asker) { Installed() = std::move(asker); }
