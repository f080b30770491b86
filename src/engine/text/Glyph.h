#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// One rasterised glyph at one pixel size: an alpha coverage bitmap, rows bottom first like every
// engine picture, placed relative to the pen position on the baseline.
struct Glyph {
    float advance = 0;     // pen movement in pixels
    int left = 0;          // bitmap's left edge from the pen position
    int bottom = 0;        // bitmap's bottom row from the baseline (negative below it)
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> coverage;  // width * height, row 0 at the bottom
    bool found = false;    // false when no face of the font has the character
};

// Vertical metrics of a font at one pixel size.
struct FontMetrics {
    float ascent = 0;      // above the baseline
    float descent = 0;     // below the baseline, positive
    float lineHeight = 0;  // baseline to baseline
};

}  // namespace engine
