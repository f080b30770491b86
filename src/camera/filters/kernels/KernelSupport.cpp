/*
 * Gives the filter kernels their common steps: mapping destination pixels to the source, holding a
 * band of sampled rows, deriving luma, edges and blurs from it, and building colour tables and
 * matrices. A SourceBand comes first, since LumaBand and BoxBlurBand read through its Row, which
 * repeats the nearest held row when asked beyond its ends. Its margin must therefore cover what
 * follows: one row for Sobel, radius times passes for the blur. The working buffers belong to the
 * thread and only grow, so they may be larger than the current band and hold old data past it.
 */
#include "camera/filters/kernels/KernelSupport.h"

#include <algorithm>
#include <cstring>

namespace camerafilters {

// Two probes suffice because the mapping is taken as linear, with x and y independent. SourceUV
// takes pixel indices and answers for pixel centres, hence the 0.5 below.
SourceMap::SourceMap(const BlitContext& context) {
    const engine::Vector2 a = context.SourceUV(0, 0);
    const engine::Vector2 b = context.SourceUV(1, 1);
    const float sw = static_cast<float>(context.Source().width);
    const float sh = static_cast<float>(context.Source().height);
    // uv(dx) = a + (dx - 0.5) * (b - a); source pixel = uv * size.
    sx = (b.x - a.x) * sw;
    // Source x is then ox + dx * sx. For 100 pixels over a 200 wide source, a.x is 0.005 and b.x
    // 0.015, so sx is 2 and ox 0. A mirrored source simply gives a negative step.
    sy = (b.y - a.y) * sh;
    ox = a.x * sw - 0.5f * sx;
    oy = a.y * sh - 0.5f * sy;
}

// Samples four positions at a time. The loads take whole groups, so xs and ys must be readable up
// to count rounded up to four; out receives exactly count pixels.
void BilinearRow(const engine::TextureView& view, const float* xs, const float* ys, Color32* out, int count) {
    // A single column has no right-hand neighbour to blend with, so it goes through the one-pixel
    // path, as does an empty view.
    if (view.Empty() || view.width == 1) {
        for (int i = 0; i < count; ++i) out[i] = Bilinear(view, xs[i], ys[i]);
        return;
    }
    const __m128 half = _mm_set1_ps(0.5f);
    const __m128 right = _mm_set1_ps(static_cast<float>(view.width) - 0.5f);
    const __m128 top = _mm_set1_ps(static_cast<float>(view.height) - 0.5f);
    const __m128 steps = _mm_set1_ps(128.0f);
    alignas(16) int x0[4], y0[4], wx[4], wy[4];
    for (int i = 0; i < count; i += 4) {
        // As Bilinear's Clamp: max then min give the low end for NaN.
        const __m128 x = _mm_sub_ps(_mm_min_ps(_mm_max_ps(_mm_loadu_ps(xs + i), half), right), half);
        const __m128 y = _mm_sub_ps(_mm_min_ps(_mm_max_ps(_mm_loadu_ps(ys + i), half), top), half);
        // The clamped positions are never negative, so truncating gives the floor and the
        // remainder is the blend weight, in 128ths from 0 to 127.
        const __m128i xi = _mm_cvttps_epi32(x);
        const __m128i yi = _mm_cvttps_epi32(y);
        _mm_store_si128(reinterpret_cast<__m128i*>(x0), xi);
        _mm_store_si128(reinterpret_cast<__m128i*>(y0), yi);
        _mm_store_si128(reinterpret_cast<__m128i*>(wx), _mm_cvttps_epi32(_mm_mul_ps(_mm_sub_ps(x, _mm_cvtepi32_ps(xi)), steps)));
        _mm_store_si128(reinterpret_cast<__m128i*>(wy), _mm_cvttps_epi32(_mm_mul_ps(_mm_sub_ps(y, _mm_cvtepi32_ps(yi)), steps)));
        for (int k = 0; k < 4 && i + k < count; ++k) {
            // The last column has no texel to its right, so it is expressed as the pair before it
            // with full weight on the right one: at width 10, x = 9 becomes texel 8 with weight
            // 128.
            const bool last = x0[k] >= view.width - 1;
            out[i + k] = BlendTexels(view, last ? view.width - 2 : x0[k], y0[k], last ? 128 : wx[k], wy[k]);
        }
    }
}

namespace {

std::vector<Color32>& BandPixels() {
    thread_local std::vector<Color32> pixels;
    return pixels;
}

// Per-thread scratch rows kept between kernel calls, by purpose (slot), for the same reason as
// the band's pixels.
std::vector<Lanes>& ScratchLanes(int slot, std::size_t count) {
    // Each slot is a separate vector, so growing one leaves pointers into the others valid.
    // Buffers in use at the same time need different slots.
    thread_local std::vector<Lanes> slots[4];
    std::vector<Lanes>& lanes = slots[slot & 3];
    if (lanes.size() < count) lanes.resize(count);
    return lanes;
}

}  // namespace

SourceBand::SourceBand(const BlitContext& context, int rowBegin, int rowEnd, int margin)
    : m_Width(context.Destination().width), m_Height(context.Destination().height), m_Pixels(BandPixels()) {
    // The margin is cut at the frame's edges: rows 0 to 64 with margin 1 hold 0 to 65, end
    // excluded.
    m_First = std::max(0, rowBegin - margin);
    m_Last = std::min(m_Height, rowEnd + margin);
    // Without this an inverted range would give a negative row count, which turns huge as a
    // size_t.
    if (m_Last <= m_First) m_Last = m_First;
    const std::size_t count = static_cast<std::size_t>(m_Last - m_First) * static_cast<std::size_t>(m_Width);
    if (m_Pixels.size() < count) m_Pixels.resize(count);
    for (int y = m_First; y < m_Last; ++y)
        context.SampleRow(y, {m_Pixels.data() + static_cast<std::size_t>(y - m_First) * m_Width,
                              static_cast<std::size_t>(m_Width)});
}

const Color32* SourceBand::Row(int y) const {
    // At the frame's edge this repeats the border row. Inside the frame a margin that is too small
    // is hidden the same way, and shows as seams between bands. The inner max keeps the clamp's
    // bounds in order for an empty band.
    y = std::clamp(y, m_First, std::max(m_First, m_Last - 1));
    return m_Pixels.data() + static_cast<std::size_t>(y - m_First) * m_Width;
}

// Needs at least one stop, in rising order of at. Brightness before the first stop or after the
// last takes that stop's colour.
GradientMap::GradientMap(std::span<const Stop> stops) {
    for (int i = 0; i < 256; ++i) {
        const float t = static_cast<float>(i) / 255.0f;
        std::size_t k = 0;
        while (k + 1 < stops.size() && stops[k + 1].at < t) ++k;
        // Entry 115 is t = 0.451. With stops at 0.3 and 0.6 around it, f is about 0.5, halfway
        // between their colours.
        const Stop& a = stops[k];
        const Stop& b = stops[std::min(k + 1, stops.size() - 1)];
        const float span = b.at - a.at;
        // Two stops at one position, or the last stop paired with itself, have no span; the test
        // avoids dividing by zero.
        const float f = span > 0 ? Clamp01((t - a.at) / span) : 0.0f;
        m_Colors[i] = Rgb(Lerp(a.r, b.r, f), Lerp(a.g, b.g, f), Lerp(a.b, b.b, f));
    }
}

LumaBand::LumaBand(const SourceBand& band, int rowBegin, int rowEnd)
    : m_Width(band.width()), m_First(rowBegin - 1), m_Luma([]() -> std::vector<float>& {
          thread_local std::vector<float> luma;
          return luma;
      }()) {
    // One extra row on each side, for the Sobel neighbours of the first and last rows.
    const int rows = rowEnd - rowBegin + 2;
    const std::size_t count = static_cast<std::size_t>(std::max(0, rows)) * static_cast<std::size_t>(m_Width);
    if (m_Luma.size() < count) m_Luma.resize(count);
    for (int i = 0; i < rows; ++i) {
        const Color32* source = band.Row(m_First + i);
        float* out = m_Luma.data() + static_cast<std::size_t>(i) * m_Width;
        // The weights add up to 256, so white comes out as 1.
        for (int x = 0; x < m_Width; ++x)
            out[x] = static_cast<float>(source[x].r * 77 + source[x].g * 150 + source[x].b * 29) * (1.0f / (256.0f * 255.0f));
    }
}

// Row y must lie within the range given to the constructor; columns are clamped at the sides. The
// result is not limited to 1: a sharp vertical step from black to white gives gx = 1 + 2 + 1 = 4.
float LumaBand::Sobel(int x, int y) const {
    const int xl = std::max(0, x - 1);
    const int xr = std::min(m_Width - 1, x + 1);
    const float* below = m_Luma.data() + static_cast<std::size_t>(y - 1 - m_First) * m_Width;
    const float* row = below + m_Width;
    const float* above = row + m_Width;
    const float gx = (below[xr] + 2 * row[xr] + above[xr]) - (below[xl] + 2 * row[xl] + above[xl]);
    const float gy = (above[xl] + 2 * above[x] + above[xr]) - (below[xl] + 2 * below[x] + below[xr]);
    return std::sqrt(gx * gx + gy * gy);
}

void LumaBand::SobelRow(int y, float* out) const {
    const float* below = m_Luma.data() + static_cast<std::size_t>(y - 1 - m_First) * m_Width;
    const float* row = below + m_Width;
    const float* above = row + m_Width;
    const __m128 two = _mm_set1_ps(2.0f);
    int x = 0;
    // The first pixel needs the clamped left neighbour, so it is done alone.
    if (m_Width > 0) out[x] = Sobel(x, y), ++x;
    // The same sums as Sobel, in its order, so every lane matches it.
    for (; x + 4 < m_Width; x += 4) {
        // The load at offset 1 reaches x + 4, which is why the loop stops while that is still
        // inside the row. At width 10 the groups start at 1 and 5, and pixel 9 is left for the
        // scalar loop.
        auto at = [&](const float* r, int dx) { return _mm_loadu_ps(r + x + dx); };
        const __m128 gx = _mm_sub_ps(_mm_add_ps(_mm_add_ps(at(below, 1), _mm_mul_ps(two, at(row, 1))), at(above, 1)),
                                     _mm_add_ps(_mm_add_ps(at(below, -1), _mm_mul_ps(two, at(row, -1))), at(above, -1)));
        const __m128 gy = _mm_sub_ps(_mm_add_ps(_mm_add_ps(at(above, -1), _mm_mul_ps(two, at(above, 0))), at(above, 1)),
                                     _mm_add_ps(_mm_add_ps(at(below, -1), _mm_mul_ps(two, at(below, 0))), at(below, 1)));
        _mm_storeu_ps(out + x, _mm_sqrt_ps(_mm_add_ps(_mm_mul_ps(gx, gx), _mm_mul_ps(gy, gy))));
    }
    for (; x < m_Width; ++x) out[x] = Sobel(x, y);
}

namespace {

// One running-box pass along a row, edges clamped.
void BoxRow(const __m128* in, __m128* out, int width, int radius) {
    // in and out must be different rows, since pixels behind x are still read after their results
    // are written.
    const __m128 scale = _mm_set1_ps(1.0f / static_cast<float>(2 * radius + 1));
    auto at = [&](int i) { return in[std::clamp(i, 0, width - 1)]; };
    __m128 sum = _mm_setzero_ps();
    // The starting window is centred on pixel 0, so with radius 2 that pixel counts three times.
    for (int k = -radius; k <= radius; ++k) sum = _mm_add_ps(sum, at(k));
    // Clamped reads only where the box hangs over an edge; the same sums in the same order.
    const int inner = std::min(radius, width);
    // Between inner and outer both reads stay inside the row: width 10 and radius 2 give 2 to 6,
    // and 6 + 3 is the last pixel. For a radius too large for the width this middle part is empty.
    const int outer = std::max(inner, width - radius - 1);
    int x = 0;
    for (; x < inner; ++x) {
        out[x] = _mm_mul_ps(sum, scale);
        sum = _mm_add_ps(sum, _mm_sub_ps(at(x + radius + 1), at(x - radius)));
    }
    for (; x < outer; ++x) {
        out[x] = _mm_mul_ps(sum, scale);
        sum = _mm_add_ps(sum, _mm_sub_ps(in[x + radius + 1], in[x - radius]));
    }
    for (; x < width; ++x) {
        out[x] = _mm_mul_ps(sum, scale);
        sum = _mm_add_ps(sum, _mm_sub_ps(at(x + radius + 1), at(x - radius)));
    }
}

}  // namespace

// Repeated box blurs come close to a Gaussian, at a cost per pixel that does not grow with radius.
// out receives the rows from rowBegin to rowEnd back to back, or stays empty if there is nothing
// to do. prepare, if given, changes each row before any blurring.
void BoxBlurBand(const SourceBand& band, int rowBegin, int rowEnd, int radius, int passes, std::vector<Lanes>& out,
                 void (*prepare)(__m128* row, int width)) {
    const int width = band.width();
    out.clear();
    if (width <= 0 || rowEnd <= rowBegin || radius < 1 || passes < 1) return;
    // Each vertical pass uses up radius rows at both ends, so the work starts with all of them
    // added.
    const int reach = radius * passes;
    const int first = rowBegin - reach;
    const int count = (rowEnd + reach) - first;
    const std::size_t stride = static_cast<std::size_t>(width);
    const std::size_t cells = static_cast<std::size_t>(count) * stride;
    // Walking the buffer as plain __m128 relies on Lanes being exactly that size.
    __m128* rows = &ScratchLanes(0, cells)[0].v;
    __m128* scratch = &ScratchLanes(1, stride)[0].v;
    for (int i = 0; i < count; ++i) {
        const Color32* source = band.Row(first + i);
        __m128* row = rows + static_cast<std::size_t>(i) * stride;
        for (int x = 0; x < width; ++x) row[x] = Load(source[x]);
        if (prepare) prepare(row, width);
        // Passes go back and forth between the row and the scratch row.
        __m128* from = row;
        __m128* to = scratch;
        for (int p = 0; p < passes; ++p) {
            BoxRow(from, to, width, radius);
            std::swap(from, to);
        }
        // After the last swap from holds the result; an odd number of passes leaves it in the
        // scratch row.
        if (from != row) std::memcpy(static_cast<void*>(row), from, stride * sizeof(__m128));
    }
    // Vertical passes: each one leaves the rows it can fill whole, radius fewer at both ends.
    __m128* next = &ScratchLanes(2, cells)[0].v;
    __m128* sum = &ScratchLanes(3, stride)[0].v;
    int lo = 0;
    int hi = count;
    const __m128 scale = _mm_set1_ps(1.0f / static_cast<float>(2 * radius + 1));
    for (int p = 0; p < passes; ++p) {
        for (std::size_t x = 0; x < stride; ++x) sum[x] = _mm_setzero_ps();
        // Sums the full window of the first row this pass can fill, lo + radius.
        for (int k = lo; k < lo + 2 * radius + 1 && k < hi; ++k)
            for (std::size_t x = 0; x < stride; ++x) sum[x] = _mm_add_ps(sum[x], rows[k * stride + x]);
        for (int y = lo + radius; y < hi - radius; ++y) {
            __m128* target = next + static_cast<std::size_t>(y) * stride;
            const __m128* leaving = rows + static_cast<std::size_t>(y - radius) * stride;
            // The last row of the pass has no row entering after it, and reading one would leave
            // the valid range.
            const bool more = y + radius + 1 < hi;
            const __m128* entering = rows + static_cast<std::size_t>(more ? y + radius + 1 : y) * stride;
            for (std::size_t x = 0; x < stride; ++x) {
                target[x] = _mm_mul_ps(sum[x], scale);
                if (more) sum[x] = _mm_add_ps(sum[x], _mm_sub_ps(entering[x], leaving[x]));
            }
        }
        // For rows 10 to 20, radius 3 and two passes, 22 rows are held from row 4. The valid range
        // shrinks from 0-22 to 3-19 and then 6-16, which is exactly rows 10 to 20.
        lo += radius;
        hi -= radius;
        std::swap(rows, next);
    }
    out.resize(static_cast<std::size_t>(rowEnd - rowBegin) * stride);
    for (int y = rowBegin; y < rowEnd; ++y)
        std::memcpy(static_cast<void*>(out.data() + static_cast<std::size_t>(y - rowBegin) * stride),
                    rows + static_cast<std::size_t>(y - first) * stride, stride * sizeof(__m128));
}

}  // namespace camerafilters

