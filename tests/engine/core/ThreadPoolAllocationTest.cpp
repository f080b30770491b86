#include <gtest/gtest.h>

#include <atomic>
#include <functional>

#include "engine/AllocationCount.h"
#include "engine/core/ThreadPool.h"

namespace {

// The render path spreads work with ParallelFor every display frame; a frame must not allocate.
TEST(ThreadPoolAllocationTest, ParallelForAllocatesNothingFlatOrNested) {
    engine::ThreadPool pool(4);
    std::atomic<int> total{0};
    const std::function<void(int)> inner = [&](int) { ++total; };
    const std::function<void(int)> flat = [&](int) { ++total; };
    const std::function<void(int)> nested = [&](int) { pool.ParallelFor(0, 8, inner); };
    pool.ParallelFor(0, 64, flat);  // the workers' first run, outside the count
    total = 0;
    enginetest::StartCountingAllocations();
    for (int round = 0; round < 50; ++round) {
        pool.ParallelFor(0, 64, flat);
        pool.ParallelFor(0, 8, nested);
    }
    EXPECT_EQ(enginetest::StopCountingAllocations(), 0);
    EXPECT_EQ(total.load(), 50 * (64 + 64));
}

}  // namespace
