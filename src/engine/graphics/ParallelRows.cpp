#include "engine/graphics/ParallelRows.h"

#include <algorithm>

#include "engine/core/ThreadPool.h"

namespace engine {

void ParallelRows(int rowCount, const std::function<void(int rowBegin, int rowEnd)>& job) {
    if (rowCount <= 0) return;
    // Bands of at least a few rows, about four per thread so uneven rows still even out.
    constexpr int kMinBandRows = 8;
    ThreadPool& pool = ThreadPool::Shared();
    const int bands = std::clamp(rowCount / kMinBandRows, 1, (pool.threadCount() + 1) * 4);
    if (bands == 1) {
        job(0, rowCount);
        return;
    }
    // One reference captured, so the band job fits the function's own storage: no allocation.
    const struct {
        int rows, bands;
        const std::function<void(int, int)>& job;
    } split{rowCount, bands, job};
    pool.ParallelFor(0, bands, [&split](int band) {
        const auto begin = static_cast<int>(static_cast<long long>(split.rows) * band / split.bands);
        const auto end = static_cast<int>(static_cast<long long>(split.rows) * (band + 1) / split.bands);
        split.job(begin, end);
    });
}

void ParallelPixelRows(int rowCount, int rowWidth, const std::function<void(int rowBegin, int rowEnd)>& job) {
    constexpr long long kPixelsWorthSharing = 262144;
    if (static_cast<long long>(rowCount) * rowWidth < kPixelsWorthSharing) {
        if (rowCount > 0) job(0, rowCount);
        return;
    }
    ParallelRows(rowCount, job);
}

}  // namespace engine
