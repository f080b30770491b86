#pragma once

#include <chrono>
#include <functional>

namespace engine {

// Holds a live host to the application's target frame rate on a steady schedule: frame k starts
// k intervals after the first, whatever the frames' own lengths. A frame that ran late is made up
// by starting the next one at once, as long as the schedule is less than one interval behind;
// further behind, the lost time is given up rather than made up by a run of back-to-back frames.
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;
    // Where the pacer reads the time and how it waits; tests give a clock of their own.
    struct Timer {
        std::function<Clock::time_point()> now;
        std::function<void(Clock::time_point)> waitUntil;
    };

    FramePacer();
    explicit FramePacer(Timer timer);
    // Called at the end of each frame: returns when the next one is due.
    void WaitForNextFrame();

    // Sleeps to just before `deadline` and spins for the rest: a plain sleep often wakes a tenth of
    // a millisecond or more late, which stretches a frame past its period.
    static void WaitPrecisely(Clock::time_point deadline);

private:
    Timer m_Timer;
    Clock::time_point m_NextFrame;
};

}  // namespace engine
