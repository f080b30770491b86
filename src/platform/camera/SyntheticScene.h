#pragma once

#include "platform/camera/PixelBuffer.h"

namespace platform {

// The picture the synthetic camera films: a sky-to-floor gradient, colour bars along the bottom,
// a bouncing ball and a sliding block, a face that drifts, looks around and blinks, and a ticker
// that crosses the top once a second. The same time and facing always give the same picture, at
// any size: positions are fractions of the frame's height.
class SyntheticScene {
public:
    static void Render(double time, bool frontFacing, PixelBuffer& frame);
};

}  // namespace platform
