/*
 * Collects functions from any thread under a mutex and runs them in RunPosted on the thread that
 * calls it. The thread that first reaches the shared state counts as the main thread until Bind
 * names another.
 */
#include "engine/core/MainThread.h"

#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/Debug.h"

namespace engine {
namespace {

struct MainThreadState {
    std::mutex mutex;
    std::vector<std::function<void()>> posted;
    std::thread::id mainThread = std::this_thread::get_id();
};

MainThreadState& State() {
    static MainThreadState* state = new MainThreadState;
    return *state;
}

}  // namespace

void MainThread::Post(std::function<void()> fn) {
    if (!fn) return;
    MainThreadState& state = State();
    std::lock_guard lock(state.mutex);
    state.posted.push_back(std::move(fn));
}

bool MainThread::IsMainThread() { return std::this_thread::get_id() == State().mainThread; }

void MainThread::Bind() { State().mainThread = std::this_thread::get_id(); }

void MainThread::RunPosted() {
    MainThreadState& state = State();
    std::vector<std::function<void()>> batch;
    {
        // Swapping the queue out frees the lock before any call, so a posted function can itself
        // call Post without deadlocking.
        std::lock_guard lock(state.mutex);
        batch.swap(state.posted);
    }
    for (auto& fn : batch) {
        try {
            fn();
        } catch (const std::exception& e) {
            Debug::LogError(std::string("[MainThread] A posted call failed: ") + e.what());
        } catch (...) {
            Debug::LogError("[MainThread] A posted call failed");
        }
    }
}

void MainThread::Clear() {
    MainThreadState& state = State();
    std::lock_guard lock(state.mutex);
    // A batch RunPosted has already taken out is not affected and still runs to its end.
    state.posted.clear();
}

}  // namespace engine
