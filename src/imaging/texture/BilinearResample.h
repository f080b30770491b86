#pragma once

#include "engine/graphics/TextureTypes.h"

namespace Rastel {

// The toolbox's CPU bilinear resample. Destination pixel (x, y) reads the source at
// (x * (w - 1) / W, y * (h - 1) / H): the last source row and column only enter through
// interpolation. This mapping is what the app's resized pictures have always looked like, so it is
// kept instead of the engine sampler's pixel-centre mapping. Rows are spread over the engine's
// thread pool. A source of one pixel in a direction repeats that pixel.
class BilinearResample {
public:
    // Each interpolation rounds toward zero to 8 bits, as the 32-bit resize always has.
    static void Colors32(const engine::TextureView& source, const engine::PixelRows& destination);
    // Interpolates in float colours and rounds once when writing.
    static void Colors(const engine::TextureView& source, const engine::PixelRows& destination);
};

}  // namespace Rastel
