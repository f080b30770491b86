#pragma once

#include "engine/Color.h"
#include "engine/graphics/Texture2D.h"

namespace Rastel {

// Two-colour gradients: color1 at the left (or bottom) edge, color2 at the right (or top) edge.
class ImageGradient {
public:
    enum class SetPixelMode { Replace = 0, Combine = 1 };

    // Fills the texture in place and returns it. Combine adds the gradient colour c to each pixel p
    // as c + p * ((1 - c.a) * p.a), in all four channels. A gradient of one step has color1.
    static engine::Texture2D* FillGradient(engine::Texture2D* targetTexture, engine::Color color1,
                                           engine::Color color2, bool isHorizontal,
                                           SetPixelMode setPixelMode = SetPixelMode::Replace);
    static engine::Ref<engine::Texture2D> CreateGradient(int width, int height, engine::Color color1,
                                                         engine::Color color2, bool isHorizontal);
};

}  // namespace Rastel
