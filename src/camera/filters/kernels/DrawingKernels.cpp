// Drawing looks built on the 3x3 neighbourhood: posterised colour with ink edges (cel, toon,
// comics), screentone manga with speed lines, pencil on paper, and golden edges.
#include <algorithm>
#include <cmath>

#include "camera/filters/kernels/FilterKernels.h"
#include "camera/filters/kernels/KernelSupport.h"
#include "camera/filters/kernels/ShaderNames.h"

namespace camerafilters {
namespace {

// Runs fn(colour, edge, x, y) over the band with the Sobel edge strength of each pixel.
template <class Fn>
void EachWithEdges(const BlitContext& context, int rowBegin, int rowEnd, Fn&& fn) {
    const SourceBand band(context, rowBegin, rowEnd, 1);
    const LumaBand luma(band, rowBegin, rowEnd);
    const engine::PixelRows& dest = context.Destination();
    for (int y = rowBegin; y < rowEnd; ++y) {
        std::span<Color32> row = dest.Row(y);
        const Color32* source = band.Row(y);
        for (int x = 0; x < dest.width; ++x) {
            const __m128 c = Load(source[x]);
            row[static_cast<std::size_t>(x)] = Store(WithAlpha(fn(c, luma.Sobel(x, y), x, y), c));
        }
    }
}

// Colour scaled so that its brightness falls on one of levels steps.
__m128 PosterLuma(__m128 c, float levels) {
    const float l = Luma(c);
    const float stepped = (std::floor(l * levels) + 0.5f) / levels;
    return _mm_mul_ps(c, Splat(stepped / std::max(l, 0.02f)));
}

float Ink(float edge, float threshold) { return 1 - SmoothStep(threshold, threshold * 1.6f, edge); }

void CellShading(const BlitContext& context, int rowBegin, int rowEnd) {
    const float levels = Param(context, "_Levels", 1, 64);
    const float threshold = Param(context, "_EdgeThreshold", 0.01f, 8);
    const ColorMatrix vivid = SaturationMatrix(1.25f);
    EachWithEdges(context, rowBegin, rowEnd, [&](__m128 c, float edge, int, int) {
        return _mm_mul_ps(vivid.Apply(PosterLuma(c, levels)), Splat(Ink(edge, threshold)));
    });
}

void Toon(const BlitContext& context, int rowBegin, int rowEnd) {
    const float levels = Param(context, "_Levels", 1, 64);
    const float threshold = Param(context, "_EdgeThreshold", 0.01f, 8);
    EachWithEdges(context, rowBegin, rowEnd, [&](__m128 c, float edge, int, int) {
        const __m128 flat = PosterLuma(c, levels);
        return _mm_mul_ps(_mm_add_ps(flat, Splat(0.04f)), Splat(0.35f + 0.65f * Ink(edge, threshold)));
    });
}

// Halftone dots on a grid of cell pixels, larger where darker: 1 paper, 0 ink.
float Halftone(int x, int y, float darkness, float cell) {
    const float gx = Fract((static_cast<float>(x) + 0.5f) / cell) - 0.5f;
    const float gy = Fract((static_cast<float>(y) + 0.5f) / cell) - 0.5f;
    const float radius = std::sqrt(Clamp01(darkness)) * 0.62f;
    return SmoothStep(radius - 0.08f, radius + 0.08f, std::sqrt(gx * gx + gy * gy));
}

// Three flat levels per channel, stronger colour, dots in the shadows, black outlines.
void Comics(const BlitContext& context, int rowBegin, int rowEnd) {
    const float cell = Param(context, "_DotSize", 2, 256);
    const float threshold = Param(context, "_EdgeThreshold", 0.01f, 8);
    const ColorMatrix vivid = SaturationMatrix(1.5f);
    EachWithEdges(context, rowBegin, rowEnd, [&](__m128 c, float edge, int x, int y) {
        const __m128 v = _mm_min_ps(_mm_max_ps(vivid.Apply(c), _mm_setzero_ps()), Splat(1));
        const __m128 flat = _mm_div_ps(_mm_cvtepi32_ps(_mm_cvttps_epi32(_mm_mul_ps(v, Splat(2.99f)))), Splat(2));
        const float shadow = 1 - Luma(c) * 1.6f;
        const float dots = Lerp(1.0f, Halftone(x, y, shadow, cell), shadow > 0 ? 0.8f : 0.0f);
        return _mm_mul_ps(flat, Splat(dots * Ink(edge, threshold)));
    });
}

// Manga: white paper, screentone in the middle greys, black in the deep shadows, ink edges.
float MangaTone(float l, float edge, int x, int y) {
    const float tone = l < 0.18f ? 0.0f : (l < 0.6f ? Halftone(x, y, 1.1f - l * 1.4f, 5) : 1.0f);
    return tone * Ink(edge, 0.3f);
}

void Manga(const BlitContext& context, int rowBegin, int rowEnd) {
    EachWithEdges(context, rowBegin, rowEnd, [&](__m128 c, float edge, int x, int y) {
        return Splat(0.04f + 0.92f * MangaTone(Luma(c), edge, x, y));
    });
}

// Speed lines: thin wedges aimed at the centre, one chance per 1/240 of a turn, each starting at a
// ragged distance, redrawn 8 times a second. Lines() gives 1 on a line.
class SpeedLines {
public:
    SpeedLines(const BlitContext& context, float time)
        : m_Width(static_cast<float>(context.Destination().width)), m_Height(static_cast<float>(context.Destination().height)) {
        const int tick = Whole(time * 8);
        for (int sector = 0; sector < kSectors; ++sector) {
            const std::uint32_t h = Hash(sector, tick, 5);
            m_Start[sector] = Unit(h) < 0.55f ? -1.0f : 0.22f + 0.2f * Unit(Hash(h));
        }
    }
    float At(int x, int y) const {
        const float dx = (static_cast<float>(x) + 0.5f - m_Width * 0.5f) / m_Height;
        const float dy = (static_cast<float>(y) + 0.5f - m_Height * 0.5f) / m_Height;
        const float r2 = dx * dx + dy * dy;
        if (r2 < 0.22f * 0.22f) return 0;  // no line starts this close to the centre
        const float turn = (FastAtan2(dy, dx) + 3.1415927f) / 6.2831853f * static_cast<float>(kSectors);
        const float start = m_Start[std::clamp(static_cast<int>(turn), 0, kSectors - 1)];
        if (start < 0) return 0;
        const float across = std::fabs(Fract(turn) - 0.5f) * 2;  // 0 in the wedge's middle
        const float r = std::sqrt(r2);
        const float thin = 1 - SmoothStep(0.2f, 0.6f, across + 0.25f * (1 - SmoothStep(start, start + 0.25f, r)));
        return thin * SmoothStep(start, start + 0.08f, r);
    }

private:
    static constexpr int kSectors = 240;
    float m_Width;
    float m_Height;
    float m_Start[kSectors];
};

void MangaFlash(const BlitContext& context, int rowBegin, int rowEnd) {
    const SpeedLines lines(context, TimeParam(context));
    EachWithEdges(context, rowBegin, rowEnd, [&](__m128 c, float edge, int x, int y) {
        const float paper = 0.04f + 0.92f * MangaTone(Luma(c), edge, x, y);
        return Splat(paper * (1 - lines.At(x, y)));
    });
}

void MangaFlashWhite(const BlitContext& context, int rowBegin, int rowEnd) {
    const SpeedLines lines(context, TimeParam(context));
    EachWithEdges(context, rowBegin, rowEnd, [&](__m128 c, float edge, int x, int y) {
        // A darker print, so the white lines carry.
        const float paper = 0.04f + 0.7f * MangaTone(Luma(c) * 0.8f, edge, x, y);
        return Splat(Lerp(paper, 1.0f, lines.At(x, y)));
    });
}

// Pencil strokes where edges are, light shading, on warm paper with a fixed grain.
void Paper(const BlitContext& context, int rowBegin, int rowEnd) {
    const __m128 paper = Rgb(0.96f, 0.93f, 0.86f);
    const __m128 graphite = Rgb(0.22f, 0.22f, 0.26f);
    EachWithEdges(context, rowBegin, rowEnd, [&](__m128 c, float edge, int x, int y) {
        const float stroke = Clamp01(edge * 2.6f) + (1 - Luma(c)) * 0.22f;
        const float grain = 0.94f + 0.06f * Unit(Hash(x, y / 2, 3));
        return _mm_mul_ps(Mix(paper, graphite, Clamp01(stroke)), Splat(grain));
    });
}

// Edges in gold over a dimmed frame.
void GoldenPower(const BlitContext& context, int rowBegin, int rowEnd) {
    const float gain = Param(context, "_Gain", 0, 64);
    const float dim = Param(context, "_Dim", 0, 1);
    const __m128 gold = Rgb(1.0f, 0.78f, 0.25f);
    EachWithEdges(context, rowBegin, rowEnd, [&](__m128 c, float edge, int, int) {
        return _mm_add_ps(_mm_mul_ps(c, Splat(dim)), _mm_mul_ps(gold, Splat(edge * gain)));
    });
}

}  // namespace

void RegisterDrawingKernels() {
    RegisterKernel(shaders::kCellShading, CellShading, {{"_Levels", 4}, {"_EdgeThreshold", 0.35f}});
    RegisterKernel(shaders::kToon, Toon, {{"_Levels", 5}, {"_EdgeThreshold", 0.45f}});
    RegisterKernel(shaders::kComics, Comics, {{"_DotSize", 6}, {"_EdgeThreshold", 0.3f}});
    RegisterKernel(shaders::kManga, Manga, {});
    RegisterKernel(shaders::kMangaFlash, MangaFlash, {{"_TimeX", 0}});
    RegisterKernel(shaders::kMangaFlashWhite, MangaFlashWhite, {{"_TimeX", 0}});
    RegisterKernel(shaders::kPaper, Paper, {});
    RegisterKernel(shaders::kGoldenPower, GoldenPower, {{"_Gain", 2.5f}, {"_Dim", 0.3f}});
}

}  // namespace camerafilters
