#include "engine/render/Rasterizer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numeric>
#include <optional>
#include <unordered_map>
#include <vector>

#include <emmintrin.h>

#include "engine/render/FastSpan.h"
#include "engine/render/PixelMath.h"

namespace engine {
namespace {

constexpr int kMaxSamples = 16;
constexpr float kHalfDiagonal = 0.70711f;

struct Plane {
    float a = 0, b = 0, c = 0;
    float At(float x, float y) const { return a * x + b * y + c; }
};

// Signed distances to four polygon edges, positive inside, side by side for the row spans. A
// polygon's last block is filled up with edges that hold every point.
struct alignas(16) EdgeBlock {
    float a[4] = {0, 0, 0, 0}, b[4] = {0, 0, 0, 0};
    float c[4] = {kEverywhere, kEverywhere, kEverywhere, kEverywhere};

    static constexpr float kEverywhere = std::numeric_limits<float>::infinity();
};

struct EdgeRange {
    const EdgeBlock* first = nullptr;
    const EdgeBlock* last = nullptr;
    const EdgeBlock* begin() const { return first; }
    const EdgeBlock* end() const { return last; }
};

// Edges and bounds lead, in one cache line: counting a stroke's polygons reads nothing else.
struct PolygonSetup {
    EdgeRange edges;  // in the frame scratch's edges
    int x0, y0, x1, y1;  // pixel bounds, end exclusive
    Plane u, v, r, g, b, alpha;
    bool constantColor = true;
    Premul color;
};

struct CommandSetup {
    const DrawCommand* command;
    const PolygonSetup* polygons;  // set once every polygon of the frame is in place
    std::size_t firstPolygon;      // in the frame scratch's polygons, unless kept
    std::size_t polygonCount;
    bool kept;
    int x0, y0, x1, y1;
    // Every polygon is of one colour without a texture (a plain stroke): without supersampling
    // its pixels need only count the polygons covering them.
    bool uniform = false;
};

// A polygon of a command in one band: the band's list holds them in drawing order.
struct BandEntry {
    std::uint32_t setup;
    std::uint32_t polygon;
};

struct SamplePattern {
    int count = 1;
    float dx[kMaxSamples] = {0};
    float dy[kMaxSamples] = {0};
};

// n-rooks pattern: one sample per column and per row of an n by n grid, rows stepped by a stride
// coprime with n so the samples spread over the pixel.
SamplePattern MakePattern(int level) {
    SamplePattern p;
    p.count = std::clamp(level, 1, kMaxSamples);
    if (p.count == 1) return p;
    int stride = 3;
    while (std::gcd(stride, p.count) != 1) ++stride;
    for (int i = 0; i < p.count; ++i) {
        p.dx[i] = (i + 0.5f) / p.count - 0.5f;
        p.dy[i] = ((i * stride) % p.count + 0.5f) / p.count - 0.5f;
    }
    return p;
}

Plane PlaneThrough(const DrawVertex& p0, const DrawVertex& p1, const DrawVertex& p2, float det,
                   float f0, float f1, float f2) {
    float x10 = p1.position.x - p0.position.x, y10 = p1.position.y - p0.position.y;
    float x20 = p2.position.x - p0.position.x, y20 = p2.position.y - p0.position.y;
    Plane plane;
    plane.a = ((f1 - f0) * y20 - (f2 - f0) * y10) / det;
    plane.b = (x10 * (f2 - f0) - x20 * (f1 - f0)) / det;
    plane.c = f0 - plane.a * p0.position.x - plane.b * p0.position.y;
    return plane;
}

bool SetupPolygon(const DrawVertex* v, int n, const RasterTarget& target, PolygonSetup& out, std::vector<EdgeBlock>& edges) {
    float area = 0;
    for (int i = 0; i < n; ++i) {
        const Vector2& p = v[i].position;
        const Vector2& q = v[(i + 1) % n].position;
        area += p.x * q.y - q.x * p.y;
    }
    if (std::fabs(area) < 1e-6f) return false;
    const float sign = area > 0 ? 1.0f : -1.0f;

    float minX = v[0].position.x, maxX = minX, minY = v[0].position.y, maxY = minY;
    int edgeCount = 0;
    for (int i = 0; i < n; ++i) {
        const Vector2& p = v[i].position;
        const Vector2& q = v[(i + 1) % n].position;
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
        float ex = q.x - p.x, ey = q.y - p.y, len = std::sqrt(ex * ex + ey * ey);
        if (len < 1e-6f) continue;
        float k = sign / len;
        if (edgeCount % 4 == 0) edges.emplace_back();
        EdgeBlock& block = edges.back();
        const int lane = edgeCount++ % 4;
        block.a[lane] = -ey * k, block.b[lane] = ex * k, block.c[lane] = (ey * p.x - ex * p.y) * k;
    }

    // Attributes come from the widest fan triangle, which is the best conditioned.
    int best = 1;
    float bestDet = 0;
    for (int i = 1; i + 1 < n; ++i) {
        float det = (v[i].position.x - v[0].position.x) * (v[i + 1].position.y - v[0].position.y) -
                    (v[i + 1].position.x - v[0].position.x) * (v[i].position.y - v[0].position.y);
        if (std::fabs(det) > std::fabs(bestDet)) bestDet = det, best = i;
    }
    const DrawVertex &a = v[0], &b = v[best], &c = v[best + 1];
    auto plane = [&](auto field) { return PlaneThrough(a, b, c, bestDet, field(a), field(b), field(c)); };
    out.u = plane([](const DrawVertex& d) { return d.uv.x; });
    out.v = plane([](const DrawVertex& d) { return d.uv.y; });
    out.constantColor = true;
    for (int i = 1; i < n; ++i) out.constantColor = out.constantColor && v[i].color == v[0].color;
    out.color = Premul::FromStraight(v[0].color);
    if (!out.constantColor) {
        out.r = plane([](const DrawVertex& d) { return d.color.r * d.color.a; });
        out.g = plane([](const DrawVertex& d) { return d.color.g * d.color.a; });
        out.b = plane([](const DrawVertex& d) { return d.color.b * d.color.a; });
        out.alpha = plane([](const DrawVertex& d) { return d.color.a; });
    }

    out.x0 = std::max(0, static_cast<int>(std::floor(minX)) - 1);
    out.y0 = std::max(0, static_cast<int>(std::floor(minY)) - 1);
    out.x1 = std::min(target.width, static_cast<int>(std::ceil(maxX)) + 1);
    out.y1 = std::min(target.height, static_cast<int>(std::ceil(maxY)) + 1);
    return out.x0 < out.x1 && out.y0 < out.y1;
}

// Pixel bounds of a clip rectangle: the pixels whose centres it holds.
void ClipBounds(const Rect& clip, int& x0, int& y0, int& x1, int& y1) {
    x0 = std::max(x0, static_cast<int>(std::ceil(clip.xMin() - 0.5f)));
    y0 = std::max(y0, static_cast<int>(std::ceil(clip.yMin() - 0.5f)));
    x1 = std::min(x1, static_cast<int>(std::ceil(clip.xMax() - 0.5f)));
    y1 = std::min(y1, static_cast<int>(std::ceil(clip.yMax() - 0.5f)));
}

// Pixel index ceil(x) as static_cast<int>(std::ceil(x)) gives it on this processor, four at a
// time: beyond the int range (and for NaN) the conversion's own 0x80000000.
inline __m128i CeilToInt(__m128 x) {
    const __m128i truncated = _mm_cvttps_epi32(x), invalid = _mm_set1_epi32(INT32_MIN);
    const __m128i below = _mm_castps_si128(_mm_cmplt_ps(_mm_cvtepi32_ps(truncated), x));
    return _mm_sub_epi32(truncated, _mm_andnot_si128(_mm_cmpeq_epi32(truncated, invalid), below));
}

inline __m128i Select(__m128i mask, __m128i a, __m128i b) { return _mm_or_si128(_mm_and_si128(mask, a), _mm_andnot_si128(mask, b)); }

// The pixels [lo, hi) of a row whose centres lie at least t inside every edge. Left and bottom
// edges hold the centres on them, right and top edges do not, so abutting rectangles share no pixel.
// Four edges at a time.
void RowSpan(const PolygonSetup& p, float py, float t, int& lo, int& hi) {
    const __m128 y = _mm_set1_ps(py), inner = _mm_set1_ps(t), zero = _mm_setzero_ps();
    const __m128 up = _mm_set1_ps(1e-7f), down = _mm_set1_ps(-1e-7f), half = _mm_set1_ps(0.5f);
    __m128i low = _mm_set1_epi32(lo), high = _mm_set1_epi32(hi), empty = _mm_setzero_si128();
    for (const EdgeBlock& e : p.edges) {
        const __m128 a = _mm_load_ps(e.a), b = _mm_load_ps(e.b);
        const __m128 k = _mm_add_ps(_mm_mul_ps(b, y), _mm_load_ps(e.c));
        const __m128i at = CeilToInt(_mm_sub_ps(_mm_div_ps(_mm_sub_ps(inner, k), a), half));
        const __m128i left = _mm_castps_si128(_mm_cmpgt_ps(a, up)), right = _mm_castps_si128(_mm_cmplt_ps(a, down));
        const __m128i raised = _mm_and_si128(left, _mm_cmpgt_epi32(at, low));
        low = Select(raised, at, low);
        const __m128i lowered = _mm_and_si128(right, _mm_cmplt_epi32(at, high));
        high = Select(lowered, at, high);
        // A level edge holds the row or none of it.
        const __m128 rising = _mm_cmpgt_ps(b, zero);
        const __m128 outside = _mm_or_ps(_mm_and_ps(rising, _mm_cmplt_ps(k, inner)), _mm_andnot_ps(rising, _mm_cmple_ps(k, inner)));
        empty = _mm_or_si128(empty, _mm_andnot_si128(_mm_or_si128(left, right), _mm_castps_si128(outside)));
    }
    alignas(16) int lows[4], highs[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(lows), low);
    _mm_store_si128(reinterpret_cast<__m128i*>(highs), high);
    lo = std::max(std::max(lows[0], lows[1]), std::max(lows[2], lows[3]));
    hi = std::min(std::min(highs[0], highs[1]), std::min(highs[2], highs[3]));
    if (_mm_movemask_epi8(empty) != 0) hi = lo;
}

float EdgeCoverage(const PolygonSetup& p, float px, float py, const SamplePattern& pattern) {
    int inside = 0;
    for (int s = 0; s < pattern.count; ++s) {
        float sx = px + pattern.dx[s], sy = py + pattern.dy[s];
        bool in = true;
        for (const EdgeBlock& e : p.edges) {
            for (int lane = 0; lane < 4; ++lane) in = in && !(e.a[lane] * sx + e.b[lane] * sy + e.c[lane] < 0);
            if (!in) break;
        }
        inside += in;
    }
    return static_cast<float>(inside) / pattern.count;
}

inline Premul Shade(const PolygonSetup& p, const DrawTexture& texture, float px, float py) {
    Premul color = p.constantColor
                       ? p.color
                       : Premul{p.r.At(px, py), p.g.At(px, py), p.b.At(px, py), p.alpha.At(px, py)};
    if (texture.Empty()) return color;
    return pixel::Sample(texture, p.u.At(px, py), p.v.At(px, py)) * color;
}

// Per-thread scratch where the polygons of one command meet before the command is blended. Each
// row notes the span its polygons touched, so a long thin command (a stroke across the page) is
// blended and cleared over what it covers, not over its whole bounding box. Blending leaves the
// scratch zeroed for the next command.
struct Accumulator {
    std::vector<Premul> color;
    std::vector<float> coverage;
    std::vector<int> rowLo, rowHi;
    int x0 = 0, y0 = 0, width = 0;

