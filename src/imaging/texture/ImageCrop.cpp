/*
 * Cuts the centred part of a given aspect ratio out of a texture or render texture. SizeRules
 * decides the size, RegionOf centres it, and the crop functions copy that region into a new
 * texture. The render texture forms build on each other: the pixels are read back into a
 * Texture2D, which CropRenderTexture then converts into a new render texture. A null source gives
 * null.
 */
#include "imaging/texture/ImageCrop.h"

#include <algorithm>

#include "imaging/texture/SizeRules.h"
#include "imaging/texture/TextureConverter.h"
#include "imaging/texture/TextureKinds.h"

namespace Rastel {
namespace {

struct CropRegion {
    int x, y, width, height;
};

// Halves the pixels left over on each axis to centre the crop: 1080 columns out of 1920 start at
// (1920 - 1080) / 2 = 420. Integer division drops the odd pixel, so 100 out of 103 start at 1,
// leaving one column before the crop and two after it.
CropRegion RegionOf(const engine::Texture* texture, engine::Vector2 ratio) {
    const PictureSize crop = SizeRules::CropToRatio(texture->width(), texture->height(), ratio);
    return {(texture->width() - crop.width) / 2, (texture->height() - crop.height) / 2, crop.width, crop.height};
}

}  // namespace

// Both sizes are read as the original and overwritten with the cropped size, so a caller that
// still needs the original must keep a copy.
void ImageCrop::_GetSizeByRatio(int& originWidth, int& originHeight, engine::Vector2 targetRatioV2) {
    const PictureSize crop = SizeRules::CropToRatio(originWidth, originHeight, targetRatioV2);
    originWidth = crop.width;
    originHeight = crop.height;
}

engine::Ref<engine::Texture2D> ImageCrop::CropTexture2D(engine::Texture2D* originTexture,
                                                        engine::Vector2 targetRatioV2) {
    if (!originTexture) return nullptr;
    const CropRegion region = RegionOf(originTexture, targetRatioV2);
    engine::Ref<engine::Texture2D> result = TextureKinds::Crop(region.width, region.height);
    // Without pixels on both sides there is nothing to copy row by row; the new texture is
    // returned at the cropped size, with no Apply.
    if (!result->HasPixels() || !originTexture->HasPixels()) return result;
    // 8-bit colours survive the trip through float colours unchanged, so rows are copied as they are.
    for (int row = 0; row < region.height; ++row) {
        auto source = originTexture->Row(region.y + row).subspan(static_cast<std::size_t>(region.x),
                                                                 static_cast<std::size_t>(region.width));
        std::copy(source.begin(), source.end(), result->Row(row).begin());
    }
    result->Apply();
    return result;
}

engine::Ref<engine::Texture2D> ImageCrop::CropRenderTextureToTexture2D(engine::RenderTexture* originTexture,
                                                                       engine::Vector2 targetRatioV2) {
    if (!originTexture) return nullptr;
    const CropRegion region = RegionOf(originTexture, targetRatioV2);
    engine::Ref<engine::Texture2D> result = TextureKinds::Crop(region.width, region.height);
    // ReadPixels is given no source, so the render texture has to be made active first.
    engine::RenderTexture::active(originTexture);
    result->ReadPixels(engine::Rect(static_cast<float>(region.x), static_cast<float>(region.y),
                                    static_cast<float>(region.width), static_cast<float>(region.height)),
                       0, 0);
    result->Apply();
    return result;
}

engine::Ref<engine::RenderTexture> ImageCrop::CropRenderTexture(engine::RenderTexture* originTexture,
                                                                engine::Vector2 targetRatioV2) {
    if (!originTexture) return nullptr;
    engine::Ref<engine::Texture2D> crop = CropRenderTextureToTexture2D(originTexture, targetRatioV2);
    engine::Ref<engine::RenderTexture> result = TextureConverter::Texture2DToRenderTexture(crop.Get(), 0);
    // The read-back texture is only a step on the way, and is released once the render texture has
    // been made from it.
    TextureKinds::Release(crop.Get());
    return result;
}

}  // namespace Rastel
