#pragma once

#include <functional>

namespace engine {

class Clock;

// Places in the frame where other engine parts plug in without changing the loop.
//   Input:      before Update; pointers, keys and gestures are read here.
//   Update:     after every behaviour's Update, before routines and delayed calls.
//   LateUpdate: after every behaviour's LateUpdate.
//   Render:     cameras and canvases draw; end-of-frame routines follow.
enum class FramePhase { Input = 0, Update = 1, LateUpdate = 2, Render = 3 };

// The main loop. One frame: time → input → Start and Update → delayed calls and routines →
// LateUpdate → render → end-of-frame routines → main-thread queue → deferred destruction →
// scene load if one was asked for. Hosts call RunFrame at their pace.
class Engine {
public:
    // Starts on a clock that outlives the engine; the calling thread becomes the main thread.
    static void Initialize(const Clock& clock);
    // Destroys every scene object, routine, delayed and posted call, so that the engine can be
    // initialised again; hooks and registrations of scenes and templates stay.
    static void Shutdown();

    static void RunFrame();

    // Returns an id for RemoveHook. Hooks of a phase run in the order they were added.
    static int AddHook(FramePhase phase, std::function<void()> hook);
    static void RemoveHook(int id);

    // The host saw the app go to the background (true) or come back (false).
    static void ApplicationPause(bool paused);
};

}  // namespace engine