    void Reset(int ax0, int ay0, int ax1, int ay1) {
        x0 = ax0, y0 = ay0, width = ax1 - ax0;
        const std::size_t rows = static_cast<std::size_t>(ay1 - ay0);
        const std::size_t size = static_cast<std::size_t>(width) * rows;
        if (color.size() < size) color.resize(size, Premul{}), coverage.resize(size, 0.0f);
        rowLo.assign(rows, ax1);
        rowHi.assign(rows, ax0);
    }
    void Touch(int y, int lo, int hi) {
        const std::size_t row = static_cast<std::size_t>(y - y0);
        rowLo[row] = std::min(rowLo[row], lo);
        rowHi[row] = std::max(rowHi[row], hi);
    }
    void Add(int x, int y, const Premul& c, float cover) {
        std::size_t i = static_cast<std::size_t>(y - y0) * width + (x - x0);
        color[i] += c * cover;
        coverage[i] += cover;
    }
    void Count(int y, int lo, int hi) {
        float* row = coverage.data() + static_cast<std::size_t>(y - y0) * width - x0;
        for (int x = lo; x < hi; ++x) row[x] += 1.0f;
    }
};

// What a pixel covered by `count` polygons of a plain stroke receives: the colour added once for
// each and divided by the count again (centres exactly on a shared edge belong to both
// neighbours), the same sums as the accumulating path. A sum that comes out exactly opaque leaves
// the same pixel whatever lay under it, so that pixel is worked out once for each count.
class CountedColor {
public:
    explicit CountedColor(const Premul& color) : m_Color(color) {}

