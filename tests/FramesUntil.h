#pragma once

#include <chrono>
#include <functional>
#include <thread>

#include "engine/host/TestHost.h"

namespace frames {

// Runs frames until done holds; false when the seconds ran out first. Work on other threads
// (web answers, GIF encoding) arrives in real time, so the frames are spaced by a millisecond.
inline bool RunUntil(engine::TestHost& host, const std::function<bool()>& done, double seconds) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > limit) return false;
        host.RunFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace frames
