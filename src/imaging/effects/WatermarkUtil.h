/*
 * Declares two overloads for drawing a watermark, told apart by their third argument: a Vector2
 * position or a float fraction.
 */
#pragma once

#include "imaging/effects/ImageCombine.h"

// Watermarks are overlays: these forward to Rastel::ImageCombine.
class WatermarkUtil {
public:
    static engine::Ref<engine::Texture2D> DrawWatermark(engine::Texture2D* targetTexture,
                                                        engine::Texture2D* watermarkTexture, engine::Vector2 position,
                                                        float watermarkAlpha = 1.0f, bool drawInRect = true);
    // A call with just the two textures picks this overload, since the other one has no default
    // for its position. The watermark then lands in the centre at full alpha.
    static engine::Ref<engine::Texture2D> DrawWatermark(engine::Texture2D* targetTexture,
                                                        engine::Texture2D* watermarkTexture,
                                                        float percentPositionX = 0.5f, float percentPositionY = 0.5f,
                                                        float watermarkAlpha = 1.0f, float watermarkWidthOffset = 0.0f,
                                                        float watermarkHeightOffset = 0.0f);
};
