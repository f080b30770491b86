/*
 * Makes a scaled copy of a picture and then turns it, either through a render target that is read
 * back or by the CPU resample. Both routes finish in TurnReleasing, so size applies to the picture
 * before the turn.
 */
#include "imaging/texture/ImageResizeAndRotate.h"

#include "imaging/texture/ImageResize.h"
#include "imaging/texture/ImageRotate.h"
#include "imaging/texture/SizeRules.h"
#include "imaging/texture/TextureConverter.h"
#include "imaging/texture/TextureKinds.h"

namespace Rastel {
namespace {

// Takes over the scaled picture: None hands back that same texture, while a turn builds a second
// one and releases the first. Null passes through, so a refused resize reaches the caller as null.
engine::Ref<engine::Texture2D> TurnReleasing(engine::Ref<engine::Texture2D> unturned, Enum::Rotation rotation) {
    if (!unturned || rotation == Enum::Rotation::None) return unturned;
    engine::Ref<engine::Texture2D> turned = ImageRotate::RotateImage(unturned.Get(), rotation);
    TextureKinds::Release(unturned.Get());
    return turned;
}

}  // namespace

engine::Ref<engine::Texture2D> ImageResizeAndRotate::ResizeAndRotate_GraphicsBlit(engine::Texture* originTexture,
                                                                                  int size, Enum::Rotation rotation) {
    if (!originTexture) return nullptr;
    engine::Ref<engine::RenderTexture> target = TextureConverter::Texture2DToRenderTexture(originTexture, size);
    engine::Ref<engine::Texture2D> copy = TextureConverter::RenderTextureToTexture2D(target.Get());
    TextureKinds::Release(target.Get());
    return TurnReleasing(copy, rotation);
}

engine::Ref<engine::Texture2D> ImageResizeAndRotate::ResizeAndRotate(engine::Texture2D* originTexture, int size,
                                                                     Enum::Rotation rotation) {
    if (!originTexture) return nullptr;
    // 400x200 with size 100 becomes 100x50, and a quarter turn then makes it 50x100.
    const PictureSize target = SizeRules::LongestSide(originTexture->width(), originTexture->height(), size);
    return TurnReleasing(ImageResize::Resampled32(originTexture, target.width, target.height), rotation);
}

}  // namespace Rastel
