#pragma once

#include <functional>

namespace engine {

// The hand-over from worker threads to the main thread: posted functions run in the frame's
// main-thread pass, in the order they were posted. Functions posted while the pass runs wait for
// the next frame.
class MainThread {
public:
    // Safe from any thread.
    static void Post(std::function<void()> fn);
    static bool IsMainThread();

    // Engine side: makes the calling thread the main thread; runs the posted functions.
    static void Bind();
    static void RunPosted();
    // Drops what was posted and not yet run.
    static void Clear();
};

}  // namespace engine
