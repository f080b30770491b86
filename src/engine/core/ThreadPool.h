#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

// Worker threads for CPU-heavy work: rasterising tiles, blits, GIF encoding. Results go back to
// the main thread through MainThread::Post or flags its owner polls.
class ThreadPool {
public:
    explicit ThreadPool(int threadCount);
    // Finishes the queued tasks, then joins the workers.
    ~ThreadPool();
    ThreadPool(const ThreadPool&) = delete;
    ThreadPool& operator=(const ThreadPool&) = delete;

    // One worker per processor, unless SizeShared chose the count first.
    static ThreadPool& Shared();
    // Sets how many workers the shared pool starts with, so a benchmark can run like for like on
    // any machine; false once the pool has started (it keeps its size).
    static bool SizeShared(int threadCount);

    int threadCount() const { return static_cast<int>(m_Workers.size()); }

    std::future<void> Submit(std::function<void()> task);

    // Calls fn(i) for every i in [begin, end), spread over the workers and the calling thread, and
    // returns when all are done. The first exception thrown is rethrown here (the remaining
    // indices are skipped). Safe to nest: a waiting caller works through the indices itself.
    // Allocates nothing (while nothing throws): the job lives on the caller's stack, so it can run
    // every display frame.
    void ParallelFor(int begin, int end, const std::function<void(int)>& fn);

private:
    struct ForJob;

    void WorkerLoop();
    // Runs indices of the job until none is left; any thread.
    static void WorkOn(ForJob& job);

    std::vector<std::thread> m_Workers;
    std::deque<std::packaged_task<void()>> m_Tasks;
    // ParallelFor jobs that still want helpers, oldest first, linked through the jobs themselves.
    ForJob* m_ForJobsHead = nullptr;
    ForJob* m_ForJobsTail = nullptr;
    std::mutex m_Mutex;
    std::condition_variable m_Wake;
    bool m_Stopping = false;
};

}  // namespace engine