    void Blend(Color32& pixel, int count) {
        if (const Color32* replaced = Replacement(count)) {
            pixel = *replaced;
        } else {
            pixel::BlendOver(pixel, count > kCounts ? Sum(count) : m_Entries[count - 1].sum);
        }
    }

    // The pixel a count leaves whatever lay under it, if its sum is exactly opaque.
    const Color32* Replacement(int count) {
        if (count > kCounts) return nullptr;
        Entry& entry = m_Entries[count - 1];
        if (!entry.known) {
            entry.known = true;
            entry.sum = Sum(count);
            entry.opaque = entry.sum.a == 1.0f;
            pixel::BlendOver(entry.pixel, entry.sum);
        }
        return entry.opaque ? &entry.pixel : nullptr;
    }

    // The pixel that every count from 1 to `most` leaves whatever lay under it, if they all leave
    // the same one.
    std::optional<Color32> SameUpTo(int most) const {
        Premul sum;
        Color32 first;
        for (int count = 1; count <= most; ++count) {
            // The additions of Sum, one more each time.
            sum += m_Color;
            const float cover = static_cast<float>(count);
            const Premul c = cover > 1.0f ? sum * (1.0f / cover) : sum;
            if (c.a != 1.0f) return std::nullopt;
            Color32 pixel{0, 0, 0, 255};
            pixel::BlendOver(pixel, c);
            if (count == 1) first = pixel;
            if (!(pixel == first)) return std::nullopt;
        }
        return first;
    }

private:
    static constexpr int kCounts = 16;
    struct Entry {
        bool known = false, opaque = false;
        Premul sum;
        Color32 pixel{0, 0, 0, 255};
    };

