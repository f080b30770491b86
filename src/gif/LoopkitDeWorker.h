#pragma once

#include <chrono>

#include <memory>
#include <mutex>
#include <vector>

#include "gif/LoopkitDecoder.h"
#include "gif/ThreadPriority.h"

// A decode thread: makes one pass over its list of decoders, decoding them one after another, and
// retires. The queued mode shares one worker at a time (a fresh one for each burst of plays); the
// multi-threaded mode gives every file a worker of its own. All worker state is guarded by one
// process-wide lock, never held while a file is decoded.
class LoopkitDeWorker : public std::enable_shared_from_this<LoopkitDeWorker> {
public:
    // The shared worker, made with these values when there is none. The background flag has no
    // effect on Linux.
    static std::shared_ptr<LoopkitDeWorker> GetInstance(ThreadPriority priority, bool isBackgroundThread);
    static std::shared_ptr<LoopkitDeWorker> NewInstance(ThreadPriority priority, bool isBackgroundThread);
    // Looks up (or makes) the shared worker, queues the decoder and starts it, in one step, so that
    // the decoder never lands on a worker that is retiring.
    static void QueueOnSharedWorker(const std::shared_ptr<LoopkitDecoder>& decoder, ThreadPriority priority,
                                    bool isBackgroundThread);

    LoopkitDeWorker(ThreadPriority priority, bool isBackgroundThread);
    LoopkitDeWorker(const LoopkitDeWorker&) = delete;
    LoopkitDeWorker& operator=(const LoopkitDeWorker&) = delete;

    void QueueDecoder(const std::shared_ptr<LoopkitDecoder>& decoder);
    // Stops the decoder's decode (its completion receives an empty list) and empties its entry; the
    // worker retires once it holds no decoder.
    void DeQueueDecoder(const std::shared_ptr<LoopkitDecoder>& decoder);
    void Start();
    int _GetDecoderCount() const;
    void _Abort();

    bool Retired() const;

    // Waits until no decode pass is running on any worker thread, at most the given time; true when
    // none is. Whoever ends the process calls it first, so no pass is cut off mid-frame.
    static bool WaitForIdle(std::chrono::milliseconds timeout);

private:
    static std::mutex& Lock();
    // The shared worker of the queued mode, or null.
    static std::shared_ptr<LoopkitDeWorker>& SharedSlot();
    void QueueDecoderLocked(const std::shared_ptr<LoopkitDecoder>& decoder);
    void StartLocked();
    int DecoderCountLocked() const;
    void AbortLocked();
    void Run();

    ThreadPriority _priority;
    bool _isNewThread = true;
    std::vector<std::shared_ptr<LoopkitDecoder>> m_Decoders;
    bool _running = false;
    bool _retired = false;
};
