#pragma once

#include "engine/Object.h"
#include "engine/graphics/RenderTexture.h"
#include "engine/graphics/Texture2D.h"

namespace Rastel {

// The kinds of texture the toolbox hands out, made in one place so every operation agrees on them.
class TextureKinds {
public:
    // 8-bit RGBA with the default sampling: resizes, turns and fitted canvases.
    static engine::Ref<engine::Texture2D> Plain(int width, int height);
    // 8-bit ARGB without mip levels: what is read back from a render target.
    static engine::Ref<engine::Texture2D> ReadBack(int width, int height);
    // A read-back texture kept by code, clamped and bilinear: the crops.
    static engine::Ref<engine::Texture2D> Crop(int width, int height);
    static engine::Ref<engine::Texture2D> FromColors(int width, int height, engine::FilterMode filter,
                                                     engine::TextureWrapMode wrap);
    // Depth 24, 8-bit ARGB, its pixels created.
    static engine::Ref<engine::RenderTexture> Target(int width, int height);

    // Releases at once, so that a released source reads as absent through every handle.
    static void Release(engine::Texture* texture);
};

}  // namespace Rastel