    Premul Sum(int count) const {
        Premul c;
        const float cover = static_cast<float>(count);
        for (float k = 0; k < cover; k += 1.0f) c += m_Color;
        if (cover > 1.0f) c = c * (1.0f / cover);
        return c;
    }

    Premul m_Color;
    Entry m_Entries[kCounts];
};

// Polygons set up once for a command whose producer keys its contents (a finished stroke), kept
// by the drawing thread while frames go on showing it.
struct KeptSetup {
    std::vector<PolygonSetup> polygons;
    std::vector<EdgeBlock> edges;
    int targetWidth = 0, targetHeight = 0;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // bounds of its polygons
    bool uniform = false;
    unsigned lastDraw = 0;
};

// Draws a kept setup outlives when no command shows it (a second camera drawing the same strokes
// in between keeps its own).
constexpr unsigned kKeptDraws = 8;

// Storage of one Draw, kept by its thread for the next so that steady frames do not allocate.
// Edges are recorded as offsets while polygons are set up (the vector may still grow), then
// turned into pointers once it is complete.
struct FrameScratch {
    std::vector<CommandSetup> setups;
    std::vector<PolygonSetup> polygons;
    std::vector<std::size_t> edgeOffsets;  // two per polygon: first and end
    std::vector<EdgeBlock> edges;
    std::vector<std::uint32_t> bandStart;  // entries of band b are [bandStart[b], bandStart[b + 1])
    std::vector<BandEntry> entries;
    std::vector<Accumulator> accumulators;  // one per job
    std::unordered_map<std::uint64_t, KeptSetup> kept;
    unsigned draws = 0;
};

// Sets up the polygons of a command after those already in `polygons`, with their edges as
// offsets into `edges`, and widens the bounds by each; false when none is drawable.
bool SetupPolygons(const DrawCommand& command, const RasterTarget& target, std::vector<PolygonSetup>& polygons,
                   std::vector<std::size_t>& edgeOffsets, std::vector<EdgeBlock>& edges, int& x0, int& y0, int& x1,
                   int& y1) {
    const std::size_t before = polygons.size();
    x0 = target.width, y0 = target.height, x1 = 0, y1 = 0;
    std::size_t first = 0;
    for (std::uint8_t count : command.polygonSizes) {
        PolygonSetup polygon;
        const std::size_t firstEdge = edges.size();
        if (first + count <= command.vertices.size() &&
            SetupPolygon(command.vertices.data() + first, count, target, polygon, edges)) {
            x0 = std::min(x0, polygon.x0), y0 = std::min(y0, polygon.y0);
            x1 = std::max(x1, polygon.x1), y1 = std::max(y1, polygon.y1);
            polygons.push_back(polygon);
            edgeOffsets.push_back(firstEdge);
            edgeOffsets.push_back(edges.size());
        } else {
            edges.resize(firstEdge);
        }
        first += count;
    }
    return polygons.size() > before;
}

void PointEdges(std::vector<PolygonSetup>& polygons, std::size_t from, const std::vector<std::size_t>& edgeOffsets,
                const std::vector<EdgeBlock>& edges) {
    for (std::size_t i = from; i < polygons.size(); ++i) {
        polygons[i].edges = {edges.data() + edgeOffsets[2 * i], edges.data() + edgeOffsets[2 * i + 1]};
    }
}

bool Uniform(const DrawCommand& command, const PolygonSetup* polygons, std::size_t count) {
    if (!command.texture.Empty()) return false;
    for (std::size_t i = 0; i < count; ++i) {
        const Premul& a = polygons[i].color;
        const Premul& b = polygons[0].color;
        if (!polygons[i].constantColor || a.r != b.r || a.g != b.g || a.b != b.b || a.a != b.a) return false;
    }
    return true;
}

// The kept setup of a keyed command, made on its first frame or for a new target size.
const KeptSetup* Kept(FrameScratch& scratch, const DrawCommand& command, const RasterTarget& target) {
    KeptSetup& kept = scratch.kept[command.contentKey];
    kept.lastDraw = scratch.draws;
    if (kept.targetWidth == target.width && kept.targetHeight == target.height) {
        return kept.polygons.empty() ? nullptr : &kept;
    }
    kept.targetWidth = target.width, kept.targetHeight = target.height;
    kept.polygons.clear();
    kept.edges.clear();
    thread_local std::vector<std::size_t> offsets;
    offsets.clear();
    if (!SetupPolygons(command, target, kept.polygons, offsets, kept.edges, kept.x0, kept.y0, kept.x1, kept.y1)) {
        return nullptr;
    }
    PointEdges(kept.polygons, 0, offsets, kept.edges);
    kept.uniform = Uniform(command, kept.polygons.data(), kept.polygons.size());
    return &kept;
}

void ForgetUnshown(FrameScratch& scratch) {
    std::erase_if(scratch.kept, [draws = scratch.draws](const auto& entry) {
        return draws - entry.second.lastDraw >= kKeptDraws;
    });
}

class BandDrawer {
public:
    BandDrawer(const SamplePattern& pattern, const RasterTarget& target, Accumulator& accumulator)
        : m_Pattern(pattern), m_Target(target), m_Accumulator(accumulator) {}

