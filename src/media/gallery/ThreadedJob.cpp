/*
 * Runs ThreadFunction on its own thread and sets a mutex-guarded flag when it returns, even after
 * an early stop. Update polls that flag and calls OnFinished on the polling thread.
 */
#include "media/gallery/ThreadedJob.h"

#include "engine/core/Waits.h"

ThreadedJob::~ThreadedJob() {
    _bStop = true;
    Join();
}

void ThreadedJob::Start() {
    if (_tThread.joinable()) return;
    _tThread = std::thread([this] { Run(); });
}

void ThreadedJob::Run() {
    ThreadFunction();
    IsDone(true);
}

bool ThreadedJob::IsDone() const {
    std::lock_guard lock(_tHandle);
    return _bIsDone;
}

void ThreadedJob::IsDone(bool value) {
    std::lock_guard lock(_tHandle);
    _bIsDone = value;
}

bool ThreadedJob::Update() {
    if (!IsDone()) return false;
    OnFinished();
    return true;
}

void ThreadedJob::Abort() {
    _bStop = true;
    Join();
}

void ThreadedJob::Join() {
    // A thread that joined itself would deadlock, so the worker is excluded.
    if (_tThread.joinable() && _tThread.get_id() != std::this_thread::get_id()) _tThread.join();
}

engine::Routine ThreadedJob::WaitFor() {
    while (!Update()) co_await engine::NextFrame{};
}
