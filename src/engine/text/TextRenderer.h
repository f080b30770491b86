#pragma once

#include "engine/Color.h"
#include "engine/Rect.h"
#include "engine/Vector.h"
#include "engine/text/TextLayout.h"

namespace engine {

// Maps layout coordinates (pixels from the text rectangle's lower-left corner, y up) to target
// pixels: target = origin + x * xAxis + y * yAxis. Turned or scaled texts give other axes.
struct TextPlacement {
    Vector2 origin;
    Vector2 xAxis{1, 0};
    Vector2 yAxis{0, 1};
};

// Draws laid-out texts into caller-owned RGBA pictures.
class TextRenderer {
public:
    // Blends the layout's glyphs over target (width x height pixels, rows bottom first, straight
    // alpha like every texture) with the rasteriser's premultiplied source-over, touching only
    // pixels inside clip. alpha multiplies every glyph's
    // colour alpha (canvas-group fading). Without turn or scale the coverage is copied pixel for
    // pixel; otherwise it is sampled bilinearly.
    static void Draw(const TextLayout& layout, Color32* target, int width, int height, const TextPlacement& placement,
                     RectInt clip, float alpha = 1.0f);
};

}  // namespace engine
