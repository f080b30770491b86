/*
 * Forwards a camera request to the screen's handler when there is one, otherwise to the camera
 * service; the callback is moved into just one of them.
 */
#include "app/lobby/HandlerCameraPermissionAsker.h"

#include "media/CommonPermissionHandler.h"
#include "platform/camera/CameraService.h"

void HandlerCameraPermissionAsker::RequestCameraPermission(bool showTipsDialog, std::function<void(bool)> onResult) {
    if (CommonPermissionHandler* handler = CommonPermissionHandler::Instance()) {
        handler->RequestCameraPermission(showTipsDialog, std::move(onResult));
        return;
    }
    platform::CameraService::Current().RequestPermission(std::move(onResult));
}
