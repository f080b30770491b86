// Per-pixel colour kernels: the wobbling double vision with its tint, grading, sepia, grey,
// brightness-saturation-contrast, night-vision matrix, and the two-image light blends.
#include <algorithm>
#include <cmath>
#include <vector>

#include "camera/filters/kernels/FilterKernels.h"
#include "camera/filters/kernels/KernelSupport.h"
#include "camera/filters/kernels/ShaderNames.h"

namespace camerafilters {
namespace {

__m128 Overlay(__m128 base, __m128 blend) {
    // base < 0.5 ? 2 base blend : 1 - 2 (1 - base)(1 - blend), per channel.
    const __m128 one = Splat(1.0f);
    const __m128 low = _mm_mul_ps(Splat(2.0f), _mm_mul_ps(base, blend));
    const __m128 high = _mm_sub_ps(one, _mm_mul_ps(Splat(2.0f), _mm_mul_ps(_mm_sub_ps(one, base), _mm_sub_ps(one, blend))));
    const __m128 isLow = _mm_cmplt_ps(base, Splat(0.5f));
    return _mm_or_ps(_mm_and_ps(isLow, low), _mm_andnot_ps(isLow, high));
}

// Wobble and double vision by waves, then a tint: half the channel changes are added, the result
// is overlaid with the tint colour 0.5 + change at a strength of 1.2 x fade, then saturated and
// hue-shifted. All waves at 0 leave the geometry alone.
void Drunk(const BlitContext& context, int rowBegin, int rowEnd) {
    const float time = TimeParam(context);
    const float value = Param(context, "_Value", -10, 10);
    const float speed = Param(context, "_Speed", -50, 50);
    const float wavy = Param(context, "_Wavy", -100, 100);
    const float distortion = Param(context, "_Distortion", -10, 10);
    const float distortionWave = Param(context, "_DistortionWave", -100, 100);
    const float fade = Param(context, "_Fade", 0, 1);
    const float hueChange = Param(context, "_ColoredChange", -10, 10);
    const __m128 change =
        Rgb(Param(context, "_ChangeRed", -1, 1), Param(context, "_ChangeGreen", -1, 1), Param(context, "_ChangeBlue", -1, 1), 0);
    const float saturation = Param(context, "_Colored", 0, 4);
    const __m128 tint = _mm_add_ps(Splat(0.5f), change);
    const float strength = std::min(1.0f, fade * 1.2f);
    const bool tinted = fade > 0 || Channel(change, 0) != 0 || Channel(change, 1) != 0 || Channel(change, 2) != 0 ||
                        saturation != 1 || hueChange != 0;
    const ColorMatrix grade = HueMatrix(hueChange * 6.2831853f) * SaturationMatrix(saturation);
    auto colour = [&](__m128 c) {
        if (!tinted) return c;
        const __m128 shifted = _mm_add_ps(c, _mm_mul_ps(change, Splat(0.5f)));
        const __m128 mixed = Mix(shifted, Overlay(_mm_min_ps(_mm_max_ps(shifted, _mm_setzero_ps()), Splat(1)), tint), strength);
        return WithAlpha(grade.Apply(mixed), c);
    };
    if (value == 0 && distortion == 0) {
        // No waves: the tint alone, four pixels a lane, to the figures colour() gives each.
        const Matrix4 grade4(grade);
        const __m128 half = Splat(0.5f), one = Splat(1.0f), two = Splat(2.0f), amount = Splat(strength);
        const __m128 shifts[3] = {Splat(Channel(change, 0) * 0.5f), Splat(Channel(change, 1) * 0.5f), Splat(Channel(change, 2) * 0.5f)};
        const __m128 tints[3] = {Splat(Channel(tint, 0)), Splat(Channel(tint, 1)), Splat(Channel(tint, 2))};
        auto channel = [&](__m128 c, int i) {
            const __m128 shifted = _mm_add_ps(c, shifts[i]);
            const __m128 base = Clamp01x4(shifted);
            const __m128 low = _mm_mul_ps(two, _mm_mul_ps(base, tints[i]));
            const __m128 high = _mm_sub_ps(one, _mm_mul_ps(two, _mm_mul_ps(_mm_sub_ps(one, base), _mm_sub_ps(one, tints[i]))));
            const __m128 overlay = Select4(_mm_cmplt_ps(base, half), low, high);
            return _mm_add_ps(shifted, _mm_mul_ps(_mm_sub_ps(overlay, shifted), amount));
        };
        EachPixel4(context, rowBegin, rowEnd, [&](const Rgb4& c) {
            if (!tinted) return c;
            return grade4.Apply(Rgb4{channel(c.r, 0), channel(c.g, 1), channel(c.b, 2)});
        });
        return;
    }
    const float width = static_cast<float>(context.Destination().width);
    const float height = static_cast<float>(context.Destination().height);
    const engine::PixelRows& dest = context.Destination();
    const SourceMap map(context);
    for (int y = rowBegin; y < rowEnd; ++y) {
        const float v = (static_cast<float>(y) + 0.5f) / height;
        const float sway = distortion * 0.02f * width * FastSin(v * distortionWave + time * speed);
        const float split = value * 0.012f * width * (0.6f + 0.4f * FastSin(time * speed * 0.7f + v * wavy));
        const float dy = value * 0.008f * height * FastSin(time * speed * 0.9f);
        std::span<Color32> row = dest.Row(y);
        for (int x = 0; x < dest.width; ++x) {
            const float px = static_cast<float>(x) + 0.5f + sway;
            const float py = static_cast<float>(y) + 0.5f;
            const __m128 left = Load(Tap(context, map, px - split, py + dy));
            const __m128 right = Load(Tap(context, map, px + split, py - dy));
            row[static_cast<std::size_t>(x)] = Store(colour(Mix(left, right, 0.5f)));
        }
    }
}

// Film grading: an S-curve for contrast, teal shadows and warm highlights, lifted blacks.
void Film(const BlitContext& context, int rowBegin, int rowEnd) {
    const __m128 shadows = Rgb(-0.06f, 0.04f, 0.1f, 0);
    const __m128 highlights = Rgb(0.12f, 0.05f, -0.1f, 0);
    const ColorMatrix muted = SaturationMatrix(0.85f);
    EachPixel(context, rowBegin, rowEnd, [&](__m128 c, int, int) {
        const float l = Luma(c);
        // Smoothstep on each channel is the S-curve.
        const __m128 t = _mm_min_ps(_mm_max_ps(c, _mm_setzero_ps()), Splat(1));
        const __m128 curve = _mm_mul_ps(_mm_mul_ps(t, t), _mm_sub_ps(Splat(3), _mm_mul_ps(Splat(2), t)));
        __m128 out = Mix(c, curve, 0.7f);
        out = _mm_add_ps(out, _mm_mul_ps(shadows, Splat(1 - l)));
        out = _mm_add_ps(out, _mm_mul_ps(highlights, Splat(l)));
        out = _mm_add_ps(Splat(0.04f), _mm_mul_ps(out, Splat(0.94f)));
        return WithAlpha(muted.Apply(out), c);
    });
}

// Psychedelic cycling: hue turns with time and with brightness, saturation raised.
// The hue matrix is A + cos B + sin C, so each brightness band's matrix S H(angle) is
// S A + cos S B + sin S C: four pixels at a time, channel by channel, with each pixel's band giving
// only its cosine and sine.
void HipHop(const BlitContext& context, int rowBegin, int rowEnd) {
    const float time = TimeParam(context);
    const float speed = Param(context, "_Speed", -20, 20);
    const float spread = Param(context, "_Spread", -20, 20);
    // Brightness bands share an angle; 32 of them are smooth enough and cheap.
    constexpr int kBands = 32;
    float cosines[kBands + 1];
    float sines[kBands + 1];
    for (int i = 0; i <= kBands; ++i) {
        const float angle = time * speed + spread * static_cast<float>(i) / static_cast<float>(kBands);
        cosines[i] = std::cos(angle);
        sines[i] = std::sin(angle);
    }
    const ColorMatrix saturate = SaturationMatrix(1.6f);
    const ColorMatrix fixed = saturate * HueMatrix(0, 0);
    const ColorMatrix withCos = saturate * HueMatrix(1, 0);
    const ColorMatrix withSin = saturate * HueMatrix(0, 1);
    // Per output channel and input channel: the fixed part and the cosine and sine parts.
    __m128 a[3][3], b[3][3], c[3][3];
    for (int o = 0; o < 3; ++o)
        for (int i = 0; i < 3; ++i) {
            const float base = fixed.At(o, i);
            a[o][i] = Splat(base);
            b[o][i] = Splat(withCos.At(o, i) - base);
            c[o][i] = Splat(withSin.At(o, i) - base);
        }
    const engine::PixelRows& dest = context.Destination();
    const __m128i byte = _mm_set1_epi32(0xFF);
    const __m128 unit = Splat(1.0f / 255.0f);
    thread_local std::vector<Color32> padded;
    padded.assign(static_cast<std::size_t>((dest.width + 3) & ~3), Color32{});
    for (int y = rowBegin; y < rowEnd; ++y) {
        std::span<Color32> row = dest.Row(y);
        context.SampleRow(y, {padded.data(), row.size()});
        for (std::size_t x = 0; x < row.size(); x += 4) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(padded.data() + x));
            const __m128 in[3] = {_mm_mul_ps(_mm_cvtepi32_ps(_mm_and_si128(v, byte)), unit),
                                  _mm_mul_ps(_mm_cvtepi32_ps(_mm_and_si128(_mm_srli_epi32(v, 8), byte)), unit),
                                  _mm_mul_ps(_mm_cvtepi32_ps(_mm_and_si128(_mm_srli_epi32(v, 16), byte)), unit)};
            const __m128 luma = _mm_add_ps(_mm_add_ps(_mm_mul_ps(in[0], Splat(0.299f)), _mm_mul_ps(in[1], Splat(0.587f))),
                                           _mm_mul_ps(in[2], Splat(0.114f)));
            alignas(16) int bands[4];
            _mm_store_si128(reinterpret_cast<__m128i*>(bands), _mm_cvttps_epi32(_mm_mul_ps(Clamp01x4(luma), Splat(kBands))));
            const __m128 cosine = _mm_setr_ps(cosines[bands[0]], cosines[bands[1]], cosines[bands[2]], cosines[bands[3]]);
            const __m128 sine = _mm_setr_ps(sines[bands[0]], sines[bands[1]], sines[bands[2]], sines[bands[3]]);
            __m128i out = _mm_andnot_si128(_mm_set1_epi32(0x00FFFFFF), v);
            for (int o = 0; o < 3; ++o) {
                __m128 fixedPart = _mm_mul_ps(a[o][0], in[0]);
                __m128 cosPart = _mm_mul_ps(b[o][0], in[0]);
                __m128 sinPart = _mm_mul_ps(c[o][0], in[0]);
                for (int i = 1; i < 3; ++i) {
                    fixedPart = _mm_add_ps(fixedPart, _mm_mul_ps(a[o][i], in[i]));
                    cosPart = _mm_add_ps(cosPart, _mm_mul_ps(b[o][i], in[i]));
                    sinPart = _mm_add_ps(sinPart, _mm_mul_ps(c[o][i], in[i]));
                }
                const __m128 channel = _mm_add_ps(fixedPart, _mm_add_ps(_mm_mul_ps(cosine, cosPart), _mm_mul_ps(sine, sinPart)));
                const __m128i level = _mm_cvtps_epi32(_mm_mul_ps(Clamp01x4(channel), Splat(255.0f)));
                out = _mm_or_si128(out, _mm_slli_epi32(level, 8 * o));
            }
            _mm_storeu_si128(reinterpret_cast<__m128i*>(padded.data() + x), out);
        }
        std::copy(padded.begin(), padded.begin() + static_cast<std::ptrdiff_t>(row.size()), row.begin());
    }
}

