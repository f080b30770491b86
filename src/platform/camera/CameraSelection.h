#pragma once

#include <memory>
#include <string_view>

namespace platform {

class CameraService;

// The camera chosen on the command line: "synthetic", "v4l2", "v4l2:/dev/videoN" or "replay:PATH".
class CameraSelection {
public:
    static constexpr const char* kUsage = "synthetic|v4l2[:/dev/videoN]|replay:PATH";

    // The service for the option, or none (with a logged error) for an unknown one.
    static std::unique_ptr<CameraService> FromOption(std::string_view option);
};

}  // namespace platform
