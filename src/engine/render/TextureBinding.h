#pragma once

#include "engine/render/DrawList.h"
#include "engine/render/Rasterizer.h"

namespace engine {

class Texture;

// What the rasteriser reads of a texture; empty when the texture is absent or has no pixels yet.
// Pictures with transparency are read through a premultiplied copy, made again when the texture
// changes; opaque ones (found by a scan, or declared by their writer) are read as they are. Main
// thread only.
DrawTexture BindTexture(const Texture* texture);
// Lets go of the copies of destroyed textures (the screen compositor does it every frame).
void PurgeTextureCopies();
// The pixels of a texture to draw into; null pixels when it cannot have any.
RasterTarget BindTarget(Texture* texture);
// A rasteriser that spreads its bands over the engine's shared worker threads.
Rasterizer SharedRasterizer(int antiAliasing);

}  // namespace engine
