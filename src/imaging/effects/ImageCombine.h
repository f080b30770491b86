#pragma once

#include "engine/Vector.h"
#include "engine/graphics/Texture2D.h"

namespace Rastel {

// Lays one texture over a copy of another. Every refusal (no base, no overlay, alpha 0 or less,
// nothing left after clipping) returns the base itself; neither input is changed.
class ImageCombine {
public:
    // position is the overlay's lower-left corner in base pixels. drawInRect first moves the
    // overlay inside the base; otherwise the parts outside are cut off. An overlay larger than the
    // base is cut to the base either way.
    static engine::Ref<engine::Texture2D> Combine(engine::Texture2D* baseTexture, engine::Texture2D* addTexture,
                                                  engine::Vector2 position, float addAlpha = 1.0f,
                                                  bool drawInRect = true);
    // Places the overlay at a fraction of the room the base leaves (0, 0 the lower-left corner,
    // 1, 1 the upper-right), moved by offsets in overlay sizes (-1 to 1), cut at the base's edges.
    static engine::Ref<engine::Texture2D> CombineAnchored(engine::Texture2D* baseTexture,
                                                          engine::Texture2D* addTexture,
                                                          float percentPositionX = 0.5f,
                                                          float percentPositionY = 0.5f, float addAlpha = 1.0f,
                                                          float addTextureWidthOffset = 0.0f,
                                                          float addTextureHeightOffset = 0.0f);
};

}  // namespace Rastel
