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

namespace {

// 0 until SizeShared chose; -1 once the shared pool has started.
std::atomic<int> s_SharedSize{0};

}  // namespace

ThreadPool& ThreadPool::Shared() {
    static ThreadPool pool([] {
        const int chosen = s_SharedSize.exchange(-1);
        return chosen > 0 ? chosen : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    }());
    return pool;
}

bool ThreadPool::SizeShared(int threadCount) {
    for (int current = s_SharedSize.load(); current >= 0;) {
        if (s_SharedSize.compare_exchange_weak(current, std::max(1, threadCount))) return true;
    }
    return false;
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

// A ParallelFor call. Helpers join it from the pool's list while it is there; the caller takes it
// off the list once its indices are taken and then waits only for the helpers that joined, which
// are running, so a nested call never waits for a worker to come free.
struct ThreadPool::ForJob {
    const std::function<void(int)>* fn = nullptr;
    int end = 0;
    std::atomic<int> next{0};
    std::atomic<bool> failed{false};
    std::exception_ptr error;
    // Guarded by the pool's mutex.
    int helpersWanted = 0;
    int helpersRunning = 0;
    bool listed = false;
    ForJob* nextJob = nullptr;
    ForJob* previousJob = nullptr;
    std::condition_variable helpersDone;
};

void ThreadPool::WorkerLoop() {
    for (;;) {
        std::packaged_task<void()> task;
        ForJob* job = nullptr;
        {
            std::unique_lock lock(m_Mutex);
            m_Wake.wait(lock, [this] { return m_Stopping || !m_Tasks.empty() || m_ForJobsHead; });
            if (m_ForJobsHead) {
                job = m_ForJobsHead;
                ++job->helpersRunning;
                if (--job->helpersWanted == 0) {
                    m_ForJobsHead = job->nextJob;
                    if (m_ForJobsHead) m_ForJobsHead->previousJob = nullptr;
                    else m_ForJobsTail = nullptr;
                    job->listed = false;
                }
            } else if (m_Tasks.empty()) {
                return;
            } else {
                task = std::move(m_Tasks.front());
                m_Tasks.pop_front();
            }
        }
        if (!job) {
            task();
            continue;
        }
        WorkOn(*job);
        std::lock_guard lock(m_Mutex);
        // The caller may return as soon as this is zero; the job is not touched after it.
        if (--job->helpersRunning == 0) job->helpersDone.notify_all();
    }
}

void ThreadPool::WorkOn(ForJob& job) {
    for (int i; (i = job.next.fetch_add(1)) < job.end;) {
        if (!job.failed) {
            try {
                (*job.fn)(i);
            } catch (...) {
                // Only the first error is kept; the flag is set after it, so no two threads write it.
                bool expected = false;
                if (job.failed.compare_exchange_strong(expected, true)) job.error = std::current_exception();
            }
        }
    }
}

void ThreadPool::ParallelFor(int begin, int end, const std::function<void(int)>& fn) {
    if (end <= begin) return;
    ForJob job;
    job.fn = &fn;
    job.end = end;
    job.next = begin;
    const int helpers = std::min(threadCount(), end - begin - 1);
    if (helpers > 0) {
        {
            std::lock_guard lock(m_Mutex);
            job.helpersWanted = helpers;
            job.listed = true;
            job.previousJob = m_ForJobsTail;
            if (m_ForJobsTail) m_ForJobsTail->nextJob = &job;
            else m_ForJobsHead = &job;
            m_ForJobsTail = &job;
        }
        // Only as many workers as the job wants: waking all of them every display frame costs
        // more in wake-ups and lock contention than a small job's work.
        for (int i = 0; i < helpers; ++i) m_Wake.notify_one();
    }
    WorkOn(job);
    {
        std::unique_lock lock(m_Mutex);
        if (job.listed) {
            if (job.previousJob) job.previousJob->nextJob = job.nextJob;
            else m_ForJobsHead = job.nextJob;
            if (job.nextJob) job.nextJob->previousJob = job.previousJob;
            else m_ForJobsTail = job.previousJob;
            job.listed = false;
        }
        job.helpersDone.wait(lock, [&] { return job.helpersRunning == 0; });
    }
    // Every index was taken by this thread or a helper that has now left, so all have finished.
    if (job.error) std::rethrow_exception(job.error);
}

}  // namespace engine
