#pragma once

#include <cstdint>

#include "engine/core/Routine.h"

namespace engine {

class Behaviour;

// Steps the routines of every behaviour from the main loop. Behaviour's routine calls use it;
// app code does not.
class RoutineScheduler {
public:
    // Runs the first step; returns an id naming the routine (it may already have ended).
    static std::uint64_t Start(Behaviour* owner, Routine routine);
    static void Stop(std::uint64_t id);
    static void StopAll(Behaviour* owner);
    static bool IsRunning(std::uint64_t id);

    // Resumes routines waiting for the next frame, for seconds or for a condition.
    static void RunFramePass();
    // Resumes routines waiting for the end of the frame.
    static void RunEndOfFramePass();
    // Counts end-of-frame passes begun; a wait for the end of the frame notes it.
    static std::uint64_t EndOfFrameTick();

    // Destroys every routine.
    static void Reset();
};

}  // namespace engine
