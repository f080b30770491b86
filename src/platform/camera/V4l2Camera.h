#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/camera/CameraTypes.h"

namespace platform {

class CameraService;

// Webcams through libv4l2. Every video capture node that offers YUYV or MJPEG frames becomes a
// camera (rear-facing, no flash or torch) with the frame sizes it lists.
class V4l2Camera {
public:
    struct Node {
        std::filesystem::path path;
        std::string name;
        std::uint32_t pixelFormat = 0;  // V4L2_PIX_FMT_YUYV or V4L2_PIX_FMT_MJPEG
        std::vector<Resolution> resolutions;
    };

    // The capture nodes among /dev/video* (or the one node named); nodes that are no capture
    // device, or cannot be opened, are skipped with a log line.
    static std::vector<Node> Enumerate(const std::filesystem::path& folder = "/dev");
    static std::optional<Node> Probe(const std::filesystem::path& node);

    // A service over the nodes of `folder`, or over the single node `onlyNode` when given.
    static std::unique_ptr<CameraService> CreateService(std::optional<std::filesystem::path> onlyNode = std::nullopt);
};

}  // namespace platform
