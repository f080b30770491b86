#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/camera/ReplayFrameSource.h"

// Lets the replay camera play GIF files: their composed frames at their own delays.
struct GifCameraReplay {
    // Installs Decode as the replay camera's GIF decoder; called once at start-up, before the
    // cameras are listed.
    static void Install();
    // Every frame of the file as a picture (bottom row first) with its delay; empty when the file
    // does not decode.
    static std::vector<platform::ReplayPicture> Decode(std::span<const std::uint8_t> bytes);
};
