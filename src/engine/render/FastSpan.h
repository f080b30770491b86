#pragma once

#include "engine/render/DrawList.h"
#include "engine/render/PixelMath.h"

namespace engine::pixel {

// The inside of a polygon row, where every pixel is fully covered: integer sampling and blending
// with texture coordinates stepped in 16.16 fixed point. `u`, `v` are the coordinates at the
// first pixel's centre and `du`, `dv` their step per pixel; `tint` is premultiplied.
void FastSpan(Color32* row, int count, const DrawTexture& texture, float u, float v, float du, float dv,
              const Premul& tint);

}  // namespace engine::pixel