// Sepia at a strength (0 none, 1 full).
void OldPhoto(const BlitContext& context, int rowBegin, int rowEnd) {
    const float strength = Param(context, "_Strength", 0, 1);
    const ColorMatrix sepia{{0.393f, 0.769f, 0.189f, 0.349f, 0.686f, 0.168f, 0.272f, 0.534f, 0.131f}};
    const Matrix4 sepia4(sepia);
    const __m128 t = Splat(strength);
    auto mix = [&](__m128 a, __m128 b) { return _mm_add_ps(a, _mm_mul_ps(_mm_sub_ps(b, a), t)); };
    EachPixel4(context, rowBegin, rowEnd, [&](const Rgb4& c) {
        const Rgb4 s = sepia4.Apply(c);
        return Rgb4{mix(c.r, s.r), mix(c.g, s.g), mix(c.b, s.b)};
    });
}

// Saturation blend with a grey twin of the frame: its saturation (none) replaces the frame's.
void Grayscale(const BlitContext& context, int rowBegin, int rowEnd) {
    const float strength = Param(context, "_Strength", 0, 1);
    const ColorMatrix grey = SaturationMatrix(1 - strength);
    const Matrix4 grey4(grey);
    EachPixel4(context, rowBegin, rowEnd, [&](const Rgb4& c) { return grey4.Apply(c); });
}

