/*
 * Builds the toolbox's textures with fixed formats and sampling, and frees them. The crop and
 * colour variants start from the read-back texture and then set their own sampling, so a change to
 * its format reaches them too.
 */
#include "imaging/texture/TextureKinds.h"

namespace Rastel {

engine::Ref<engine::Texture2D> TextureKinds::Plain(int width, int height) {
    return engine::New<engine::Texture2D>(width, height, engine::TextureFormat::RGBA32, true);
}

engine::Ref<engine::Texture2D> TextureKinds::ReadBack(int width, int height) {
    return engine::New<engine::Texture2D>(width, height, engine::TextureFormat::ARGB32, false);
}

engine::Ref<engine::Texture2D> TextureKinds::Crop(int width, int height) {
    engine::Ref<engine::Texture2D> texture = ReadBack(width, height);
    texture->wrapMode(engine::TextureWrapMode::Clamp);
    texture->filterMode(engine::FilterMode::Bilinear);
    texture->anisoLevel(0);
    return texture;
}

engine::Ref<engine::Texture2D> TextureKinds::FromColors(int width, int height, engine::FilterMode filter,
                                                        engine::TextureWrapMode wrap) {
    engine::Ref<engine::Texture2D> texture = ReadBack(width, height);
    texture->filterMode(filter);
    texture->wrapMode(wrap);
    return texture;
}

engine::Ref<engine::RenderTexture> TextureKinds::Target(int width, int height) {
    engine::Ref<engine::RenderTexture> target =
        engine::New<engine::RenderTexture>(width, height, 24, engine::RenderTextureFormat::ARGB32);
    // Allocates the pixels now rather than at first use, so the caller gets a target that is ready
    // to draw into.
    target->Create();
    return target;
}

void TextureKinds::Release(engine::Texture* texture) {
    if (!texture) return;
    // A render target gives up its pixels before the object itself is destroyed; plain textures
    // skip this step, and null was turned away above.
    if (auto* target = dynamic_cast<engine::RenderTexture*>(texture)) target->Release();
    engine::Object::DestroyImmediate(texture);
}

}  // namespace Rastel
