#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "gif/Frame.h"
#include "gif/LoopkitEncoder.h"
#include "gif/ThreadPriority.h"

// One encoding thread of a GIF file: writes its slice of the frames with its own encoder, or runs
// a body given to it (a job that hands out single frames).
class LoopkitWorker {
public:
    explicit LoopkitWorker(ThreadPriority priority);
    ~LoopkitWorker();
    LoopkitWorker(const LoopkitWorker&) = delete;
    LoopkitWorker& operator=(const LoopkitWorker&) = delete;

    // Encodes m_Frames with m_Encoder.
    void Start();
    // Runs body on the worker's thread at its priority.
    void Start(std::function<void()> body);
    void Join();

    const int id;
    std::vector<Frame> m_Frames;
    std::unique_ptr<LoopkitEncoder> m_Encoder;
    // Called on the worker thread with id after each frame.
    std::function<void(int)> m_OnFileSaveProgress;
    // Set when a frame could not be written; the file is then not joined. Read after the encoder's
    // completion callback.
    bool failed = false;

private:
    void Run();

    static std::atomic<int> workerId;
    ThreadPriority m_Priority;
    std::thread thread;
};
