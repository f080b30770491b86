/*
 * Passes both forms of watermark drawing on to ImageCombine, one with a pixel position and one
 * with fractions of the free room.
 */
#include "imaging/effects/WatermarkUtil.h"

// The result can be targetTexture itself, when there is nothing to draw, so a caller must compare
// the two before destroying the target.
engine::Ref<engine::Texture2D> WatermarkUtil::DrawWatermark(engine::Texture2D* targetTexture,
                                                            engine::Texture2D* watermarkTexture,
                                                            engine::Vector2 position, float watermarkAlpha,
                                                            bool drawInRect) {
    return Rastel::ImageCombine::Combine(targetTexture, watermarkTexture, position, watermarkAlpha, drawInRect);
}

// Has no drawInRect choice: CombineAnchored uses the clip mode, so offsets can push part of the
// watermark over the edge, where it is cut off.
engine::Ref<engine::Texture2D> WatermarkUtil::DrawWatermark(engine::Texture2D* targetTexture,
                                                            engine::Texture2D* watermarkTexture,
                                                            float percentPositionX, float percentPositionY,
                                                            float watermarkAlpha, float watermarkWidthOffset,
                                                            float watermarkHeightOffset) {
    return Rastel::ImageCombine::CombineAnchored(targetTexture, watermarkTexture, percentPositionX, percentPositionY,
                                                 watermarkAlpha, watermarkWidthOffset, watermarkHeightOffset);
}
