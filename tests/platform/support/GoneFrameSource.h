#pragma once

#include <vector>

#include "platform/camera/CameraFrameSource.h"

namespace platform::testing {

// The pictures of a camera that was listed but is gone when it is started, like a webcam unplugged
// between the query and the start: it offers sizes and never opens.
class GoneFrameSource : public CameraFrameSource {
public:
    std::vector<Resolution> Resolutions() const override { return {{640, 480}, {1280, 720}}; }
    bool Open(Resolution, int, double) override { return false; }
    void Close() override {}
    bool ReadFrame(double, PixelBuffer&) override { return false; }
};

}  // namespace platform::testing