// Brightness (1 unchanged, each unit above or below a quarter more or less light), saturation
// (0 grey) and contrast around middle grey.
void BlackAndWhite(const BlitContext& context, int rowBegin, int rowEnd) {
    const float brightness = 1 + (Param(context, "_Brightness", -10, 10) - 1) * 0.25f;
    const float contrast = Param(context, "_Contrast", -10, 10);
    const ColorMatrix matrix = SaturationMatrix(Param(context, "_Saturation", 0, 4));
    const Matrix4 matrix4(matrix);
    const __m128 mid = Splat(0.5f);
    const __m128 light = Splat(brightness);
    const __m128 spread = Splat(contrast);
    auto stretch = [&](__m128 v) { return _mm_add_ps(mid, _mm_mul_ps(_mm_sub_ps(v, mid), spread)); };
    EachPixel4(context, rowBegin, rowEnd, [&](const Rgb4& c) {
        const Rgb4 out = matrix4.Apply({_mm_mul_ps(c.r, light), _mm_mul_ps(c.g, light), _mm_mul_ps(c.b, light)});
        return Rgb4{stretch(out.r), stretch(out.g), stretch(out.b)};
    });
}

// Night vision as one colour matrix: brightness into green, with gain.
void NightVision(const BlitContext& context, int rowBegin, int rowEnd) {
    const float gain = Param(context, "_Gain", 0, 8);
    const ColorMatrix green{{0.1f * gain, 0.2f * gain, 0.05f * gain, 0.3f * gain, 0.6f * gain, 0.1f * gain,
                             0.1f * gain, 0.2f * gain, 0.05f * gain}};
    const Matrix4 green4(green);
    EachPixel4(context, rowBegin, rowEnd, [&](const Rgb4& c) { return green4.Apply(c); });
}

