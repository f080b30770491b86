#pragma once

#include <chrono>

namespace engine {

// Holds a live host to the application's target frame rate by sleeping out what is left of
// each frame. A frame that ran late starts the next one at once, without trying to catch up.
class FramePacer {
public:
    FramePacer();
    void WaitForNextFrame();

private:
    std::chrono::steady_clock::time_point m_NextFrame;
};

}  // namespace engine
