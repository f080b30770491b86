// Masks and looks over the frame: spotlight, eye-shaped visions, binocular and scanning night
// vision, old film, zebra stripes. Positions are measured in heights from the frame's centre so
// circles stay round on any aspect.
#include <cmath>

#include "camera/filters/kernels/FilterKernels.h"
#include "camera/filters/kernels/KernelSupport.h"
#include "camera/filters/kernels/ShaderNames.h"

namespace camerafilters {
namespace {

struct Frame {
    float width;
    float height;
    explicit Frame(const BlitContext& context)
        : width(static_cast<float>(context.Destination().width)), height(static_cast<float>(context.Destination().height)) {}
    // Offset of pixel (x, y) from the centre, in heights.
    float Dx(int x) const { return (static_cast<float>(x) + 0.5f - width * 0.5f) / height; }
    float Dy(int y) const { return (static_cast<float>(y) + 0.5f - height * 0.5f) / height; }
};

void Spot(const BlitContext& context, int rowBegin, int rowEnd) {
    const float radius = Param(context, "_Radius", 0, 10);
    const float soft = Param(context, "_Soft", 0.001f, 2);
    const float outside = Param(context, "_Outside", 0, 1);
    const Frame frame(context);
    EachPixel(context, rowBegin, rowEnd, [&](__m128 c, int x, int y) {
        const float d = std::sqrt(frame.Dx(x) * frame.Dx(x) + frame.Dy(y) * frame.Dy(y));
        const float light = Lerp(1.0f, outside, SmoothStep(radius, radius + soft, d));
        return WithAlpha(_mm_mul_ps(c, Splat(light)), c);
    });
}

// Two almond-shaped eyes: inside, the frame tinted; outside, black.
struct EyeLook {
    float spacing;  // centre to eye, in heights
    float width;    // half width of an eye
    float height;   // half height at its middle
    float slant;    // how much the outer corner rises
    __m128 tint;
};

float EyeOpening(const EyeLook& look, float dx, float dy) {
    const float ex = (std::fabs(dx) - look.spacing) / look.width;
    const float ey = (dy - look.slant * ex) / look.height;
    // Almond: the height falls off as 1 - ex^2 towards the corners.
    const float edge = 1 - ex * ex;
    if (edge <= 0) return 0;
    const float inside = edge - std::fabs(ey);
    return SmoothStep(0.0f, 0.15f, inside);
}

void Eyes(const BlitContext& context, int rowBegin, int rowEnd, const EyeLook& look) {
    const Frame frame(context);
    EachPixel(context, rowBegin, rowEnd, [&](__m128 c, int x, int y) {
        const float open = EyeOpening(look, frame.Dx(x), frame.Dy(y) - 0.02f);
        const __m128 seen = _mm_mul_ps(_mm_add_ps(c, Splat(0.05f)), look.tint);
        return WithAlpha(_mm_mul_ps(seen, Splat(open)), c);
    });
}

void DevilEyes(const BlitContext& context, int rowBegin, int rowEnd) {
    Eyes(context, rowBegin, rowEnd, {0.32f, 0.3f, 0.2f, 0.18f, Rgb(1.45f, 0.45f, 0.35f)});
}

void GoblinEyes(const BlitContext& context, int rowBegin, int rowEnd) {
    Eyes(context, rowBegin, rowEnd, {0.36f, 0.34f, 0.15f, -0.1f, Rgb(0.7f, 1.4f, 0.45f)});
}

__m128 NightGreen(__m128 c, float grain) {
    const float l = Luma(c) * 1.8f + grain;
    return Rgb(l * 0.25f, l, l * 0.3f);
}

// Two overlapping circles of night vision with grain; black around them.
void BinocularsNightVision(const BlitContext& context, int rowBegin, int rowEnd) {
    const float time = TimeParam(context);
    const float noise = Param(context, "_Noise", 0, 1) + 0.06f;
    const Frame frame(context);
    const int seed = Whole(time * 24);
    EachPixel(context, rowBegin, rowEnd, [&](__m128 c, int x, int y) {
        const float dy = frame.Dy(y);
        const float left = Length(frame.Dx(x) + 0.22f, dy);
        const float right = Length(frame.Dx(x) - 0.22f, dy);
        const float open = 1 - SmoothStep(0.4f, 0.42f, std::min(left, right));
        const float grain = (Unit(Hash(x, y, seed)) - 0.5f) * noise;
        return WithAlpha(_mm_mul_ps(NightGreen(c, grain), Splat(open)), c);
    });
}

// Night vision with fine scan lines and a bright band running down the frame.
void NightVisionScan(const BlitContext& context, int rowBegin, int rowEnd) {
    const float time = TimeParam(context);
    const Frame frame(context);
    const float band = 1 - Fract(time * 0.35f);
    const int seed = Whole(time * 24);
    EachPixel(context, rowBegin, rowEnd, [&](__m128 c, int x, int y) {
        const float v = (static_cast<float>(y) + 0.5f) / frame.height;
        const float lines = (y % 3 == 0) ? 0.7f : 1.0f;
        const float sweep = 1 + 0.5f * (1 - SmoothStep(0.0f, 0.06f, std::fabs(v - band)));
        const float grain = (Unit(Hash(x, y, seed)) - 0.5f) * 0.08f;
        const float vignette = 1 - SmoothStep(0.5f, 0.95f, Length(frame.Dx(x), frame.Dy(y)));
        return WithAlpha(_mm_mul_ps(NightGreen(c, grain), Splat(lines * sweep * vignette)), c);
    });
}

// Old film: sepia or grey, grain, flicker, vignette, a few vertical scratches, dust; the roll
// variant also slides its frame so that the black bar between frames passes now and then.
struct FilmLook {
    float sepia;
    float scratches;
    bool roll;
};

void OldFilmLook(const BlitContext& context, int rowBegin, int rowEnd, const FilmLook& look) {
    const float time = TimeParam(context);
    const Frame frame(context);
    const int tick = Whole(time * 12);  // the film's own frame rate
    const float flicker = 0.9f + 0.1f * Unit(Hash(tick, 7));
    const ColorMatrix tone = look.sepia > 0
                                 ? ColorMatrix{{0.393f, 0.769f, 0.189f, 0.349f, 0.686f, 0.168f, 0.272f, 0.534f, 0.131f}}
                                 : SaturationMatrix(0);
    float scratchX[3];
    for (int i = 0; i < 3; ++i) scratchX[i] = Unit(Hash(tick, i, 11)) * frame.width;
    // The roll jumps by a whole bar every few seconds and slides back.
    const float slide = look.roll ? std::max(0.0f, FastSin(time * 0.9f) - 0.85f) / 0.15f : 0.0f;
    const SourceMap map(context);
    const engine::PixelRows& dest = context.Destination();
    for (int y = rowBegin; y < rowEnd; ++y) {
        std::span<Color32> row = dest.Row(y);
        float sy = static_cast<float>(y) + 0.5f + slide * frame.height;
        // The bar between two frames sits where the slid position wraps.
        const bool onBar = look.roll && slide > 0 && std::fabs(sy - frame.height) < frame.height * 0.04f;
        if (sy >= frame.height) sy -= frame.height;
        for (int x = 0; x < dest.width; ++x) {
            __m128 c = Load(Tap(context, map, static_cast<float>(x) + 0.5f, sy));
            c = tone.Apply(c);
            float light = flicker * (1 - 0.6f * SmoothStep(0.35f, 0.9f, Length(frame.Dx(x), frame.Dy(y))));
            light += (Unit(Hash(x, y, tick)) - 0.5f) * 0.14f;
            for (int i = 0; i < 3 && i < look.scratches; ++i)
                if (std::fabs(static_cast<float>(x) - scratchX[i]) < 0.8f) light *= 1.35f;
            if ((Hash(x / 3, y / 3, tick) & 0x3FFF) == 0) light *= 0.2f;  // dust
            if (onBar) light = 0.02f;
            row[static_cast<std::size_t>(x)] = Store(WithAlpha(_mm_mul_ps(c, Splat(light)), c));
        }
    }
}

void OldFilm(const BlitContext& context, int rowBegin, int rowEnd) { OldFilmLook(context, rowBegin, rowEnd, {1, 2, false}); }

void OldRollOfFilm(const BlitContext& context, int rowBegin, int rowEnd) {
    OldFilmLook(context, rowBegin, rowEnd, {0, 3, true});
}

// Diagonal stripes that drift: alternate stripes colour the frame's brightness magenta and cyan.
void Zebra(const BlitContext& context, int rowBegin, int rowEnd) {
    const float time = TimeParam(context);
    const float period = Param(context, "_Period", 2, 4096);
    const __m128 first = Rgb(1.2f, 0.35f, 0.8f);
    const __m128 second = Rgb(0.25f, 0.95f, 1.15f);
    EachPixel(context, rowBegin, rowEnd, [&](__m128 c, int x, int y) {
        const float phase = Fract((static_cast<float>(x + y) + time * 40.0f) / period);
        const float w = SmoothStep(0.45f, 0.55f, phase) * (1 - SmoothStep(0.95f, 1.0f, phase));
        const __m128 grey = Splat(Luma(c) * 1.1f);
        return WithAlpha(_mm_mul_ps(grey, Mix(first, second, w)), c);
    });
}

}  // namespace

void RegisterVisionKernels() {
    RegisterKernel(shaders::kSpot, Spot, {{"_Radius", 0.4f}, {"_Soft", 0.12f}, {"_Outside", 0.08f}});
    RegisterKernel(shaders::kDevilEyes, DevilEyes, {});
    RegisterKernel(shaders::kGoblinEyes, GoblinEyes, {});
    RegisterKernel(shaders::kBinocularsNightVision, BinocularsNightVision, {{"_TimeX", 0}, {"_Noise", 0}});
    RegisterKernel(shaders::kNightVisionScan, NightVisionScan, {{"_TimeX", 0}});
    RegisterKernel(shaders::kOldFilm, OldFilm, {{"_TimeX", 0}});
    RegisterKernel(shaders::kOldRollOfFilm, OldRollOfFilm, {{"_TimeX", 0}});
    RegisterKernel(shaders::kZebra, Zebra, {{"_TimeX", 0}, {"_Period", 28}});
}

}  // namespace camerafilters