// The frame's mirror image: the second camera image of the two-image blends.
template <class Blend>
void WithMirror(const BlitContext& context, int rowBegin, int rowEnd, Blend&& blend) {
    const engine::PixelRows& dest = context.Destination();
    std::vector<Color32> source(static_cast<std::size_t>(dest.width));
    for (int y = rowBegin; y < rowEnd; ++y) {
        context.SampleRow(y, source);
        std::span<Color32> row = dest.Row(y);
        for (int x = 0; x < dest.width; ++x) {
            const __m128 base = Load(source[static_cast<std::size_t>(x)]);
            const __m128 twin = Load(source[static_cast<std::size_t>(dest.width - 1 - x)]);
            row[static_cast<std::size_t>(x)] = Store(WithAlpha(blend(base, twin, x, y), base));
        }
    }
}

// Pin light: where the mirror twin is dark the darker of both shows, where it is light the lighter.
void PinLight(const BlitContext& context, int rowBegin, int rowEnd) {
    const float strength = Param(context, "_Strength", 0, 1);
    WithMirror(context, rowBegin, rowEnd, [&](__m128 base, __m128 twin, int, int) {
        const __m128 doubled = _mm_mul_ps(twin, Splat(2));
        const __m128 darker = _mm_min_ps(base, doubled);
        const __m128 lighter = _mm_max_ps(base, _mm_sub_ps(doubled, Splat(1)));
        const __m128 isDark = _mm_cmplt_ps(twin, Splat(0.5f));
        return Mix(base, _mm_or_ps(_mm_and_ps(isDark, darker), _mm_andnot_ps(isDark, lighter)), strength);
    });
}

