#pragma once

#include <functional>
#include <utility>

#include "engine/core/Routine.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"

namespace engine {

// Waits a routine can co_await. Waits other than the end of the frame resume in the routine pass
// after Update, and never in the frame in which they began.

namespace detail {
inline RoutineWait MakeWait(RoutineWait::Kind kind) {
    RoutineWait wait;
    wait.kind = kind;
    return wait;
}
inline void BeginWait(Routine::Handle handle, RoutineWait wait) {
    wait.frame = Time::frameCount();
    wait.endOfFrameTick = RoutineScheduler::EndOfFrameTick();
    handle.promise().wait = std::move(wait);
}
}  // namespace detail

// Resumes in the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        detail::BeginWait(h, detail::MakeWait(RoutineWait::Kind::NextFrame));
    }
    void await_resume() const noexcept {}
};

// Resumes after this frame has rendered (the same frame when waited for before rendering).
struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        detail::BeginWait(h, detail::MakeWait(RoutineWait::Kind::EndOfFrame));
    }
    void await_resume() const noexcept {}
};

// Resumes once this many seconds of scaled time have passed.
struct WaitForSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        RoutineWait wait = detail::MakeWait(RoutineWait::Kind::ScaledSeconds);
        wait.until = Time::timeAsDouble() + seconds;
        detail::BeginWait(h, std::move(wait));
    }
    void await_resume() const noexcept {}
};

// Resumes once this many seconds of the clock have passed, whatever the time scale.
struct WaitForSecondsRealtime {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        RoutineWait wait = detail::MakeWait(RoutineWait::Kind::RealSeconds);
        wait.until = Time::realtimeAsDouble() + seconds;
        detail::BeginWait(h, std::move(wait));
    }
    void await_resume() const noexcept {}
};

// Goes on at once when the condition already holds, else checks it once per frame.
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const { return condition(); }
    void await_suspend(Routine::Handle h) {
        RoutineWait wait = detail::MakeWait(RoutineWait::Kind::Condition);
        wait.done = std::move(condition);
        detail::BeginWait(h, std::move(wait));
    }
    void await_resume() const noexcept {}
};

// Goes on once the condition stops holding; checked like WaitUntil.
struct WaitWhile {
    std::function<bool()> condition;
    bool await_ready() const { return !condition(); }
    void await_suspend(Routine::Handle h) {
        RoutineWait wait = detail::MakeWait(RoutineWait::Kind::Condition);
        wait.done = [condition = std::move(condition)] { return !condition(); };
        detail::BeginWait(h, std::move(wait));
    }
    void await_resume() const noexcept {}
};

}  // namespace engine