    // The polygons [first, last) of one command that reach the band.
    void DrawCommand(const CommandSetup& setup, const BandEntry* first, const BandEntry* last, int bandY0,
                     int bandY1) {
        int y0 = std::max(setup.y0, bandY0), y1 = std::min(setup.y1, bandY1);
        if (y0 >= y1) return;
        if (setup.polygonCount == 1) {
            DrawPolygon(setup, setup.polygons[0], y0, y1, nullptr);
            return;
        }
        const bool counted = setup.uniform && m_Pattern.count == 1;
        if (counted) {
            // Where every count the band can hold leaves one and the same pixel (an opaque
            // stroke), the polygons need no counting: each lays that pixel over its spans.
            if (const auto pixel = CountedColor(setup.polygons[0].color).SameUpTo(static_cast<int>(last - first))) {
                for (const BandEntry* entry = first; entry != last; ++entry) {
                    EachSpan(setup, setup.polygons[entry->polygon], y0, y1,
                             [&](int y, int lo, int hi) { pixel::Fill(&m_Target.At(lo, y), static_cast<std::size_t>(hi - lo), *pixel); });
                }
                return;
            }
        }
        m_Accumulator.Reset(setup.x0, y0, setup.x1, y1);
        for (const BandEntry* entry = first; entry != last; ++entry) {
            const PolygonSetup& polygon = setup.polygons[entry->polygon];
            if (counted) {
                CountPolygon(setup, polygon, y0, y1);
            } else {
                DrawPolygon(setup, polygon, y0, y1, &m_Accumulator);
            }
        }
        if (counted) {
            BlendCounts(setup.polygons[0].color, y0, y1);
            return;
        }
        for (int y = y0; y < y1; ++y) {
            const std::size_t row = static_cast<std::size_t>(y - y0);
            for (int x = m_Accumulator.rowLo[row]; x < m_Accumulator.rowHi[row]; ++x) {
                std::size_t i = row * m_Accumulator.width + (x - setup.x0);
                float cover = m_Accumulator.coverage[i];
                if (cover <= 0.0f) continue;
                Premul c = m_Accumulator.color[i];
                m_Accumulator.color[i] = Premul{};
                m_Accumulator.coverage[i] = 0.0f;
                // Centres exactly on a shared edge belong to both neighbours; count them once.
                if (cover > 1.0f) c = c * (1.0f / cover);
                pixel::BlendOver(m_Target.At(x, y), c);
            }
        }
    }

private:
    // The counts of a plain stroke's rows onto the target, leaving them zeroed.
    void BlendCounts(const Premul& color, int y0, int y1) {
        CountedColor counted(color);
        for (int y = y0; y < y1; ++y) {
            const std::size_t row = static_cast<std::size_t>(y - y0);
            const int lo = m_Accumulator.rowLo[row], hi = m_Accumulator.rowHi[row];
            float* counts = m_Accumulator.coverage.data() + row * m_Accumulator.width - m_Accumulator.x0;
            Color32* pixels = &m_Target.At(0, y);
            auto blend = [&](int x) {
                if (counts[x] <= 0.0f) return;
                counted.Blend(pixels[x], static_cast<int>(counts[x]));
                counts[x] = 0.0f;
            };
            int x = lo;
            // Four at a time: most of a stroke lies under one polygon, or under none between its turns.
            for (; x + 4 <= hi; x += 4) {
                const __m128 four = _mm_loadu_ps(counts + x);
                if (_mm_movemask_ps(_mm_cmpgt_ps(four, _mm_setzero_ps())) == 0) continue;
                const Color32* once = Replacement(counted, four);
                if (once) {
                    std::fill_n(pixels + x, 4, *once);
                    _mm_storeu_ps(counts + x, _mm_setzero_ps());
                } else {
                    blend(x), blend(x + 1), blend(x + 2), blend(x + 3);
                }
            }
            for (; x < hi; ++x) blend(x);
        }
    }

