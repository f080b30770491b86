#pragma once

#include "engine/graphics/Texture2D.h"

// The CPU resize of GIF frames. Destination pixel (x, y) reads the source at
// (x * (w - 1) / W, y * (h - 1) / H), computed in that order, with each of the three
// interpolations cut toward zero to whole levels. Results are new 8-bit RGBA textures; a size
// the toolbox refuses gives none (logged) and keeps the source.
class ImageResizer {
public:
    static engine::Ref<engine::Texture2D> ResizeTexture32(engine::Texture2D* texOrigin, int width, int height,
                                                          bool destroyOriginTexture = true);
    // Exactly width x height: the picture fitted with its ratio kept and centred on transparent
    // black.
    static engine::Ref<engine::Texture2D> ResizeTexture32_KeepRatio(engine::Texture2D* texOrigin, int width, int height,
                                                                    bool destroyOriginTexture = true);
};
