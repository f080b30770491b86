// Blurs on running box sums over each band (a margin of source rows around it), and the tap-based
// radial one: box, Gaussian-like, blur around a sharp centre, time tunnel, dreamy light, glow.
#include <cmath>
#include <vector>

#include "camera/filters/kernels/FilterKernels.h"
#include "camera/filters/kernels/KernelSupport.h"
#include "camera/filters/kernels/ShaderNames.h"

namespace camerafilters {
namespace {

// Radii are kept to what a frame can show; a larger one costs time and changes nothing visible.
constexpr int kMaxRadius = 48;

int RadiusOf(float pixels, int height) { return std::clamp(Whole(pixels + 0.5f), 1, std::max(1, std::min(kMaxRadius, height))); }

// The band blurred, then fn(original, blurred, x, y) per pixel.
template <class Fn>
void EachBlurred(const BlitContext& context, int rowBegin, int rowEnd, int radius, int passes, Fn&& fn,
                 void (*prepare)(__m128*, int) = nullptr) {
    const SourceBand band(context, rowBegin, rowEnd, radius * passes);
    thread_local std::vector<Lanes> blurred;
    BoxBlurBand(band, rowBegin, rowEnd, radius, passes, blurred, prepare);
    const engine::PixelRows& dest = context.Destination();
    for (int y = rowBegin; y < rowEnd; ++y) {
        std::span<Color32> row = dest.Row(y);
        const Color32* source = band.Row(y);
        const __m128* soft = &blurred.data()->v + static_cast<std::size_t>(y - rowBegin) * static_cast<std::size_t>(dest.width);
        for (int x = 0; x < dest.width; ++x) {
            const __m128 c = Load(source[x]);
            row[static_cast<std::size_t>(x)] = Store(WithAlpha(fn(c, soft[x], x, y), c));
        }
    }
}

__m128 Blurred(__m128, __m128 soft, int, int) { return soft; }

// Amount in pixels of radius (times two), steps as box passes (more passes, rounder blur).
void Blur(const BlitContext& context, int rowBegin, int rowEnd) {
    const int height = context.Destination().height;
    const int radius = RadiusOf(Param(context, "_Amount", 0, 1000) * 2, height);
    const int passes = std::clamp(Whole(Param(context, "_Steps", 1, 4) + 0.5f), 1, 4);
    EachBlurred(context, rowBegin, rowEnd, radius, passes, Blurred);
}

// Three box passes of half the size approach a Gaussian of sigma about 0.55 size.
void BlurTotal(const BlitContext& context, int rowBegin, int rowEnd) {
    const int radius = RadiusOf(Param(context, "_Size", 0, 1000) * 0.5f, context.Destination().height);
    EachBlurred(context, rowBegin, rowEnd, radius, 3, Blurred);
}

// Sharp inside a circle of radius (heights), blurred by size beyond it.
void BlurAround(const BlitContext& context, int rowBegin, int rowEnd) {
    const int radius = RadiusOf(Param(context, "_Size", 0, 1000) * 0.5f, context.Destination().height);
    const float sharp = Param(context, "_Radius", 0, 10);
    const float width = static_cast<float>(context.Destination().width);
    const float height = static_cast<float>(context.Destination().height);
    EachBlurred(context, rowBegin, rowEnd, radius, 2, [&](__m128 c, __m128 soft, int x, int y) {
        const float dx = (static_cast<float>(x) + 0.5f - width * 0.5f) / height;
        const float dy = (static_cast<float>(y) + 0.5f - height * 0.5f) / height;
        return Mix(c, soft, SmoothStep(sharp, sharp + 0.25f, std::sqrt(dx * dx + dy * dy)));
    });
}

// Soft light: a wide blur screened over the frame, warmed a little.
void DreamInTheLight(const BlitContext& context, int rowBegin, int rowEnd) {
    const int radius = RadiusOf(4 + Param(context, "_Radius", 0, 100) * 8, context.Destination().height);
    const float amount = 0.55f + Param(context, "_Quality", 0, 1);
    EachBlurred(context, rowBegin, rowEnd, radius, 2, [&](__m128 c, __m128 soft, int, int) {
        const __m128 one = Splat(1);
        const __m128 light = _mm_mul_ps(soft, Rgb(amount, amount * 0.96f, amount * 0.9f, 1));
        return _mm_sub_ps(one, _mm_mul_ps(_mm_sub_ps(one, c), _mm_sub_ps(one, light)));
    });
}

// Glow: what is brighter than the threshold is blurred and added back.
void BrightPass(__m128* row, int width) {
    for (int x = 0; x < width; ++x) {
        const float keep = Clamp01((Luma(row[x]) - 0.55f) / 0.45f);
        row[x] = _mm_mul_ps(row[x], Splat(keep));
    }
}

void Dazzle(const BlitContext& context, int rowBegin, int rowEnd) {
    const int radius = RadiusOf(Param(context, "_Radius", 0, 1000), context.Destination().height);
    const float intensity = Param(context, "_Intensity", 0, 16);
    EachBlurred(
        context, rowBegin, rowEnd, radius, 2,
        [&](__m128 c, __m128 glow, int, int) { return _mm_add_ps(c, _mm_mul_ps(glow, Splat(intensity))); }, BrightPass);
}

// Zoom blur towards the centre, growing with distance; value spacing widens the sharp middle
// sideways, as if between two eyes. The streaks are smooth, so they are worked out on a grid of
// every other pixel and blended between; the sharp middle is tapped at every pixel.
void TimeTunnel(const BlitContext& context, int rowBegin, int rowEnd) {
    constexpr int kTaps = 6;
    constexpr int kStep = 2;
    const float size = Param(context, "_Size", 0, 100);
    const float spacing = Param(context, "_Spacing", 0, 100);
    const engine::PixelRows& dest = context.Destination();
    const float height = static_cast<float>(dest.height);
    const float cx = static_cast<float>(dest.width) * 0.5f;
    const float cy = height * 0.5f;
    const float reach = Clamp(size * 0.03f, 0, 0.9f);
    const float eyes = spacing * 0.06f * height;
    const SourceMap map(context);
    // How far the streaks of n pixels of a row reach (fraction of their distance to the centre), and
    // their tap counts: pixels at x = i * step + 0.5, four at a time.
    thread_local std::vector<float> spans;
    thread_local std::vector<int> counts;
    auto streaks = [&](int n, int step, float py) {
        const std::size_t padded = static_cast<std::size_t>((n + 3) & ~3);
        spans.resize(padded);
        counts.resize(padded);
        const __m128 dy = Splat(py - cy);
        const __m128 dy2 = _mm_mul_ps(dy, dy);
        alignas(16) int whole[4];
        for (int i = 0; i < n; i += 4) {
            const __m128i index = _mm_setr_epi32(i * step, (i + 1) * step, (i + 2) * step, (i + 3) * step);
            const __m128 dx = _mm_sub_ps(_mm_add_ps(_mm_cvtepi32_ps(index), Splat(0.5f)), Splat(cx));
            const __m128 ex = _mm_max_ps(_mm_sub_ps(_mm_andnot_ps(Splat(-0.0f), dx), Splat(eyes)), _mm_setzero_ps());
            const __m128 r = _mm_div_ps(_mm_sqrt_ps(_mm_add_ps(_mm_mul_ps(ex, ex), dy2)), Splat(height));
            const __m128 t = Clamp01x4(_mm_div_ps(_mm_sub_ps(r, Splat(0.05f)), Splat(0.6f - 0.05f)));
            const __m128 span = _mm_mul_ps(Splat(reach), _mm_mul_ps(_mm_mul_ps(t, t), _mm_sub_ps(Splat(3.0f), _mm_add_ps(t, t))));
            const __m128 length = _mm_mul_ps(span, _mm_sqrt_ps(_mm_add_ps(_mm_mul_ps(dx, dx), dy2)));
            _mm_storeu_ps(spans.data() + i, span);
            _mm_store_si128(reinterpret_cast<__m128i*>(whole), _mm_cvttps_epi32(_mm_mul_ps(length, Splat(0.25f))));
            // about a tap every four pixels
            for (int k = 0; k < 4; ++k) counts[static_cast<std::size_t>(i + k)] = std::clamp(whole[k] + 1, 1, kTaps);
        }
    };
    // Taps go into lists of source positions, a row at a time, and are read together.
    thread_local std::vector<float> xs, ys;
    thread_local std::vector<Color32> taps;
    std::size_t tapCount = 0;
    auto addTap = [&](float px, float py) {
        xs[tapCount] = map.X(px);
        ys[tapCount] = map.Y(py);
        ++tapCount;
    };
    auto readTaps = [&]() {
        for (std::size_t k = tapCount; k % 4 != 0; ++k) xs[k] = ys[k] = 0;
        BilinearRow(context.Source(), xs.data(), ys.data(), taps.data(), static_cast<int>(tapCount));
    };
    const int gridFirst = rowBegin / kStep;
    const int gridRows = (rowEnd - 1) / kStep - gridFirst + 2;
    const int gridColumns = (dest.width - 1) / kStep + 2;
    const std::size_t most = static_cast<std::size_t>(std::max(gridColumns * kTaps, dest.width) + 4);
    xs.resize(most);
    ys.resize(most);
    taps.resize(most);
    thread_local std::vector<Lanes> grid;
    grid.resize(static_cast<std::size_t>(gridRows) * static_cast<std::size_t>(gridColumns));
    for (int j = 0; j < gridRows; ++j) {
        tapCount = 0;
        const float py = static_cast<float>((gridFirst + j) * kStep) + 0.5f;
        streaks(gridColumns, kStep, py);
        for (int i = 0; i < gridColumns; ++i) {
            const float px = static_cast<float>(i * kStep) + 0.5f;
            const int count = counts[static_cast<std::size_t>(i)];
            const float span = spans[static_cast<std::size_t>(i)];
            for (int k = 0; k < count; ++k) {
                const float f = count == 1 ? 1.0f : 1 - span * static_cast<float>(k) / static_cast<float>(count - 1);
                addTap(cx + (px - cx) * f, cy + (py - cy) * f);
            }
        }
        readTaps();
        std::size_t next = 0;
        for (int i = 0; i < gridColumns; ++i) {
            const int count = counts[static_cast<std::size_t>(i)];
            __m128 sum = _mm_setzero_ps();
            for (int k = 0; k < count; ++k) sum = _mm_add_ps(sum, Load(taps[next++]));
            grid[static_cast<std::size_t>(j) * gridColumns + i].v = _mm_mul_ps(sum, Splat(1.0f / static_cast<float>(count)));
        }
    }
    for (int y = rowBegin; y < rowEnd; ++y) {
        std::span<Color32> row = dest.Row(y);
        const Lanes* lower = grid.data() + static_cast<std::size_t>(y / kStep - gridFirst) * gridColumns;
        const Lanes* upper = lower + gridColumns;
        const float ty = static_cast<float>(y % kStep) / kStep;
        const float py = static_cast<float>(y) + 0.5f;
        // The sharp middle is tapped where it is; the streaks come from the grid.
        tapCount = 0;
        streaks(dest.width, 1, py);
        for (int x = 0; x < dest.width; ++x)
            if (counts[static_cast<std::size_t>(x)] == 1) addTap(static_cast<float>(x) + 0.5f, py);
        readTaps();
        std::size_t next = 0;
        for (int x = 0; x < dest.width; ++x) {
            if (counts[static_cast<std::size_t>(x)] == 1) {
                row[static_cast<std::size_t>(x)] = taps[next++];
                continue;
            }
            const int i = x / kStep;
            const float tx = static_cast<float>(x % kStep) / kStep;
            const __m128 c = Mix(Mix(lower[i].v, lower[i + 1].v, tx), Mix(upper[i].v, upper[i + 1].v, tx), ty);
            row[static_cast<std::size_t>(x)] = Store(WithAlpha(c, c));
        }
    }
}

}  // namespace

void RegisterBlurKernels() {
    RegisterKernel(shaders::kBlur, Blur, {{"_Amount", 2}, {"_Steps", 2}});
    RegisterKernel(shaders::kBlurTotal, BlurTotal, {{"_Size", 10}});
    RegisterKernel(shaders::kBlurAround, BlurAround, {{"_Size", 10}, {"_Radius", 0.25f}});
    RegisterKernel(shaders::kDreamInTheLight, DreamInTheLight, {{"_Radius", 1}, {"_Quality", 0.2f}});
    RegisterKernel(shaders::kDazzle, Dazzle, {{"_Radius", 10}, {"_Intensity", 1.4f}});
    RegisterKernel(shaders::kTimeTunnel, TimeTunnel, {{"_Size", 3}, {"_Spacing", 2}});
}

}  // namespace camerafilters
