#pragma once

#include <vector>

#include "platform/camera/CameraTypes.h"
#include "platform/camera/PixelBuffer.h"

namespace platform {

// Where a camera device's pictures come from: the synthetic scene, a V4L2 webcam or a replayed
// folder. Called on the main thread only; a source with its own capture thread hands frames over
// inside ReadFrame.
class CameraFrameSource {
public:
    virtual ~CameraFrameSource() = default;

    // The frame sizes the source offers, smallest first.
    virtual std::vector<Resolution> Resolutions() const = 0;
    // Starts delivering frames of this size (one of Resolutions()); false when the device fails.
    virtual bool Open(Resolution size, int frameRate, double now) = 0;
    virtual void Close() = 0;
    // Writes the newest frame into `frame` (already sized to the opened size) when one arrived since
    // the last call.
    virtual bool ReadFrame(double now, PixelBuffer& frame) = 0;
    // Draws a still at the size `still` already has; false for sources that only have their last
    // frame, which is then scaled instead.
    virtual bool RenderStill(double now, PixelBuffer& still) { return false; }
};

}  // namespace platform
