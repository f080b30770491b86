// Falling digital characters: columns of glyph cells with a bright head and a fading trail over a
// dark green frame; the distortion variant bends the frame along the rain and shows more of it.
#include <algorithm>
#include <cmath>
#include <vector>

#include "camera/filters/kernels/FilterKernels.h"
#include "camera/filters/kernels/KernelSupport.h"
#include "camera/filters/kernels/ShaderNames.h"

namespace camerafilters {
namespace {

// Draws a dimmed green copy of the source and adds lit glyph dots, one band of rows per call.
// Trail and Glyph depend only on cell position, time and hashes, so bands drawn separately agree
// on every cell. DrawRain fixes the cell layout and per-pixel column tables first, then for each
// row works out the cells, taps the source and composes the pixels; the cells come first because
// distorted tap positions depend on the trails.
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
        // Over one cycle the head goes from rows + length to -length, so the trail is outside the
        // grid at both ends and the jump when Fract wraps is not seen: with 48 rows and length 8,
        // from 56 to -8.
        const float head = rows + length - Fract(time * speed * 0.25f + Unit(h + 3)) * (rows + 2 * length);
        const float behind = static_cast<float>(cellRow) - head;  // trail runs upwards from the head
        if (behind < 0 || behind > length) return 0;
        return 1 - behind / length;
    }
    // The glyph of the cell as a 5 x 7 pattern of bits; glyphs change now and then.
    std::uint32_t Glyph(int column, int cellRow) const {
        const int change = Whole(time * (2 + 6 * Unit(Hash(column, cellRow, 9))));
        return Hash(column, cellRow, change);
    }
};

void DrawRain(const BlitContext& context, int rowBegin, int rowEnd, bool distort) {
    const float time = TimeParam(context);
    const engine::PixelRows& dest = context.Destination();
    const float height = static_cast<float>(dest.height);
    // The lower limit of 4 on _Rows keeps the divisor above zero even without a material.
    const float cellHeight = std::max(4.0f, height / Param(context, "_Rows", 4, 4096));
    const Rain rain{cellHeight * 0.72f, cellHeight, time, height};
    const SourceMap map(context);
    const float dim = distort ? 0.55f : 0.3f;
    // Truncation drops the partial last column: 640 pixels at 7.2 give 88, but the last pixel
    // falls in column 88 and needs 89 entries.
    const int columns = static_cast<int>(static_cast<float>(dest.width) / rain.cellWidth) + 2;
    thread_local std::vector<float> trails;
    thread_local std::vector<std::uint32_t> glyphs;
    // Values left from an earlier call do no harm, as every row refills all columns before reading
    // them.
    trails.resize(static_cast<std::size_t>(columns));
    glyphs.resize(static_cast<std::size_t>(columns));
    // Each pixel's cell column and glyph column are the same on every row.
    const std::size_t padded = static_cast<std::size_t>((dest.width + 3) & ~3);
    thread_local std::vector<int> cellColumns, glyphColumns;
    thread_local std::vector<float> xs, ys;
    thread_local std::vector<Color32> taps;
    cellColumns.resize(padded);
    glyphColumns.resize(padded);
    xs.assign(padded, 0.0f);
    ys.assign(padded, 0.0f);
    taps.resize(padded);
    for (int x = 0; x < dest.width; ++x) {
        cellColumns[static_cast<std::size_t>(x)] = std::min(columns - 1, static_cast<int>((static_cast<float>(x) + 0.5f) / rain.cellWidth));
        // Seven slots per cell, shifted by one: 0 to 4 carry the glyph, -1 and 5 are gaps. gy does
        // the same with nine slots for seven glyph rows.
        glyphColumns[static_cast<std::size_t>(x)] = static_cast<int>(Fract((static_cast<float>(x) + 0.5f) / rain.cellWidth) * 7) - 1;
    }
    for (int y = rowBegin; y < rowEnd; ++y) {
        std::span<Color32> row = dest.Row(y);
        const int cellRow = static_cast<int>((height - static_cast<float>(y) - 0.5f) / rain.cellHeight);
        const int gy = static_cast<int>(Fract((height - static_cast<float>(y) - 0.5f) / rain.cellHeight) * 9) - 1;
        // Trails and glyphs are the same across a cell, so each is worked out once per row.
        for (int column = 0; column < columns; ++column) {
            trails[static_cast<std::size_t>(column)] = rain.Trail(column, cellRow);
            glyphs[static_cast<std::size_t>(column)] = trails[static_cast<std::size_t>(column)] > 0 ? rain.Glyph(column, cellRow) : 0;
        }
        const float wave = distort ? FastSin(static_cast<float>(y) * 0.05f + time * 3) : 0.0f;
        const float sourceY = map.Y(static_cast<float>(y) + 0.5f);
        for (int x = 0; x < dest.width; ++x) {
            float px = static_cast<float>(x) + 0.5f;
            // Only the source position moves, by at most 2% of the frame height (9.6 pixels at
            // 480); the glyphs stay on their grid.
            if (distort) px += trails[static_cast<std::size_t>(cellColumns[static_cast<std::size_t>(x)])] * 0.02f * height * wave;
            xs[static_cast<std::size_t>(x)] = map.X(px);
            ys[static_cast<std::size_t>(x)] = sourceY;
        }
        BilinearRow(context.Source(), xs.data(), ys.data(), taps.data(), dest.width);
        for (int x = 0; x < dest.width; ++x) {
            const int column = cellColumns[static_cast<std::size_t>(x)];
            const int gx = glyphColumns[static_cast<std::size_t>(x)];
            const float trail = trails[static_cast<std::size_t>(column)];
            const __m128 c = Load(taps[static_cast<std::size_t>(x)]);
            const float l = Luma(c);
            __m128 out = Rgb(l * 0.15f * dim, l * dim, l * 0.25f * dim);
            // The 35 dots share 31 bits, so dots 31 to 34 reuse bits 0 to 3 and the shift stays
            // below 32.
            if (trail > 0 && gx >= 0 && gx < 5 && gy >= 0 && gy < 7 &&
                ((glyphs[static_cast<std::size_t>(column)] >> ((gy * 5 + gx) % 31)) & 1u)) {
                const float glow = trail * trail;
                // Above 0.93 means within 7% of the trail's length from the head: 0.56 cells at
                // length 8, 1.54 at 22.
                out = _mm_add_ps(out, trail > 0.93f ? Rgb(0.8f, 1, 0.85f) : Rgb(0.1f * glow, glow, 0.3f * glow));
            }
            // The additions also summed the alphas, so the tapped one is put back.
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
