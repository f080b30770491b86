#pragma once

#include <functional>
#include <span>

#include "engine/render/DrawList.h"

namespace engine {

// Whole rows [begin, end) of a target.
struct RasterRows {
    int begin = 0, end = 0;

    bool Empty() const { return begin >= end; }
    bool operator==(const RasterRows&) const = default;
};

// Draws command lists into a pixel buffer. The target is cut into bands of rows, each band drawn
// by one job with every command in order, so jobs never touch the same pixel and the result is the
// same however many threads run them. Each band goes through only the polygons that reach it, and
// the polygons of commands with a content key are set up once and kept while frames show them.
class Rasterizer {
public:
    // Runs job(0) .. job(count - 1), possibly at once, and returns when all have finished.
    using ParallelFor = std::function<void(int count, const std::function<void(int)>& job)>;

    static constexpr int kBandRows = 16;
    // Target pixels below which a job is not worth handing to another thread.
    static constexpr int kPixelsPerJob = 32768;

    // 1 samples each pixel's centre; a higher level supersamples pixels on polygon edges with
    // that many samples.
    int AntiAliasing() const { return m_AntiAliasing; }
    void AntiAliasing(int level);

    // Without one, bands are drawn one after another on the calling thread.
    void Parallel(ParallelFor parallelFor) { m_Parallel = std::move(parallelFor); }

    // Once a thread's scratch storage has grown to a scene's size, drawing allocates nothing.
    void Draw(const DrawList& commands, const RasterTarget& target) const;
    void Draw(std::span<const DrawCommand> commands, const RasterTarget& target) const;
    // Commands gathered from several lists, in this order.
    void Draw(std::span<const DrawCommand* const> commands, const RasterTarget& target) const;
    // Touches only those rows, which come out as a whole draw would leave them (rows are drawn
    // alone; a cut across a row could shift where a span's texture stepping starts).
    void Draw(std::span<const DrawCommand* const> commands, const RasterTarget& target, RasterRows rows) const;

    static void Clear(const RasterTarget& target, Color32 color);

private:
    int m_AntiAliasing = 1;
    ParallelFor m_Parallel;
};

}  // namespace engine
