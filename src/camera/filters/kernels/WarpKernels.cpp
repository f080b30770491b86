// Displacements: every output pixel is a bilinear tap of the source at a moved position (fish eye,
// shock wave, earthquake, water caustics), plus the mirror and the hexagon mosaic.
#include <cmath>
#include <vector>

#include "camera/filters/kernels/FilterKernels.h"
#include "camera/filters/kernels/KernelSupport.h"
#include "camera/filters/kernels/ShaderNames.h"

namespace camerafilters {
namespace {

using engine::Vector2;

// Barrel distortion: the source offset shrinks towards the centre by (1 - k) + k r^2, r reaching 1
// at the corners, so the middle is magnified by 1 / (1 - k) and the corners stay.
void FishEye(const BlitContext& context, int rowBegin, int rowEnd) {
    const float k = Param(context, "_Strength", -1, 0.95f);
    const float cx = static_cast<float>(context.Destination().width) * 0.5f;
    const float cy = static_cast<float>(context.Destination().height) * 0.5f;
    const float inv = 1.0f / (cx * cx + cy * cy);
    EachTap(context, rowBegin, rowEnd, [&](float x, float y) {
        const float dx = x - cx;
        const float dy = y - cy;
        const float f = (1 - k) + k * (dx * dx + dy * dy) * inv;
        return Vector2{cx + dx * f, cy + dy * f};
    });
}

// The left half, and its mirror image on the right.
void Mirror(const BlitContext& context, int rowBegin, int rowEnd) {
    const engine::PixelRows& dest = context.Destination();
    for (int y = rowBegin; y < rowEnd; ++y) {
        std::span<Color32> row = dest.Row(y);
        context.SampleRow(y, row);
        for (int x = 0; x < dest.width / 2; ++x) row[static_cast<std::size_t>(dest.width - 1 - x)] = row[static_cast<std::size_t>(x)];
    }
}

// A ring that grows from the centre every period and pushes the picture outwards where it passes,
// brightening it a little.
void ShockWave(const BlitContext& context, int rowBegin, int rowEnd) {
    const float time = TimeParam(context);
    const float period = Param(context, "_Period", 0.1f, 100);
    const float amount = Param(context, "_Amount", -1, 1);
    const float height = static_cast<float>(context.Destination().height);
    const float cx = static_cast<float>(context.Destination().width) * 0.5f;
    const float cy = height * 0.5f;
    const float ring = Fract(time / period) * 1.4f * height;
    const float thickness = 0.12f * height;
    auto push = [&](float x, float y) {
        const float dx = x - cx;
        const float dy = y - cy;
        const float r = std::sqrt(dx * dx + dy * dy);
        const float d = (r - ring) / thickness;
        if (std::fabs(d) >= 1 || r < 1e-3f) return 0.0f;
        return FastSin(d * 3.1415927f) * (1 - d * d) * amount * height / r;
    };
    EachWarp(
        context, rowBegin, rowEnd,
        [&](float x, float y) {
            const float p = push(x, y);
            return Vector2{x - (x - cx) * p, y - (y - cy) * p};
        },
        [&](__m128 c, int x, int y) {
            const float p = push(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            return WithAlpha(_mm_add_ps(c, Splat(std::fabs(p) * 2.0f)), c);
        });
}

// The whole frame shakes on a few mixed waves, slightly enlarged so the edges never show.
void EarthQuake(const BlitContext& context, int rowBegin, int rowEnd) {
    const float time = TimeParam(context);
    const float amount = Param(context, "_Amount", 0, 1);
    const float width = static_cast<float>(context.Destination().width);
    const float height = static_cast<float>(context.Destination().height);
    const float shakeX = (FastSin(time * 37.0f) + 0.6f * FastSin(time * 23.3f)) * amount * width;
    const float shakeY = (FastSin(time * 29.7f) + 0.5f * FastSin(time * 41.1f)) * amount * height;
    const float zoom = 1.0f / (1 + 4 * amount);
    EachTap(context, rowBegin, rowEnd, [&](float x, float y) {
        return Vector2{width * 0.5f + (x - width * 0.5f) * zoom + shakeX, height * 0.5f + (y - height * 0.5f) * zoom + shakeY};
    });
}

// Water caustics: a few folded sine waves give a light web that drifts at speed; the picture is
// refracted by it (distance) and lit by it (alpha); size scales the web.
void Caustic(const BlitContext& context, int rowBegin, int rowEnd) {
    const float time = TimeParam(context) * Param(context, "_Speed", -20, 20);
    const float size = Param(context, "_Size", 0.05f, 16);
    const float alpha = Param(context, "_Alpha", 0, 4);
    const float distance = Param(context, "_Distance", 0, 64);
    const float height = static_cast<float>(context.Destination().height);
    // One tile of the web spans half a frame height at size 1.
    const float scale = 6.2831853f / (size * height * 0.5f);
    const float refraction = distance * 0.0015f * height;
    auto web = [&](float x, float y) {
        constexpr float kTau = 6.2831853f;
        constexpr float kInten = 0.005f;
        const float px = Fract(x * scale / kTau) * kTau - 250.0f;
        const float py = Fract(y * scale / kTau) * kTau - 250.0f;
        float ix = px;
        float iy = py;
        float c = 1;
        for (int n = 0; n < 3; ++n) {
            const float t = time * (1 - 3.5f / static_cast<float>(n + 1));
            const float nx = px + FastCos(t - ix) + FastSin(t + iy);
            const float ny = py + FastSin(t - iy) + FastCos(t + ix);
            ix = nx;
            iy = ny;
            const float sx = FastSin(ix + t);
            const float sy = FastCos(iy + t);
            const float lx = sx == 0 ? 1e6f : px / (sx / kInten);
            const float ly = sy == 0 ? 1e6f : py / (sy / kInten);
            c += 1.0f / std::sqrt(lx * lx + ly * ly + 1e-6f);
        }
        c /= 3;
        c = Clamp(1.17f - std::pow(c, 1.4f), 0, 1);
        const float c2 = c * c;
        const float c4 = c2 * c2;
        return Clamp01(c4 * c4);
    };
    // The web is smooth over many pixels: it is worked out on a grid of every kStep-th pixel and
    // blended between, which keeps its cost small beside the taps.
    constexpr int kStep = 4;
    const engine::PixelRows& dest = context.Destination();
    const int gridFirst = rowBegin / kStep;
    const int gridRows = (rowEnd - 1) / kStep - gridFirst + 2;
    const int gridColumns = (dest.width - 1) / kStep + 2;
    thread_local std::vector<float> grid;
    grid.resize(static_cast<std::size_t>(gridRows) * static_cast<std::size_t>(gridColumns));
    for (int j = 0; j < gridRows; ++j)
        for (int i = 0; i < gridColumns; ++i)
            grid[static_cast<std::size_t>(j) * gridColumns + i] =
                web(static_cast<float>(i * kStep) + 0.5f, static_cast<float>((gridFirst + j) * kStep) + 0.5f);
    const SourceMap map(context);
    const std::size_t padded = static_cast<std::size_t>((dest.width + 3) & ~3);
    thread_local std::vector<float> lights, xs, ys;
    thread_local std::vector<Color32> taps;
    lights.resize(padded);
    xs.assign(padded, 0.0f);
    ys.assign(padded, 0.0f);
    taps.resize(padded);
    for (int y = rowBegin; y < rowEnd; ++y) {
        std::span<Color32> row = dest.Row(y);
        const int j = y / kStep - gridFirst;
        const float ty = static_cast<float>(y % kStep) / kStep;
        const float* lower = grid.data() + static_cast<std::size_t>(j) * gridColumns;
        const float* upper = lower + gridColumns;
        for (int x = 0; x < dest.width; ++x) {
            const int i = x / kStep;
            const float tx = static_cast<float>(x % kStep) / kStep;
            const float light = Lerp(Lerp(lower[i], lower[i + 1], tx), Lerp(upper[i], upper[i + 1], tx), ty);
            lights[static_cast<std::size_t>(x)] = light;
            xs[static_cast<std::size_t>(x)] = map.X(static_cast<float>(x) + 0.5f + light * refraction);
            ys[static_cast<std::size_t>(x)] = map.Y(static_cast<float>(y) + 0.5f - light * refraction);
        }
        BilinearRow(context.Source(), xs.data(), ys.data(), taps.data(), dest.width);
        for (int x = 0; x < dest.width; ++x) {
            const __m128 c = Load(taps[static_cast<std::size_t>(x)]);
            const __m128 lit = _mm_add_ps(c, _mm_mul_ps(Rgb(0.55f, 0.8f, 1.0f, 0), Splat(lights[static_cast<std::size_t>(x)] * alpha)));
            row[static_cast<std::size_t>(x)] = Store(WithAlpha(lit, c));
        }
    }
}

// A mosaic of flat hexagons, each the colour at its centre, with black borders.
void HexagonBlack(const BlitContext& context, int rowBegin, int rowEnd) {
    const float height = static_cast<float>(context.Destination().height);
    const float size = std::max(2.0f, height * Param(context, "_Size", 0.002f, 1));
    const float border = Param(context, "_Border", 0, 0.9f);
    const engine::PixelRows& dest = context.Destination();
    const SourceMap map(context);
    // Hexagons of inner radius one half on a lattice of (1, sqrt 3) and its copy offset by half of
    // that; the nearer centre of the two wins.
    constexpr float kRy = 1.7320508f;
    auto wrap = [](float v, float m) { return v - m * std::floor(v / m); };
    for (int y = rowBegin; y < rowEnd; ++y) {
        std::span<Color32> row = dest.Row(y);
        for (int x = 0; x < dest.width; ++x) {
            const float px = (static_cast<float>(x) + 0.5f) / size;
            const float py = (static_cast<float>(y) + 0.5f) / size;
            const float ax = wrap(px, 1) - 0.5f;
            const float ay = wrap(py, kRy) - kRy * 0.5f;
            const float bx = wrap(px - 0.5f, 1) - 0.5f;
            const float by = wrap(py - kRy * 0.5f, kRy) - kRy * 0.5f;
            const bool nearA = ax * ax + ay * ay < bx * bx + by * by;
            const float gx = nearA ? ax : bx;
            const float gy = nearA ? ay : by;
            const float cx = (px - gx) * size;
            const float cy = (py - gy) * size;
            const float edge = std::max(std::fabs(gx) * 0.5f + std::fabs(gy) * 0.8660254f, std::fabs(gx)) * 2;
            const __m128 c = Load(Tap(context, map, cx, cy));
            const float shade = 1 - SmoothStep(1 - border, 1 - border * 0.6f, edge);
            row[static_cast<std::size_t>(x)] = Store(WithAlpha(_mm_mul_ps(c, Splat(shade)), c));
        }
    }
}

}  // namespace

void RegisterWarpKernels() {
    RegisterKernel(shaders::kFishEye, FishEye, {{"_Strength", 0.45f}});
    RegisterKernel(shaders::kMirror, Mirror, {});
    RegisterKernel(shaders::kShockWave, ShockWave, {{"_TimeX", 0}, {"_Period", 2}, {"_Amount", 0.04f}});
    RegisterKernel(shaders::kEarthQuake, EarthQuake, {{"_TimeX", 0}, {"_Amount", 0.012f}});
    RegisterKernel(shaders::kCaustic, Caustic, {{"_TimeX", 0}, {"_Size", 1}, {"_Alpha", 0.5f}, {"_Distance", 10}, {"_Speed", 0.45f}});
    RegisterKernel(shaders::kHexagonBlack, HexagonBlack, {{"_Size", 0.04f}, {"_Border", 0.18f}});
}

}  // namespace camerafilters
