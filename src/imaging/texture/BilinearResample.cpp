#include "imaging/texture/BilinearResample.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/graphics/ParallelRows.h"

namespace Rastel {
namespace {

struct Tap {
    int i0;
    int i1;
    float t;
};

// Step factor 1 / (dst / (src - 1)), in floats as written; a one-pixel source steps nowhere.
float StepFactor(int sourceSize, int destinationSize) {
    if (sourceSize < 2) return 0.0f;
    const float stretch = static_cast<float>(destinationSize) / static_cast<float>(sourceSize - 1);
    return 1.0f / stretch;
}

std::vector<Tap> MakeTaps(int sourceSize, int destinationSize) {
    const float factor = StepFactor(sourceSize, destinationSize);
    std::vector<Tap> taps(static_cast<std::size_t>(destinationSize));
    const int last = std::max(sourceSize - 2, 0);
    for (int i = 0; i < destinationSize; ++i) {
        const float position = factor * static_cast<float>(i);
        const int i0 = std::min(static_cast<int>(std::floor(position)), last);
        taps[static_cast<std::size_t>(i)] = {i0, std::min(i0 + 1, sourceSize - 1),
                                             std::clamp(position - static_cast<float>(i0), 0.0f, 1.0f)};
    }
    return taps;
}

struct Channels {
    float v[4];
};

inline Channels Load(engine::Color32 c) {
    return {{static_cast<float>(c.r), static_cast<float>(c.g), static_cast<float>(c.b), static_cast<float>(c.a)}};
}

// a + (b - a) * t per channel, cut toward zero to whole levels.
inline Channels LerpTruncated(const Channels& a, const Channels& b, float t) {
    Channels out;
    for (int k = 0; k < 4; ++k) out.v[k] = std::trunc(a.v[k] + (b.v[k] - a.v[k]) * t);
    return out;
}

inline Channels Lerp(const Channels& a, const Channels& b, float t) {
    Channels out;
    for (int k = 0; k < 4; ++k) out.v[k] = a.v[k] + (b.v[k] - a.v[k]) * t;
    return out;
}

inline Channels LoadUnit(engine::Color32 c) {
    return {{c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f}};
}

template <bool kTruncated>
void Resample(const engine::TextureView& source, const engine::PixelRows& destination) {
    if (source.Empty() || destination.pixels == nullptr || destination.width <= 0 || destination.height <= 0)
        return;
    const std::vector<Tap> columns = MakeTaps(source.width, destination.width);
    const std::vector<Tap> rows = MakeTaps(source.height, destination.height);
    engine::ParallelRows(destination.height, [&](int rowBegin, int rowEnd) {
        for (int y = rowBegin; y < rowEnd; ++y) {
            const Tap& row = rows[static_cast<std::size_t>(y)];
            const engine::Color32* r0 = source.Row(row.i0);
            const engine::Color32* r1 = source.Row(row.i1);
            engine::Color32* out = destination.Row(y).data();
            for (int x = 0; x < destination.width; ++x) {
                const Tap& col = columns[static_cast<std::size_t>(x)];
                if constexpr (kTruncated) {
                    const Channels c0 = LerpTruncated(Load(r0[col.i0]), Load(r0[col.i1]), col.t);
                    const Channels c1 = LerpTruncated(Load(r1[col.i0]), Load(r1[col.i1]), col.t);
                    const Channels c = LerpTruncated(c0, c1, row.t);
                    out[x] = {static_cast<std::uint8_t>(c.v[0]), static_cast<std::uint8_t>(c.v[1]),
                              static_cast<std::uint8_t>(c.v[2]), static_cast<std::uint8_t>(c.v[3])};
                } else {
                    const Channels c0 = Lerp(LoadUnit(r0[col.i0]), LoadUnit(r0[col.i1]), col.t);
                    const Channels c1 = Lerp(LoadUnit(r1[col.i0]), LoadUnit(r1[col.i1]), col.t);
                    const Channels c = Lerp(c0, c1, row.t);
                    out[x] = engine::Color32::FromColor({c.v[0], c.v[1], c.v[2], c.v[3]});
                }
            }
        }
    });
}

}  // namespace

void BilinearResample::Colors32(const engine::TextureView& source, const engine::PixelRows& destination) {
    Resample<true>(source, destination);
}

void BilinearResample::Colors(const engine::TextureView& source, const engine::PixelRows& destination) {
    Resample<false>(source, destination);
}

}  // namespace Rastel
