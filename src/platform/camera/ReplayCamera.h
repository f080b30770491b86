#pragma once

#include <filesystem>
#include <memory>

namespace platform {

class CameraService;

// A camera that plays back a folder of PNG, JPEG or GIF pictures (or one file): for demos, and for
// tests that need known frames. GIFs play at their own frame times once the GIF engine has
// installed its decoder (ReplayFrameSource::gifDecoder). It faces the rear and has no flash or torch.
class ReplayCamera {
public:
    // No camera at all when nothing in `path` decodes.
    static std::unique_ptr<CameraService> CreateService(std::filesystem::path path);
};

}  // namespace platform