// Split-screen light: a bright, warm screen blend of the mirror twin fades in from the top (image
// choice 0) or the bottom (choice 1); the split height and smoothness are in half-frame units.
void SplitLight(const BlitContext& context, int rowBegin, int rowEnd) {
    const bool fromBottom = Param(context, "_Image", 0, 1) >= 0.5f;
    const float split = Param(context, "_Split", -4, 4);
    const float smooth = Param(context, "_Smooth", 0.01f, 8);
    const float height = static_cast<float>(context.Destination().height);
    const __m128 warm = Rgb(1.0f, 0.85f, 0.6f, 1);
    WithMirror(context, rowBegin, rowEnd, [&](__m128 base, __m128 twin, int, int y) {
        const float v = (static_cast<float>(y) + 0.5f) / height;
        const float along = 2 * (fromBottom ? 1 - v : v);
        const float w = SmoothStep(split - smooth * 0.5f, split + smooth * 0.5f, along);
        const __m128 light = _mm_mul_ps(_mm_add_ps(twin, Splat(0.25f)), warm);
        const __m128 one = Splat(1);
        const __m128 screen = _mm_sub_ps(one, _mm_mul_ps(_mm_sub_ps(one, base), _mm_sub_ps(one, light)));
        return Mix(base, screen, w);
    });
}

}  // namespace

void RegisterColorKernels() {
    RegisterKernel(shaders::kDrunk, Drunk,
                   {{"_TimeX", 1}, {"_Value", 1}, {"_Speed", 1.5f}, {"_Wavy", 6}, {"_Distortion", 0.5f},
                    {"_DistortionWave", 8}, {"_Fade", 0}, {"_ColoredChange", 0}, {"_ChangeRed", 0},
                    {"_ChangeGreen", 0}, {"_ChangeBlue", 0}, {"_Colored", 1}});
    RegisterKernel(shaders::kFilm, Film, {});
    RegisterKernel(shaders::kHipHop, HipHop, {{"_TimeX", 0}, {"_Speed", 1.2f}, {"_Spread", 4}});
    RegisterKernel(shaders::kOldPhoto, OldPhoto, {{"_Strength", 1}});
    RegisterKernel(shaders::kGrayscale, Grayscale, {{"_Strength", 1}});
    RegisterKernel(shaders::kBlackAndWhite, BlackAndWhite, {{"_Brightness", 1}, {"_Saturation", 0}, {"_Contrast", 1}});
    RegisterKernel(shaders::kNightVision, NightVision, {{"_Gain", 1.6f}});
    RegisterKernel(shaders::kPinLight, PinLight, {{"_Strength", 0.8f}});
    RegisterKernel(shaders::kSplitLight, SplitLight, {{"_Image", 0}, {"_Split", 1.3f}, {"_Smooth", 1.5f}});
}

}  // namespace camerafilters
