/*
 * Runs decoders on detached threads, one pass per worker. The pass walks the worker's list by
 * index, taking the lock to read an entry and dropping it to decode. At the end of the list the
 * worker retires for good and, if it is the shared one, empties the shared slot, so the next
 * request makes a new worker. Methods ending in Locked need the lock already held, as the mutex is
 * not recursive.
 */
#include "gif/LoopkitDeWorker.h"

#include <algorithm>
#include <atomic>
#include <thread>

// The lock and the shared slot are never destroyed: a detached pass may still be retiring while
// the process exits.
std::mutex& LoopkitDeWorker::Lock() {
    static auto* lock = new std::mutex;
    return *lock;
}

std::shared_ptr<LoopkitDeWorker>& LoopkitDeWorker::SharedSlot() {
    static auto* slot = new std::shared_ptr<LoopkitDeWorker>;
    return *slot;
}

namespace {

// Passes whose thread has been made and has not yet let go of its worker.
std::atomic<int> g_RunningPasses{0};

}  // namespace

bool LoopkitDeWorker::WaitForIdle(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // The count is tested before the deadline, so a timeout of zero still returns true when
    // nothing runs.
    while (g_RunningPasses.load() > 0) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

std::shared_ptr<LoopkitDeWorker> LoopkitDeWorker::GetInstance(ThreadPriority priority, bool isBackgroundThread) {
    std::lock_guard lock(Lock());
    if (!SharedSlot()) SharedSlot() = std::make_shared<LoopkitDeWorker>(priority, isBackgroundThread);
    return SharedSlot();
}

std::shared_ptr<LoopkitDeWorker> LoopkitDeWorker::NewInstance(ThreadPriority priority, bool isBackgroundThread) {
    return std::make_shared<LoopkitDeWorker>(priority, isBackgroundThread);
}

void LoopkitDeWorker::QueueOnSharedWorker(const std::shared_ptr<LoopkitDecoder>& decoder, ThreadPriority priority,
                                          bool isBackgroundThread) {
    std::lock_guard lock(Lock());
    if (!SharedSlot()) SharedSlot() = std::make_shared<LoopkitDeWorker>(priority, isBackgroundThread);
    SharedSlot()->QueueDecoderLocked(decoder);
    // Does nothing if the pass is already under way; its loop reaches the new entry by itself.
    SharedSlot()->StartLocked();
}

LoopkitDeWorker::LoopkitDeWorker(ThreadPriority priority, bool) : _priority(priority) {}

void LoopkitDeWorker::QueueDecoder(const std::shared_ptr<LoopkitDecoder>& decoder) {
    std::lock_guard lock(Lock());
    QueueDecoderLocked(decoder);
}

void LoopkitDeWorker::QueueDecoderLocked(const std::shared_ptr<LoopkitDecoder>& decoder) {
    if (!decoder || std::find(m_Decoders.begin(), m_Decoders.end(), decoder) != m_Decoders.end()) return;
    m_Decoders.push_back(decoder);
}

void LoopkitDeWorker::DeQueueDecoder(const std::shared_ptr<LoopkitDecoder>& decoder) {
    bool held = false;
    {
        std::lock_guard lock(Lock());
        held = decoder && std::find(m_Decoders.begin(), m_Decoders.end(), decoder) != m_Decoders.end();
    }
    // Outside the lock: the decoder's stop calls back into this worker.
    if (held) decoder->ThreadClear();
    std::lock_guard lock(Lock());
    if (held) {
        // Searched again because the list may have been cleared while the lock was free. The entry
        // is emptied, not erased, since the finished callback finds decoders by index and a shift
        // would make it drop the wrong one.
        const auto entry = std::find(m_Decoders.begin(), m_Decoders.end(), decoder);
        if (entry != m_Decoders.end()) entry->reset();
    }
    if (DecoderCountLocked() == 0) AbortLocked();
}

void LoopkitDeWorker::Start() {
    std::lock_guard lock(Lock());
    StartLocked();
}

void LoopkitDeWorker::StartLocked() {
    if (!_isNewThread || _retired) return;
    _isNewThread = false;
    // The thread keeps its worker alive until the pass is over.
    ++g_RunningPasses;
    std::thread([self = shared_from_this()]() mutable {
        self->Run();
        // The worker is let go before the count falls, so at zero no pass still owns one.
        self.reset();
        --g_RunningPasses;
    }).detach();
}

int LoopkitDeWorker::_GetDecoderCount() const {
    std::lock_guard lock(Lock());
    return DecoderCountLocked();
}

int LoopkitDeWorker::DecoderCountLocked() const {
    return static_cast<int>(std::count_if(m_Decoders.begin(), m_Decoders.end(), [](const auto& d) { return d != nullptr; }));
}

void LoopkitDeWorker::_Abort() {
    std::lock_guard lock(Lock());
    AbortLocked();
}

void LoopkitDeWorker::AbortLocked() {
    if (_retired) return;
    _running = false;
    _retired = true;
    m_Decoders.clear();
    if (SharedSlot().get() == this) SharedSlot().reset();
}

bool LoopkitDeWorker::Retired() const {
    std::lock_guard lock(Lock());
    return _retired;
}

void LoopkitDeWorker::Run() {
    ApplyThreadPriority(_priority);
    {
        std::lock_guard lock(Lock());
        // An abort can come between the start and this point; the pass then ends before touching
        // the list.
        if (_running || _retired) return;
        _running = true;
    }
    // A decoder stores the callback and the worker's list holds the decoder, so a shared pointer
    // here would form a cycle that keeps both alive.
    const std::weak_ptr<LoopkitDeWorker> weak = weak_from_this();
    auto finished = [weak](int index) {
        const auto worker = weak.lock();
        if (!worker) return;
        std::lock_guard lock(Lock());
        if (index >= 0 && static_cast<std::size_t>(index) < worker->m_Decoders.size()) worker->m_Decoders[index].reset();
    };
    for (std::size_t i = 0;; ++i) {
        std::shared_ptr<LoopkitDecoder> decoder;
        {
            std::lock_guard lock(Lock());
            if (!_running) return;
            // The size is read afresh each time, so a decoder queued during the pass is still
            // reached: with two entries, one added while index 1 decodes is found at index 2.
            // Retiring under this same lock means QueueOnSharedWorker sees either a worker that
            // will still look or an empty slot.
            if (i >= m_Decoders.size()) {
                AbortLocked();
                return;
            }
            decoder = m_Decoders[i];
        }
        if (!decoder || decoder->runningInThread || decoder->threadAborted) continue;
        decoder->StartDecode(static_cast<int>(i), finished);
    }
}
