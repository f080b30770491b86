// Gradient maps: brightness looked up in a colour ramp (thermal, fire, electric, technical), and the
// four-shade green handheld look.
#include <array>

#include "camera/filters/kernels/FilterKernels.h"
#include "camera/filters/kernels/KernelSupport.h"
#include "camera/filters/kernels/ShaderNames.h"

namespace camerafilters {
namespace {

using Stop = GradientMap::Stop;

// In these ramps the first number of a stop is its brightness and the rest its colour. The
// brightness values rise from 0 to 1, and GradientMap's search needs that order.
constexpr std::array<Stop, 5> kFireRamp{{{0, 0, 0, 0}, {0.3f, 0.55f, 0.02f, 0}, {0.6f, 0.95f, 0.35f, 0.02f},
                                         {0.85f, 1, 0.8f, 0.2f}, {1, 1, 1, 0.85f}}};
constexpr std::array<Stop, 4> kIceRamp{{{0, 0, 0, 0.05f}, {0.4f, 0.05f, 0.25f, 0.6f}, {0.75f, 0.4f, 0.8f, 1}, {1, 0.95f, 1, 1}}};
constexpr std::array<Stop, 4> kToxicRamp{{{0, 0, 0.02f, 0}, {0.4f, 0.1f, 0.45f, 0.05f}, {0.75f, 0.6f, 0.95f, 0.1f}, {1, 0.95f, 1, 0.7f}}};
constexpr std::array<Stop, 4> kSunsetRamp{{{0, 0.08f, 0, 0.18f}, {0.4f, 0.6f, 0.1f, 0.45f}, {0.75f, 1, 0.5f, 0.3f}, {1, 1, 0.92f, 0.6f}}};
constexpr std::array<Stop, 6> kThermalRamp{{{0, 0, 0, 0.1f}, {0.2f, 0.1f, 0, 0.6f}, {0.4f, 0.6f, 0, 0.7f},
                                            {0.6f, 1, 0.1f, 0.1f}, {0.8f, 1, 0.8f, 0}, {1, 1, 1, 1}}};
constexpr std::array<Stop, 4> kElectricRamp{{{0, 0, 0, 0.05f}, {0.45f, 0.05f, 0.2f, 0.85f}, {0.8f, 0.3f, 0.85f, 1}, {1, 1, 1, 1}}};
constexpr std::array<Stop, 4> kHeroFireRamp{{{0, 0.05f, 0, 0}, {0.4f, 0.75f, 0.05f, 0}, {0.75f, 1, 0.6f, 0}, {1, 1, 1, 0.6f}}};
// The ramp turns from red at 0.55 to green at 0.8, so bright parts come out green rather than a
// lighter red.
constexpr std::array<Stop, 5> kEvilRamp{{{0, 0, 0, 0}, {0.3f, 0.25f, 0, 0.3f}, {0.55f, 0.7f, 0.02f, 0.1f},
                                         {0.8f, 0.2f, 0.9f, 0.3f}, {1, 0.85f, 1, 0.75f}}};

template <std::size_t N>
void MapRamp(const BlitContext& context, int rowBegin, int rowEnd, const std::array<Stop, N>& ramp, float fade) {
    // The 256-entry table is built once per call, so per pixel only a luma, a lookup and a blend
    // remain. A fade of 1 shows the ramp alone; 0.9 leaves a tenth of the source colour.
    const GradientMap map(ramp);
    EachPixel(context, rowBegin, rowEnd, [&](__m128 c, int, int) { return WithAlpha(Mix(c, map.At(Luma(c)), fade), c); });
}

// The thermal gradient: a choice of ramp (0 fire, 1 ice, 2 toxic, 3 sunset) and a fade.
void Fire(const BlitContext& context, int rowBegin, int rowEnd) {
    const int choice = Whole(Param(context, "_Gradient", 0, 3));
    const float fade = Param(context, "_Fade", 0, 1);
    switch (choice) {
        case 1: MapRamp(context, rowBegin, rowEnd, kIceRamp, fade); break;
        case 2: MapRamp(context, rowBegin, rowEnd, kToxicRamp, fade); break;
        case 3: MapRamp(context, rowBegin, rowEnd, kSunsetRamp, fade); break;
        // Choice 0 lands here, as would any value without a case of its own.
        default: MapRamp(context, rowBegin, rowEnd, kFireRamp, fade); break;
    }
}

void ThermalVision(const BlitContext& context, int rowBegin, int rowEnd) {
    MapRamp(context, rowBegin, rowEnd, kThermalRamp, 1.0f);
}

// The electric ramp flickers a little with time, row by row.
void HeroElectric(const BlitContext& context, int rowBegin, int rowEnd) {
    const float time = TimeParam(context);
    const GradientMap map(kElectricRamp);
    EachPixel(context, rowBegin, rowEnd, [&](__m128 c, int, int y) {
        // The factor stays within 0.92 to 1.08, and 0.05 radians per row makes a wave about 126
        // rows tall. A white pixel can ask the map for up to 1.08, so At has to accept values past
        // the end of the ramp.
        const float flicker = 1 + 0.08f * FastSin(time * 23.0f + static_cast<float>(y) * 0.05f);
        return WithAlpha(map.At(Luma(c) * flicker), c);
    });
}

void HeroFire(const BlitContext& context, int rowBegin, int rowEnd) { MapRamp(context, rowBegin, rowEnd, kHeroFireRamp, 0.9f); }

void DarkEvil(const BlitContext& context, int rowBegin, int rowEnd) { MapRamp(context, rowBegin, rowEnd, kEvilRamp, 1.0f); }

// Blocks of about 1/144 of the height in four greens, dithered by a 4x4 ordered pattern.
void EightBitsGB(const BlitContext& context, int rowBegin, int rowEnd) {
    static constexpr float kBayer[16] = {0, 8, 2, 10, 12, 4, 14, 6, 3, 11, 1, 9, 15, 7, 13, 5};
    // Ordered dark to light, because the dithered brightness is used directly as the index.
    const __m128 shades[4] = {Rgb(0.06f, 0.22f, 0.06f), Rgb(0.19f, 0.38f, 0.19f), Rgb(0.55f, 0.67f, 0.06f),
                              Rgb(0.61f, 0.74f, 0.06f)};
    const engine::PixelRows& dest = context.Destination();
    // Adding 0.5 rounds to the nearest size: 720 rows over 144 lines give 5 pixels. The minimum of
    // 1 matters for small frames, where 0 would divide by zero below and never advance the column
    // loop.
    const int block = std::max(1, Whole(static_cast<float>(dest.height) / Param(context, "_Lines", 16, 4096) + 0.5f));
    const SourceMap map(context);
    for (int y = rowBegin; y < rowEnd; ++y) {
        std::span<Color32> row = dest.Row(y);
        const int by = y / block;
        // Blocks are counted from the top of the row numbering, not from rowBegin, so a block
        // split between two bands samples the same point in both and shows no seam.
        const float cy = static_cast<float>(by * block) + static_cast<float>(block) * 0.5f;
        for (int bx = 0; bx * block < dest.width; ++bx) {
            const float cx = static_cast<float>(bx * block) + static_cast<float>(block) * 0.5f;
            const float l = Luma(Load(Tap(context, map, cx, cy)));
            // The offset runs from about -0.167 to 0.146. At brightness 0.5, the 7 cells above 8
            // reach shade 2 and the other 9 stay at shade 1, which reads as a tone in between.
            const float dither = (kBayer[(by & 3) * 4 + (bx & 3)] / 16.0f - 0.5f) / 3.0f;
            // With 3.999 instead of 4, full brightness truncates to 3, the last shade.
            const int shade = std::clamp(static_cast<int>(Clamp01(l + dither) * 3.999f), 0, 3);
            const Color32 out = Store(shades[shade]);
            // The last block may hang over the right edge: at width 642 and block 5 it covers only
            // 640 and 641.
            const int end = std::min(dest.width, (bx + 1) * block);
            for (int x = bx * block; x < end; ++x) row[static_cast<std::size_t>(x)] = out;
        }
    }
}

}  // namespace

void RegisterGradientKernels() {
    // These keys must match the strings the kernels pass to Param.
    RegisterKernel(shaders::kFire, Fire, {{"_Gradient", 0}, {"_Fade", 1}});
    RegisterKernel(shaders::kThermalVision, ThermalVision, {});
    RegisterKernel(shaders::kHeroElectric, HeroElectric, {{"_TimeX", 0}});
    RegisterKernel(shaders::kHeroFire, HeroFire, {});
    RegisterKernel(shaders::kDarkEvil, DarkEvil, {});
    RegisterKernel(shaders::kEightBitsGB, EightBitsGB, {{"_Lines", 144}});
}

}  // namespace camerafilters
