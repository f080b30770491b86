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
    // How destination index i of D reaches its position in a source of S pixels. Both mean
    // i * (S - 1) / D; the float steps differ, and so do the pixels where a position is whole.
    enum class Step {
        // i * (1 / (D / (S - 1))): the toolbox's resizes.
        InverseStretch,
        // (i * (S - 1)) / D, exact at whole positions: the GIF engine's frame resize.
        SpanOverTarget,
    };

    // Each interpolation rounds toward zero to 8 bits, as the 32-bit resize always has.
    static void Colors32(const engine::TextureView& source, const engine::PixelRows& destination,
                         Step step = Step::InverseStretch);
    // Interpolates in float colours and rounds once when writing.
    static void Colors(const engine::TextureView& source, const engine::PixelRows& destination,
                       Step step = Step::InverseStretch);
};

}  // namespace Rastel
