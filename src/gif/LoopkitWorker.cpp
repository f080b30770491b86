/*
 * Runs one thread that either encodes the worker's own frames in order or executes a supplied
 * body. Frames, encoder and callback must be in place before Start, and destruction blocks until
 * the thread ends.
 */
#include "gif/LoopkitWorker.h"

#include <stdexcept>
#include <string>

#include "engine/Debug.h"

std::atomic<int> LoopkitWorker::workerId{1};

LoopkitWorker::LoopkitWorker(ThreadPriority priority) : id(workerId.fetch_add(1)), m_Priority(priority) {}

LoopkitWorker::~LoopkitWorker() { Join(); }

void LoopkitWorker::Start() {
    Start([this] { Run(); });
}

void LoopkitWorker::Start(std::function<void()> body) {
    // A finished thread stays joinable, so starting again needs a Join first.
    if (thread.joinable()) return;
    thread = std::thread([this, body = std::move(body)] {
        ApplyThreadPriority(m_Priority);
        body();
    });
}

void LoopkitWorker::Join() {
    if (thread.joinable()) thread.join();
}

void LoopkitWorker::Run() {
    m_Encoder->Start();
    try {
        for (const Frame& frame : m_Frames) {
            m_Encoder->AddFrame(&frame);
            if (m_OnFileSaveProgress) m_OnFileSaveProgress(id);
        }
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("[LoopkitWorker] ") + e.what());
        failed = true;
    }
    // The slice's frames are written; only the stream is needed from here on.
    std::vector<Frame>().swap(m_Frames);
    // Reached after an exception too, with failed already set for whoever reads it on completion.
    m_Encoder->Finish();
}
