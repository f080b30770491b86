#pragma once

#include <atomic>
#include <mutex>
#include <thread>

#include "engine/core/Routine.h"

// A piece of gallery work on a worker thread of its own: created, started once on the main
// thread and polled there once per frame; the main thread never waits for it, except that Abort
// sets the stop flag and joins. Work that runs long checks StopRequested.
class ThreadedJob {
public:
    ThreadedJob() = default;
    ThreadedJob(const ThreadedJob&) = delete;
    ThreadedJob& operator=(const ThreadedJob&) = delete;
    // Stops and joins a worker still running.
    virtual ~ThreadedJob();

    virtual void Start();
    // Main thread: whether the work is done; when it is, OnFinished runs first (on every call).
    virtual bool Update();
    // Asks the work to stop and waits for the worker to end.
    virtual void Abort();

    bool IsDone() const;
    // A task that calls Update once per frame until it is true.
    engine::Routine WaitFor();

protected:
    virtual void ThreadFunction() {}
    virtual void OnFinished() {}
    bool StopRequested() const { return _bStop.load(std::memory_order_relaxed); }
    void IsDone(bool value);

private:
    void Run();
    void Join();

    mutable std::mutex _tHandle;
    bool _bIsDone = false;
    std::atomic<bool> _bStop{false};
    std::thread _tThread;
};
