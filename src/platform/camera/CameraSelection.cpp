/*
 * Turns the camera option into a service by matching exact words first and then prefixes whose
 * remainder is passed on as a path. Matching is case-sensitive, and callers must handle a null
 * result.
 */
#include "platform/camera/CameraSelection.h"

#include <string>

#include "engine/Debug.h"
#include "platform/camera/CameraService.h"
#include "platform/camera/ReplayCamera.h"
#include "platform/camera/SyntheticCamera.h"
#include "platform/camera/V4l2Camera.h"

namespace platform {

std::unique_ptr<CameraService> CameraSelection::FromOption(std::string_view option) {
    if (option == "synthetic") return SyntheticCamera::CreateService({});
    if (option == "v4l2") return V4l2Camera::CreateService();
    constexpr std::string_view v4l2 = "v4l2:", replay = "replay:";
    // The size test sends a bare "v4l2:" to the error below instead of opening an empty path;
    // "v4l2:/dev/video2" passes on "/dev/video2".
    if (option.substr(0, v4l2.size()) == v4l2 && option.size() > v4l2.size())
        return V4l2Camera::CreateService(std::filesystem::path(std::string(option.substr(v4l2.size()))));
    if (option.substr(0, replay.size()) == replay && option.size() > replay.size())
        return ReplayCamera::CreateService(std::filesystem::path(std::string(option.substr(replay.size()))));
    engine::Debug::LogError("[CameraSelection] Unknown camera '" + std::string(option) + "'; use " + kUsage);
    return nullptr;
}

}  // namespace platform
