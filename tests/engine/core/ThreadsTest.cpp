#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/core/MainThread.h"
#include "engine/core/ThreadPool.h"
#include "engine/host/TestHost.h"

namespace {

TEST(ThreadPoolTest, ParallelForCoversEveryIndexOnce) {
    engine::ThreadPool pool(4);
    for (int count : {0, 1, 3, 1000}) {
        std::vector<std::atomic<int>> hits(count + 10);
        pool.ParallelFor(10, 10 + count, [&](int i) { ++hits[i]; });
        for (int i = 0; i < 10; ++i) EXPECT_EQ(hits[i], 0);
        for (int i = 10; i < 10 + count; ++i) ASSERT_EQ(hits[i], 1) << "index " << i << " of " << count;
    }
}

TEST(ThreadPoolTest, NestedParallelForOnEveryWorkerFinishes) {
    engine::ThreadPool pool(2);
    std::atomic<int> total{0};
    pool.ParallelFor(0, 8, [&](int) { pool.ParallelFor(0, 8, [&](int) { ++total; }); });
    EXPECT_EQ(total, 64);
}

TEST(ThreadPoolTest, ExceptionReachesTheCaller) {
    engine::ThreadPool pool(3);
    EXPECT_THROW(pool.ParallelFor(0, 100, [](int i) {
        if (i == 42) throw std::runtime_error("bad tile");
    }), std::runtime_error);
    EXPECT_GE(engine::ThreadPool::Shared().threadCount(), 1);
}

TEST(MainThreadTest, PostedWorkRunsInOrderInTheNextFrameOnTheMainThread) {
    engine::TestHost host;
    std::vector<int> order;
    bool ranOnMain = true;
    std::thread worker([&] {
        EXPECT_FALSE(engine::MainThread::IsMainThread());
        for (int i = 0; i < 3; ++i) engine::MainThread::Post([&, i] {
            order.push_back(i);
            ranOnMain = ranOnMain && engine::MainThread::IsMainThread();
            if (i == 2) engine::MainThread::Post([&] { order.push_back(99); });
        });
    });
    worker.join();
    EXPECT_TRUE(order.empty());
    host.RunFrames(1);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2})) << "posted while running: next frame";
    EXPECT_TRUE(ranOnMain);
    host.RunFrames(1);
    EXPECT_EQ(order.back(), 99);
}

}  // namespace