    // The pixel four counts of one leave, if that count's sum is opaque.
    static const Color32* Replacement(CountedColor& counted, __m128 four) {
        return _mm_movemask_ps(_mm_cmpeq_ps(four, _mm_set1_ps(1.0f))) == 0xF ? counted.Replacement(1) : nullptr;
    }

    void Put(int x, int y, const Premul& c, float cover, Accumulator* acc) {
        if (acc) {
            acc->Add(x, y, c, cover);
        } else {
            pixel::BlendOver(m_Target.At(x, y), cover >= 1.0f ? c : c * cover);
        }
    }

    // span(y, lo, hi) for each row's pixels whose centres the polygon holds, within the band.
    template <class Span>
    static void EachSpan(const CommandSetup& setup, const PolygonSetup& p, int bandY0, int bandY1, const Span& span) {
        const int xMin = std::max(setup.x0, p.x0), xMax = std::min(setup.x1, p.x1);
        const int y0 = std::max(bandY0, p.y0), y1 = std::min(bandY1, p.y1);
        for (int y = y0; y < y1; ++y) {
            int lo = xMin, hi = xMax;
            RowSpan(p, y + 0.5f, 0.0f, lo, hi);
            if (lo < hi) span(y, lo, hi);
        }
    }

    // Each pixel whose centre the polygon holds counts it once.
    void CountPolygon(const CommandSetup& setup, const PolygonSetup& p, int bandY0, int bandY1) {
        EachSpan(setup, p, bandY0, bandY1, [this](int y, int lo, int hi) {
            m_Accumulator.Touch(y, lo, hi);
            m_Accumulator.Count(y, lo, hi);
        });
    }

    void DrawPolygon(const CommandSetup& setup, const PolygonSetup& p, int bandY0, int bandY1, Accumulator* acc) {
        const DrawTexture& texture = setup.command->texture;
        const int xMin = std::max(setup.x0, p.x0), xMax = std::min(setup.x1, p.x1);
        const int y0 = std::max(bandY0, p.y0), y1 = std::min(bandY1, p.y1);
        const bool smooth = m_Pattern.count > 1;
        for (int y = y0; y < y1; ++y) {
            const float py = y + 0.5f;
            int lo = xMin, hi = xMax;
            RowSpan(p, py, smooth ? -kHalfDiagonal : 0.0f, lo, hi);
            if (lo >= hi) continue;
            if (acc) acc->Touch(y, lo, hi);
            int innerLo = lo, innerHi = hi;
            if (smooth) {
                RowSpan(p, py, kHalfDiagonal, innerLo, innerHi);
                innerLo = std::max(innerLo, lo), innerHi = std::min(innerHi, hi);
                if (innerLo > innerHi) innerLo = innerHi = hi;
            }
            for (int x = lo; x < innerLo; ++x) EdgePixel(p, texture, x, y, acc);
            if (!acc && p.constantColor && innerHi > innerLo) {
                const float px = innerLo + 0.5f;
                pixel::FastSpan(&m_Target.At(innerLo, y), innerHi - innerLo, texture, p.u.At(px, py), p.v.At(px, py),
                                p.u.a, p.v.a, p.color);
            } else {
                for (int x = innerLo; x < innerHi; ++x) Put(x, y, Shade(p, texture, x + 0.5f, py), 1.0f, acc);
            }
            for (int x = std::max(innerHi, innerLo); x < hi; ++x) EdgePixel(p, texture, x, y, acc);
        }
    }

