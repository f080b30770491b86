#pragma once

#include "engine/Vector.h"

namespace Rastel {

struct PictureSize {
    int width = 0;
    int height = 0;
    bool operator==(const PictureSize&) const = default;
};

// The size arithmetic of the toolbox, in 32-bit floats truncated toward zero as the app's pictures
// have always been sized; a double here would turn a 1000x1000 crop to 4:3 into 749 rows.
class SizeRules {
public:
    // The longest side becomes size, the other keeps the proportion. A side of 0 keeps the size.
    static PictureSize LongestSide(int width, int height, int size);
    // The largest size of the target's ratio that fits inside targetWidth x targetHeight.
    static PictureSize FitInside(int width, int height, int targetWidth, int targetHeight);
    // The centred crop of ratio.x : ratio.y; the size unchanged for a ratio part or side of 0 or less.
    static PictureSize CropToRatio(int width, int height, engine::Vector2 ratio);
};

}  // namespace Rastel
