// Drawing looks built on the 3x3 neighbourhood: posterised colour with ink edges (cel, toon,
// comics), screentone manga with speed lines, pencil on paper, and golden edges.
#include <algorithm>
#include <cmath>

#include "camera/filters/kernels/FilterKernels.h"
#include "camera/filters/kernels/KernelSupport.h"
#include "camera/filters/kernels/ShaderNames.h"

namespace camerafilters {
namespace {

// One band's rows for the loops below: each source row padded to whole groups of four pixels, its
// luma and Sobel edges, and an output row of the same padding. Buffers are the thread's, kept.
class EdgeRows {
public:
    EdgeRows(const BlitContext& context, int rowBegin, int rowEnd)
        : m_Dest(context.Destination()), m_Band(context, rowBegin, rowEnd, 1), m_Luma(m_Band, rowBegin, rowEnd),
          m_Width(m_Dest.width), m_Padded((m_Dest.width + 3) & ~3) {
        Scratch& scratch = Buffers();
        for (auto* v : {&scratch.pixels, &scratch.out}) v->assign(static_cast<std::size_t>(m_Padded), Color32{});
        for (auto* v : {&scratch.luma, &scratch.edge}) v->assign(static_cast<std::size_t>(m_Padded), 0.0f);
        pixels = scratch.pixels.data();
        out = scratch.out.data();
        luma = scratch.luma.data();
        edge = scratch.edge.data();
    }
    int width() const { return m_Width; }
    int padded() const { return m_Padded; }
    // Fills pixels, luma and edge for row y.
    void Read(int y) {
        std::copy_n(m_Band.Row(y), m_Width, pixels);
        m_Luma.SobelRow(y, edge);
        for (int x = 0; x < m_Padded; x += 4) _mm_storeu_ps(luma + x, Luma4(pixels + x));
    }
    // Writes out to destination row y.
    void Write(int y) const { std::copy_n(out, m_Width, m_Dest.Row(y).data()); }