    void EdgePixel(const PolygonSetup& p, const DrawTexture& texture, int x, int y, Accumulator* acc) {
        float px = x + 0.5f, py = y + 0.5f;
        float cover = EdgeCoverage(p, px, py, m_Pattern);
        if (cover > 0.0f) Put(x, y, Shade(p, texture, px, py), cover, acc);
    }

    const SamplePattern& m_Pattern;
    const RasterTarget& m_Target;
    Accumulator& m_Accumulator;
};

// Lists each band's polygons, in drawing order, so that a band goes through only what reaches it.
void BinByBand(FrameScratch& scratch, int bands) {
    const int rows = Rasterizer::kBandRows;
    auto each = [&](auto&& visit) {
        for (std::uint32_t s = 0; s < scratch.setups.size(); ++s) {
            const CommandSetup& setup = scratch.setups[s];
            for (std::uint32_t i = 0; i < setup.polygonCount; ++i) {
                const PolygonSetup& p = setup.polygons[i];
                const int y0 = std::max(setup.y0, p.y0), y1 = std::min(setup.y1, p.y1);
                if (y0 >= y1 || std::max(setup.x0, p.x0) >= std::min(setup.x1, p.x1)) continue;
                for (int band = y0 / rows; band <= (y1 - 1) / rows; ++band) visit(band, BandEntry{s, i});
            }
        }
    };
    scratch.bandStart.assign(static_cast<std::size_t>(bands) + 1, 0);
    each([&](int band, BandEntry) { ++scratch.bandStart[band + 1]; });
    for (int band = 0; band < bands; ++band) scratch.bandStart[band + 1] += scratch.bandStart[band];
    scratch.entries.resize(scratch.bandStart[bands]);
    thread_local std::vector<std::uint32_t> next;
    next.assign(scratch.bandStart.begin(), scratch.bandStart.end() - 1);
    each([&](int band, BandEntry entry) { scratch.entries[next[band]++] = entry; });
}

void DrawBands(FrameScratch& scratch, const RasterTarget& target, const RasterRows& rows, int antiAliasing,
               const Rasterizer::ParallelFor& parallel) {
    const SamplePattern pattern = MakePattern(antiAliasing);
    const int bands = (target.height + Rasterizer::kBandRows - 1) / Rasterizer::kBandRows;
    BinByBand(scratch, bands);
    const int firstBand = rows.begin / Rasterizer::kBandRows;
    const int endBand = (rows.end - 1) / Rasterizer::kBandRows + 1;
    // Each job takes a run of bands worth waking a thread for, so few rows stay on few threads.
    const std::int64_t pixels = static_cast<std::int64_t>(target.width) * (rows.end - rows.begin);
    const int jobs =
        static_cast<int>(std::clamp<std::int64_t>(pixels / Rasterizer::kPixelsPerJob, 1, endBand - firstBand));
    struct Work {
        FrameScratch& scratch;
        const SamplePattern& pattern;
        const RasterTarget& target;
        const RasterRows& rows;
        int firstBand, bands, jobs;
        void Run(int job) const {
            BandDrawer drawer(pattern, target, scratch.accumulators[job]);
            const int first = firstBand + static_cast<int>(static_cast<std::int64_t>(bands) * job / jobs);
            const int end = firstBand + static_cast<int>(static_cast<std::int64_t>(bands) * (job + 1) / jobs);
            for (int band = first; band < end; ++band) {
                const int y0 = std::max(rows.begin, band * Rasterizer::kBandRows);
                const int y1 = std::min(rows.end, (band + 1) * Rasterizer::kBandRows);
                const BandEntry* entry = scratch.entries.data() + scratch.bandStart[band];
                const BandEntry* last = scratch.entries.data() + scratch.bandStart[band + 1];
                while (entry != last) {
                    const BandEntry* group = entry;
                    while (entry != last && entry->setup == group->setup) ++entry;
                    drawer.DrawCommand(scratch.setups[group->setup], group, entry, y0, y1);
                }
            }
        }
    };
    const Work work{scratch, pattern, target, rows, firstBand, endBand - firstBand, parallel && jobs > 1 ? jobs : 1};
    // Each job has its own, kept with the scratch: a steady frame finds them grown to size.
    if (scratch.accumulators.size() < static_cast<std::size_t>(work.jobs)) scratch.accumulators.resize(work.jobs);
    if (work.jobs > 1) {
        // One pointer is all the job holds, small enough for std::function to keep without allocating.
        parallel(work.jobs, [w = &work](int job) { w->Run(job); });
    } else {
        work.Run(0);
    }
}

}  // namespace

void Rasterizer::AntiAliasing(int level) { m_AntiAliasing = std::clamp(level, 1, kMaxSamples); }

void Rasterizer::Draw(const DrawList& commands, const RasterTarget& target) const {
    Draw(std::span<const DrawCommand>(commands), target);
}

void Rasterizer::Draw(std::span<const DrawCommand> commands, const RasterTarget& target) const {
    thread_local std::vector<const DrawCommand*> pointers;
    // Borrowed, so that a draw from inside another on this thread still finds its own list.
    std::vector<const DrawCommand*> list = std::move(pointers);
    list.clear();
    for (const DrawCommand& command : commands) list.push_back(&command);
    Draw(list, target);
    pointers = std::move(list);
}

void Rasterizer::Draw(std::span<const DrawCommand* const> commands, const RasterTarget& target) const {
    Draw(commands, target, {0, target.height});
}

void Rasterizer::Draw(std::span<const DrawCommand* const> commands, const RasterTarget& target,
                      RasterRows rows) const {
    if (!target.pixels || target.width <= 0 || target.height <= 0) return;
    rows.begin = std::max(rows.begin, 0), rows.end = std::min(rows.end, target.height);
    if (rows.Empty()) return;
    thread_local FrameScratch kept;
    FrameScratch scratch = std::move(kept);
    ++scratch.draws;
    scratch.setups.clear();
    scratch.polygons.clear();
    scratch.edgeOffsets.clear();
    scratch.edges.clear();
    for (const DrawCommand* command : commands) {
        CommandSetup setup{command, nullptr, 0, 0, false, 0, rows.begin, target.width, rows.end};
        if (command->clipped) ClipBounds(command->clip, setup.x0, setup.y0, setup.x1, setup.y1);
        if (setup.x0 >= setup.x1 || setup.y0 >= setup.y1) continue;
        int bx0, by0, bx1, by1;
        if (command->contentKey != 0) {
            const KeptSetup* kept = Kept(scratch, *command, target);
            if (!kept) continue;
            setup.kept = true;
            setup.polygons = kept->polygons.data();
            setup.polygonCount = kept->polygons.size();
            setup.uniform = kept->uniform;
            bx0 = kept->x0, by0 = kept->y0, bx1 = kept->x1, by1 = kept->y1;
        } else {
            const std::size_t polygons = scratch.polygons.size(), edges = scratch.edges.size();
            setup.firstPolygon = polygons;
            if (!SetupPolygons(*command, target, scratch.polygons, scratch.edgeOffsets, scratch.edges, bx0, by0, bx1,
                               by1)) {
                continue;
            }
            setup.polygonCount = scratch.polygons.size() - polygons;
            setup.uniform = Uniform(*command, scratch.polygons.data() + polygons, setup.polygonCount);
            // Dropped again below if the bounds leave nothing to draw.
            if (std::max(setup.x0, bx0) >= std::min(setup.x1, bx1) || std::max(setup.y0, by0) >= std::min(setup.y1, by1)) {
                scratch.polygons.resize(polygons);
                scratch.edgeOffsets.resize(2 * polygons);
                scratch.edges.resize(edges);
                continue;
            }
        }
        setup.x0 = std::max(setup.x0, bx0), setup.y0 = std::max(setup.y0, by0);
        setup.x1 = std::min(setup.x1, bx1), setup.y1 = std::min(setup.y1, by1);
        if (setup.x0 < setup.x1 && setup.y0 < setup.y1) scratch.setups.push_back(setup);
    }
    PointEdges(scratch.polygons, 0, scratch.edgeOffsets, scratch.edges);
    for (CommandSetup& setup : scratch.setups) {
        if (!setup.kept) setup.polygons = scratch.polygons.data() + setup.firstPolygon;
    }

    if (!scratch.setups.empty()) DrawBands(scratch, target, rows, m_AntiAliasing, m_Parallel);
    ForgetUnshown(scratch);
    kept = std::move(scratch);
}


void Rasterizer::Clear(const RasterTarget& target, Color32 color) {
    if (!target.pixels) return;
    pixel::Fill(target.pixels, static_cast<std::size_t>(target.width) * target.height, color);
}

}  // namespace engine
