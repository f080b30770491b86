// Falling digital characters: columns of glyph cells with a bright head and a fading trail over a
// dark green frame; the distortion variant bends the frame along the rain and shows more of it.
#include <cmath>

#include "camera/filters/kernels/FilterKernels.h"
#include "camera/filters/kernels/KernelSupport.h"
#include "camera/filters/kernels/ShaderNames.h"

namespace camerafilters {
namespace {

struct Rain {
    float cellWidth;
    float cellHeight;
    float time;
    float height;
    // Brightness of the trail at cell (column, row), 0..1.
    float Trail(int column, int cellRow) const {
        const std::uint32_t h = Hash(column, 17);
        const float speed = 0.35f + 0.65f * Unit(h);
        const float rows = height / cellHeight;
        const float length = 8 + 14 * Unit(Hash(h));
        const float head = rows + length - Fract(time * speed * 0.25f + Unit(h + 3)) * (rows + 2 * length);
        const float behind = static_cast<float>(cellRow) - head;  // trail runs upwards from the head
        if (behind < 0 || behind > length) return 0;
        return 1 - behind / length;
    }
    // Whether the glyph of the cell lights its pixel (gx, gy) of a 5 x 7 pattern; glyphs change
    // now and then.
    bool Lit(int column, int cellRow, int gx, int gy) const {
        const int change = Whole(time * (2 + 6 * Unit(Hash(column, cellRow, 9))));
        const std::uint32_t bits = Hash(column, cellRow, change);
        return (bits >> ((gy * 5 + gx) % 31)) & 1u;
    }
};

void DrawRain(const BlitContext& context, int rowBegin, int rowEnd, bool distort) {
    const float time = TimeParam(context);
    const engine::PixelRows& dest = context.Destination();
    const float height = static_cast<float>(dest.height);
    const float cellHeight = std::max(4.0f, height / Param(context, "_Rows", 4, 4096));
    const Rain rain{cellHeight * 0.72f, cellHeight, time, height};
    const SourceMap map(context);
    const float dim = distort ? 0.55f : 0.3f;
    for (int y = rowBegin; y < rowEnd; ++y) {
        std::span<Color32> row = dest.Row(y);
        const int cellRow = static_cast<int>((height - static_cast<float>(y) - 0.5f) / rain.cellHeight);
        const int gy = static_cast<int>(Fract((height - static_cast<float>(y) - 0.5f) / rain.cellHeight) * 9) - 1;
        for (int x = 0; x < dest.width; ++x) {
            const int column = static_cast<int>((static_cast<float>(x) + 0.5f) / rain.cellWidth);
            const int gx = static_cast<int>(Fract((static_cast<float>(x) + 0.5f) / rain.cellWidth) * 7) - 1;
            const float trail = rain.Trail(column, cellRow);
            float px = static_cast<float>(x) + 0.5f;
            if (distort) px += trail * 0.02f * height * FastSin(static_cast<float>(y) * 0.05f + time * 3);
            const __m128 c = Load(Tap(context, map, px, static_cast<float>(y) + 0.5f));
            const float l = Luma(c);
            __m128 out = Rgb(l * 0.15f * dim, l * dim, l * 0.25f * dim);
            if (trail > 0 && gx >= 0 && gx < 5 && gy >= 0 && gy < 7 && rain.Lit(column, cellRow, gx, gy)) {
                const float glow = trail * trail;
                out = _mm_add_ps(out, trail > 0.93f ? Rgb(0.8f, 1, 0.85f) : Rgb(0.1f * glow, glow, 0.3f * glow));
            }
            row[static_cast<std::size_t>(x)] = Store(WithAlpha(out, c));
        }
    }
}

void Matrix(const BlitContext& context, int rowBegin, int rowEnd) { DrawRain(context, rowBegin, rowEnd, false); }
void MatrixDistortion(const BlitContext& context, int rowBegin, int rowEnd) { DrawRain(context, rowBegin, rowEnd, true); }

}  // namespace

void RegisterMatrixKernels() {
    RegisterKernel(shaders::kMatrix, Matrix, {{"_TimeX", 0}, {"_Rows", 48}});
    RegisterKernel(shaders::kMatrixDistortion, MatrixDistortion, {{"_TimeX", 0}, {"_Rows", 48}});
}

}  // namespace camerafilters
