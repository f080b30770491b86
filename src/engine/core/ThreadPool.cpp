#include "engine/core/ThreadPool.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <memory>

namespace engine {

ThreadPool::ThreadPool(int threadCount) {
    threadCount = std::max(1, threadCount);
    m_Workers.reserve(threadCount);
    for (int i = 0; i < threadCount; ++i) m_Workers.emplace_back([this] { WorkerLoop(); });
}

ThreadPool::~ThreadPool() {
    {
        std::lock_guard lock(m_Mutex);
        m_Stopping = true;
    }
    m_Wake.notify_all();
    for (std::thread& worker : m_Workers) worker.join();
}

ThreadPool& ThreadPool::Shared() {
    static ThreadPool pool(static_cast<int>(std::max(1u, std::thread::hardware_concurrency())));
    return pool;
}

std::future<void> ThreadPool::Submit(std::function<void()> task) {
    std::packaged_task<void()> packaged(std::move(task));
    std::future<void> result = packaged.get_future();
    {
        std::lock_guard lock(m_Mutex);
        m_Tasks.push_back(std::move(packaged));
    }
    m_Wake.notify_one();
    return result;
}

void ThreadPool::WorkerLoop() {
    for (;;) {
        std::packaged_task<void()> task;
        {
            std::unique_lock lock(m_Mutex);
            m_Wake.wait(lock, [this] { return m_Stopping || !m_Tasks.empty(); });
            if (m_Tasks.empty()) return;
            task = std::move(m_Tasks.front());
            m_Tasks.pop_front();
        }
        task();
    }
}

void ThreadPool::ParallelFor(int begin, int end, const std::function<void(int)>& fn) {
    if (end <= begin) return;
    // Shared with helpers that may start only after the call has returned; they then find no work.
    struct Job {
        std::function<void(int)> fn;
        int end;
        std::atomic<int> next;
        std::atomic<int> finished{0};
        std::atomic<bool> failed{false};
        std::exception_ptr error;
        std::mutex mutex;
        std::condition_variable allDone;
    };
    auto job = std::make_shared<Job>();
    job->fn = fn;
    job->end = end;
    job->next = begin;
    const int total = end - begin;

    auto work = [job, total] {
        for (int i; (i = job->next.fetch_add(1)) < job->end;) {
            if (!job->failed) {
                try {
                    job->fn(i);
                } catch (...) {
                    std::lock_guard lock(job->mutex);
                    if (!job->error) job->error = std::current_exception();
                    job->failed = true;
                }
            }
            if (job->finished.fetch_add(1) + 1 == total) {
                std::lock_guard lock(job->mutex);
                job->allDone.notify_all();
            }
        }
    };
    int helpers = std::min(threadCount(), total - 1);
    for (int h = 0; h < helpers; ++h) Submit(work);
    work();
    std::unique_lock lock(job->mutex);
    job->allDone.wait(lock, [&] { return job->finished.load() == total; });
    if (job->error) std::rethrow_exception(job->error);
}

}  // namespace engine