#include "engine/graphics/Shader.h"

namespace camerafilters {

ColorMatrix HueMatrix(float angle) { return HueMatrix(std::cos(angle), std::sin(angle)); }

// Takes the cosine and sine of the angle. Each row adds up to about 1, so greys keep their value,
// and c = 1, s = 0 gives nearly the identity.
ColorMatrix HueMatrix(float c, float s) {
    const float m[9] = {0.299f + 0.701f * c + 0.168f * s, 0.587f - 0.587f * c + 0.330f * s, 0.114f - 0.114f * c - 0.497f * s,
             0.299f - 0.299f * c - 0.328f * s, 0.587f + 0.413f * c + 0.035f * s, 0.114f - 0.114f * c + 0.292f * s,
             0.299f - 0.300f * c + 1.250f * s, 0.587f - 0.588f * c - 1.050f * s, 0.114f + 0.886f * c - 0.203f * s};
    return ColorMatrix(m);
}

// Each channel becomes luma * (1 - s) + channel * s: 0 gives grey, 1 changes nothing. Above 1
// results can leave 0 to 1: at 1.5 pure red becomes about 1.35, -0.15, -0.15.
ColorMatrix SaturationMatrix(float s) {
    const float r = 0.299f * (1 - s);
    const float g = 0.587f * (1 - s);
    const float b = 0.114f * (1 - s);
    const float m[9] = {r + s, g, b, r, g + s, b, r, g, b + s};
    return ColorMatrix(m);
}

// The matrix is kept by columns, one per input channel, so the column picks the register and the
// row the lane in it.
float ColorMatrix::At(int row, int column) const {
    const __m128 lanes = column == 0 ? r : (column == 1 ? g : b);
    return Channel(lanes, row);
}

// The product applies b first and then a, so the order of the operands matters.
ColorMatrix operator*(const ColorMatrix& a, const ColorMatrix& b) {
    float m[9];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) m[i * 3 + j] = a.At(i, 0) * b.At(0, j) + a.At(i, 1) * b.At(1, j) + a.At(i, 2) * b.At(2, j);
    return ColorMatrix(m);
}

// The kernel's two ints are the first row and the row after the last.
void RegisterKernel(std::string_view name, void (*kernel)(const BlitContext&, int, int),
                    std::initializer_list<std::pair<const char*, float>> floats) {
    engine::ShaderProperties properties;
    for (const auto& [key, value] : floats) properties.floats.emplace(key, value);
    engine::Shader::Register(std::string(name), kernel, std::move(properties));
}

}  // namespace camerafilters
