#pragma once

#include "engine/Vector.h"
#include "engine/graphics/RenderTexture.h"
#include "engine/graphics/Texture2D.h"

namespace Rastel {

// Centre crops to a width:height ratio. The region starts at ((w - cw) / 2, (h - ch) / 2) from the
// lower-left corner. A ratio with a part of 0 or less keeps the whole picture.
class ImageCrop {
public:
    static engine::Ref<engine::Texture2D> CropTexture2D(engine::Texture2D* originTexture, engine::Vector2 targetRatioV2);
    // Both render-texture forms leave the source as the active target, as callers reading on expect.
    static engine::Ref<engine::RenderTexture> CropRenderTexture(engine::RenderTexture* originTexture,
                                                                engine::Vector2 targetRatioV2);
    static engine::Ref<engine::Texture2D> CropRenderTextureToTexture2D(engine::RenderTexture* originTexture,
                                                                       engine::Vector2 targetRatioV2);
    static void _GetSizeByRatio(int& originWidth, int& originHeight, engine::Vector2 targetRatioV2);
};

}  // namespace Rastel
