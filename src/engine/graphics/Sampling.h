#pragma once

#include "engine/Color.h"
#include "engine/Vector.h"
#include "engine/graphics/TextureTypes.h"

namespace engine {

// One axis of a texture lookup: the two texels either side of the position and the weight of the
// second. Texel centres sit at (i + 0.5) / size, as on a GPU; outside positions follow the wrap mode.
struct SampleTap {
    int i0 = 0;
    int i1 = 0;
    float t = 0;

    static SampleTap At(float uv, int size, FilterMode filter, TextureWrapMode wrap);
};

int WrapIndex(int index, int size, TextureWrapMode wrap);

// The view's colour at a UV position from the lower-left corner, by its filter and wrap modes.
Color Sample(const TextureView& view, Vector2 uv);

}  // namespace engine
