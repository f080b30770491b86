#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <new>

#include "engine/core/ThreadPool.h"

// Every plain operator new of the test program is counted while `counting` is set, on any thread.
// All their forms are replaced together, so that each delete frees what its new allocated.
namespace {
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};

void* Allocate(std::size_t size) noexcept {
    if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size == 0 ? 1 : size);
}
}  // namespace

void* operator new(std::size_t size) {
    if (void* p = Allocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    if (void* p = Allocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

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
    counting = true;
    for (int round = 0; round < 50; ++round) {
        pool.ParallelFor(0, 64, flat);
        pool.ParallelFor(0, 8, nested);
    }
    counting = false;
    EXPECT_EQ(allocations.load(), 0);
    EXPECT_EQ(total.load(), 50 * (64 + 64));
}

}  // namespace
