/*
 * Exercises the parts of the engine that more than one thread may use. The pool tests split index
 * ranges over workers, also from inside a worker, and the MainThread test queues work from another
 * thread and lets host frames run it. The LockedEvent tests change the listeners while the event
 * is being raised, from other threads and from within a listener.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/core/LockedEvent.h"
#include "engine/core/MainThread.h"
#include "engine/core/ThreadPool.h"
#include "engine/host/TestHost.h"

namespace {

TEST(ThreadPoolTest, ParallelForCoversEveryIndexOnce) {
    engine::ThreadPool pool(4);
    for (int count : {0, 1, 3, 1000}) {
        // The range starts at 10, so slots 0 to 9 must stay at zero and betray an index that was
        // not offset. A count of 0 must call nothing, and 1 and 3 are less than the 4 given to the
        // pool.
        std::vector<std::atomic<int>> hits(count + 10);
        pool.ParallelFor(10, 10 + count, [&](int i) { ++hits[i]; });
        for (int i = 0; i < 10; ++i) EXPECT_EQ(hits[i], 0);
        for (int i = 10; i < 10 + count; ++i) ASSERT_EQ(hits[i], 1) << "index " << i << " of " << count;
    }
}

TEST(ThreadPoolTest, NestedParallelForOnEveryWorkerFinishes) {
    engine::ThreadPool pool(2);
    std::atomic<int> total{0};
    // Outer calls block on inner ones, 8 * 8 = 64 in all. If they merely waited for a free worker,
    // all could end up waiting and the test would hang.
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
        // Here i is captured by value because the work runs after the loop is over. The vector
        // needs no lock: the thread only queues, and the calls that touch it run on the main
        // thread.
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

// Listeners come and go on other threads while the owner keeps raising the event.
TEST(LockedEventTest, ListenersAddedAndRemovedOnOtherThreadsWhileRaised) {
    engine::LockedEvent<int> event;
    std::atomic<int> calls{0};
    std::atomic<bool> stop{false};
    std::vector<std::thread> workers;
    for (int t = 0; t < 3; ++t) {
        workers.emplace_back([&] {
            while (!stop) event.Remove(event.Add([&](int) { ++calls; }));
        });
    }
    // Adds the raised value, while the workers' listeners add 1. The 2000 raises of 1000 give at
    // least 2000000, and the short-lived listeners can only push it higher.
    const int kept = event.Add([&](int value) { calls += value; });
    for (int i = 0; i < 2000; ++i) event.Invoke(1000);
    stop = true;
    for (auto& worker : workers) worker.join();
    EXPECT_GE(calls, 2000 * 1000);
    event.Remove(kept);
    calls = 0;
    event.Invoke(1);
    EXPECT_EQ(calls, 0);
}

// Replace drops the first listener, so 1 never appears. The raise runs the second, which removes
// the third before its turn, leaving {2}. Replacing with an empty function leaves no listener, so
// the next raise adds nothing.
TEST(LockedEventTest, ReplaceKeepsOnlyTheGivenListenerAndARemovalDuringARaiseHolds) {
    engine::LockedEvent<> event;
    std::vector<int> order;
    int second = 0;
    event.Add([&] { order.push_back(1); });
    event.Replace([&] {
        order.push_back(2);
        event.Remove(second);
    });
    second = event.Add([&] { order.push_back(3); });
    event.Invoke();
    EXPECT_EQ(order, (std::vector<int>{2}));
    event.Replace({});
    event.Invoke();
    EXPECT_EQ(order.size(), 1u);
}

}  // namespace
