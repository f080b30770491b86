/*
 * Turns UV positions into texel indices and weights, and mixes single colours from them in
 * floating point. SampleTap::At handles one axis and passes its indices through WrapIndex to bring
 * them inside the picture; Sample combines a tap for each axis. Sizes must be at least 1, as
 * wrapping divides by them.
 */
#include "engine/graphics/Sampling.h"

#include <algorithm>
#include <cmath>

namespace engine {

int WrapIndex(int index, int size, TextureWrapMode wrap) {
    if (wrap == TextureWrapMode::Repeat) {
        const int wrapped = index % size;
        // The remainder keeps the sign of the index: for size 4, -1 gives -1 and is moved to 3.
        return wrapped < 0 ? wrapped + size : wrapped;
    }
    return std::clamp(index, 0, size - 1);
}

SampleTap SampleTap::At(float uv, int size, FilterMode filter, TextureWrapMode wrap) {
    const float position = uv * static_cast<float>(size);
    if (filter == FilterMode::Point) {
        // floor comes before the cast, which alone would truncate -0.3 to texel 0 instead of -1.
        const int index = WrapIndex(static_cast<int>(std::floor(position)), size, wrap);
        return {index, index, 0.0f};
    }
    // Shifting by half a texel measures from texel centres: uv 0.5 over 4 texels gives 1.5, so
    // texels 1 and 2 each weigh 0.5.
    const float texel = position - 0.5f;
    const float base = std::floor(texel);
    const int i0 = static_cast<int>(base);
    return {WrapIndex(i0, size, wrap), WrapIndex(i0 + 1, size, wrap), texel - base};
}

Color Sample(const TextureView& view, Vector2 uv) {
    if (view.Empty()) return Color::clear();
    const SampleTap x = SampleTap::At(uv.x, view.width, view.filter, view.wrap);
    const SampleTap y = SampleTap::At(uv.y, view.height, view.filter, view.wrap);
    const Color32* row0 = view.Row(y.i0);
    const Color32* row1 = view.Row(y.i1);
    const Color bottom = Color::Lerp(row0[x.i0].ToColor(), row0[x.i1].ToColor(), x.t);
    const Color top = Color::Lerp(row1[x.i0].ToColor(), row1[x.i1].ToColor(), x.t);
    return Color::Lerp(bottom, top, y.t);
}

}  // namespace engine