    Color32* pixels;
    Color32* out;
    float* luma;
    float* edge;

private:
    struct Scratch {
        std::vector<Color32> pixels, out;
        std::vector<float> luma, edge;
    };
    static Scratch& Buffers() {
        thread_local Scratch scratch;
        return scratch;
    }
    const engine::PixelRows& m_Dest;
    const SourceBand m_Band;
    const LumaBand m_Luma;
    int m_Width;
    int m_Padded;
};

// Runs fn(colour, edge, x, y) over the band with the Sobel edge strength of each pixel.
template <class Fn>
void EachWithEdges(const BlitContext& context, int rowBegin, int rowEnd, Fn&& fn) {
    EdgeRows rows(context, rowBegin, rowEnd);
    for (int y = rowBegin; y < rowEnd; ++y) {
        rows.Read(y);
        for (int x = 0; x < rows.width(); ++x) {
            const __m128 c = Load(rows.pixels[x]);
            rows.out[x] = Store(WithAlpha(fn(c, rows.edge[x], x, y), c));
        }
        rows.Write(y);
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

// Halftone dots on a grid of cell pixels, larger where darker: 1 paper, 0 ink. The squared offsets
// from the cell's middle are worked out once per column and once per row.
class Halftone {
public:
    Halftone(int padded, float cell) : m_Cell(cell), m_Columns(Columns()) {
        m_Columns.resize(static_cast<std::size_t>(padded));
        for (int x = 0; x < padded; ++x) {
            const float gx = Offset(x);
            m_Columns[static_cast<std::size_t>(x)] = gx * gx;
        }
    }
    void SetRow(int y) {
        const float gy = Offset(y);
        m_Row = _mm_set1_ps(gy * gy);
    }
    __m128 At(int x, __m128 darkness) const {
        const __m128 distance = _mm_sqrt_ps(_mm_add_ps(_mm_loadu_ps(m_Columns.data() + x), m_Row));
        const __m128 radius = _mm_mul_ps(_mm_sqrt_ps(Clamp01x4(darkness)), _mm_set1_ps(0.62f));
        return SmoothStep4(_mm_sub_ps(radius, _mm_set1_ps(0.08f)), _mm_set1_ps(1 / 0.16f), distance);
    }

private:
    float Offset(int i) const { return Fract((static_cast<float>(i) + 0.5f) / m_Cell) - 0.5f; }
    static std::vector<float>& Columns() {
        thread_local std::vector<float> columns;
        return columns;
    }
    float m_Cell;
    __m128 m_Row = _mm_setzero_ps();
    std::vector<float>& m_Columns;
};

// 1 where there is no edge, falling to 0 over [threshold, 1.6 threshold].
class EdgeInk {
public:
    explicit EdgeInk(float threshold) : m_From(_mm_set1_ps(threshold)), m_Inverse(_mm_set1_ps(1 / (threshold * 0.6f))) {}
    __m128 At(__m128 edge) const { return _mm_sub_ps(_mm_set1_ps(1.0f), SmoothStep4(m_From, m_Inverse, edge)); }

private:
    __m128 m_From;
    __m128 m_Inverse;
};

// Three flat levels per channel, stronger colour, dots in the shadows, black outlines. Dots and ink
// are one factor per pixel, worked out four at a time before the colour.
void Comics(const BlitContext& context, int rowBegin, int rowEnd) {
    const float cell = Param(context, "_DotSize", 2, 256);
    const EdgeInk ink(Param(context, "_EdgeThreshold", 0.01f, 8));
    const ColorMatrix vivid = SaturationMatrix(1.5f);
    EdgeRows rows(context, rowBegin, rowEnd);
    Halftone halftone(rows.padded(), cell);
    thread_local std::vector<float> factors;
    factors.resize(static_cast<std::size_t>(rows.padded()));
    const __m128 one = _mm_set1_ps(1.0f);
    for (int y = rowBegin; y < rowEnd; ++y) {
        rows.Read(y);
        halftone.SetRow(y);
        for (int x = 0; x < rows.padded(); x += 4) {
            const __m128 shadow = _mm_sub_ps(one, _mm_mul_ps(_mm_loadu_ps(rows.luma + x), _mm_set1_ps(1.6f)));
            const __m128 weight = _mm_and_ps(_mm_cmpgt_ps(shadow, _mm_setzero_ps()), _mm_set1_ps(0.8f));
            const __m128 dots = _mm_add_ps(one, _mm_mul_ps(_mm_sub_ps(halftone.At(x, shadow), one), weight));
            _mm_storeu_ps(factors.data() + x, _mm_mul_ps(dots, ink.At(_mm_loadu_ps(rows.edge + x))));
        }
        for (int x = 0; x < rows.width(); ++x) {
            const __m128 c = Load(rows.pixels[x]);
            const __m128 v = Clamp01x4(vivid.Apply(c));
            const __m128 flat = _mm_mul_ps(_mm_cvtepi32_ps(_mm_cvttps_epi32(_mm_mul_ps(v, Splat(2.99f)))), Splat(0.5f));
            rows.out[x] = Store(WithAlpha(_mm_mul_ps(flat, Splat(factors[static_cast<std::size_t>(x)])), c));
        }
        rows.Write(y);
    }
}

// Manga: white paper, screentone in the middle greys, black in the deep shadows, ink edges.
__m128 MangaTone(const Halftone& halftone, int x, __m128 l, __m128 edge) {
    static const EdgeInk ink(0.3f);
    const __m128 dotted = halftone.At(x, _mm_sub_ps(_mm_set1_ps(1.1f), _mm_mul_ps(l, _mm_set1_ps(1.4f))));
    const __m128 tone = _mm_and_ps(_mm_cmpge_ps(l, _mm_set1_ps(0.18f)),
                                   Select4(_mm_cmplt_ps(l, _mm_set1_ps(0.6f)), dotted, _mm_set1_ps(1.0f)));
    return _mm_mul_ps(tone, ink.At(edge));
}

// Speed lines: thin wedges aimed at the centre, one chance per 1/240 of a turn, each starting at a
// ragged distance, redrawn 8 times a second. At() gives 1 on a line, for four pixels of a row.
class SpeedLines {
public:
    SpeedLines(const BlitContext& context, float time, int padded)
        : m_Width(static_cast<float>(context.Destination().width)), m_Height(static_cast<float>(context.Destination().height)),
          m_Columns(Columns()) {
        const int tick = Whole(time * 8);
        for (int sector = 0; sector < kSectors; ++sector) {
            const std::uint32_t h = Hash(sector, tick, 5);
            m_Start[sector] = Unit(h) < 0.55f ? -1.0f : 0.22f + 0.2f * Unit(Hash(h));
        }
        m_Columns.resize(static_cast<std::size_t>(padded));
        for (int x = 0; x < padded; ++x) m_Columns[static_cast<std::size_t>(x)] = (static_cast<float>(x) + 0.5f - m_Width * 0.5f) / m_Height;
    }
    void SetRow(int y) { m_Dy = _mm_set1_ps((static_cast<float>(y) + 0.5f - m_Height * 0.5f) / m_Height); }
    __m128 At(int x) const {
        const __m128 dx = _mm_loadu_ps(m_Columns.data() + x);
        const __m128 r2 = _mm_add_ps(_mm_mul_ps(dx, dx), _mm_mul_ps(m_Dy, m_Dy));
        const __m128 turn = _mm_mul_ps(_mm_div_ps(_mm_add_ps(FastAtan2x4(m_Dy, dx), _mm_set1_ps(3.1415927f)), _mm_set1_ps(6.2831853f)),
                                       _mm_set1_ps(static_cast<float>(kSectors)));
        const __m128i whole = _mm_cvttps_epi32(turn);
        alignas(16) int sectors[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(sectors), whole);
        auto start = [&](int i) { return m_Start[std::clamp(sectors[i], 0, kSectors - 1)]; };
        const __m128 from = _mm_setr_ps(start(0), start(1), start(2), start(3));
        // 0 in the wedge's middle
        const __m128 across = _mm_mul_ps(_mm_andnot_ps(_mm_set1_ps(-0.0f), _mm_sub_ps(_mm_sub_ps(turn, _mm_cvtepi32_ps(whole)), _mm_set1_ps(0.5f))),
                                         _mm_set1_ps(2.0f));
        const __m128 r = _mm_sqrt_ps(r2);
        const __m128 one = _mm_set1_ps(1.0f);
        const __m128 taper = _mm_mul_ps(_mm_set1_ps(0.25f), _mm_sub_ps(one, SmoothStep4(from, _mm_set1_ps(1 / 0.25f), r)));
        const __m128 thin = _mm_sub_ps(one, SmoothStep4(_mm_set1_ps(0.2f), _mm_set1_ps(1 / 0.4f), _mm_add_ps(across, taper)));
        // No line starts this close to the centre, nor in a sector without one.
        const __m128 drawn = _mm_and_ps(_mm_cmpge_ps(r2, _mm_set1_ps(0.22f * 0.22f)), _mm_cmpge_ps(from, _mm_setzero_ps()));
        return _mm_and_ps(drawn, _mm_mul_ps(thin, SmoothStep4(from, _mm_set1_ps(1 / 0.08f), r)));
    }

private:
    static std::vector<float>& Columns() {
        thread_local std::vector<float> columns;
        return columns;
    }
    static constexpr int kSectors = 240;
    float m_Width;
    float m_Height;
    float m_Start[kSectors];
    __m128 m_Dy = _mm_setzero_ps();
    std::vector<float>& m_Columns;
};

// The grey manga looks: paper(tone, lines) per four pixels; lines is 0 without speed lines.
template <class Paper>
void EachManga(const BlitContext& context, int rowBegin, int rowEnd, bool speedLines, float lightness, Paper&& paper) {
    EdgeRows rows(context, rowBegin, rowEnd);
    Halftone halftone(rows.padded(), 5);
    SpeedLines lines(context, speedLines ? TimeParam(context) : 0.0f, speedLines ? rows.padded() : 0);
    const __m128 scale = _mm_set1_ps(lightness);
    for (int y = rowBegin; y < rowEnd; ++y) {
        rows.Read(y);
        halftone.SetRow(y);
        lines.SetRow(y);
        for (int x = 0; x < rows.padded(); x += 4) {
            const __m128 tone = MangaTone(halftone, x, _mm_mul_ps(_mm_loadu_ps(rows.luma + x), scale), _mm_loadu_ps(rows.edge + x));
            const __m128 line = speedLines ? lines.At(x) : _mm_setzero_ps();
            _mm_storeu_si128(reinterpret_cast<__m128i*>(rows.out + x), GreyWithAlpha4(paper(tone, line), rows.pixels + x));
        }
        rows.Write(y);
    }
}

void Manga(const BlitContext& context, int rowBegin, int rowEnd) {
    EachManga(context, rowBegin, rowEnd, false, 1.0f, [](__m128 tone, __m128) {
        return _mm_add_ps(_mm_set1_ps(0.04f), _mm_mul_ps(_mm_set1_ps(0.92f), tone));
    });
}

// Black speed lines over the print.
void MangaFlash(const BlitContext& context, int rowBegin, int rowEnd) {
    EachManga(context, rowBegin, rowEnd, true, 1.0f, [](__m128 tone, __m128 line) {
        const __m128 paper = _mm_add_ps(_mm_set1_ps(0.04f), _mm_mul_ps(_mm_set1_ps(0.92f), tone));
        return _mm_mul_ps(paper, _mm_sub_ps(_mm_set1_ps(1.0f), line));
    });
}

// A darker print, so the white lines carry.
void MangaFlashWhite(const BlitContext& context, int rowBegin, int rowEnd) {
    EachManga(context, rowBegin, rowEnd, true, 0.8f, [](__m128 tone, __m128 line) {
        const __m128 paper = _mm_add_ps(_mm_set1_ps(0.04f), _mm_mul_ps(_mm_set1_ps(0.7f), tone));
        return _mm_add_ps(paper, _mm_mul_ps(_mm_sub_ps(_mm_set1_ps(1.0f), paper), line));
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
