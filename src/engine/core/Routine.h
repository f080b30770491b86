#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

// What a suspended routine waits for; written by the awaitables of Waits.h.
struct RoutineWait {
    enum class Kind { NextFrame, EndOfFrame, ScaledSeconds, RealSeconds, Condition, Nested };
    Kind kind = Kind::NextFrame;
    int frame = 0;                     // the frame in which the wait began
    std::uint64_t endOfFrameTick = 0;  // the end-of-frame pass before the wait began
    double until = 0;                  // seconds of the chosen clock
    std::function<bool()> done;        // Condition
    std::coroutine_handle<> nested;    // Nested: the routine being awaited
};

// A routine: a coroutine owned by a behaviour and stepped by the main loop. Write one as a
// member function returning engine::Routine and start it with Behaviour::StartRoutine; its first
// step runs inside that call. Inside, co_await a wait (Waits.h), an AsyncOperation, or another
// Routine (its first step runs at once; the awaiting routine goes on when it ends).
//
// Parameters are copied into the routine, but a lambda's captures are not: a lambda used as a
// routine must not capture anything it needs after its first wait.
class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        std::exception_ptr exception;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { exception = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : m_Handle(std::exchange(other.m_Handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (m_Handle) m_Handle.destroy();
            m_Handle = std::exchange(other.m_Handle, {});
        }
        return *this;
    }
    ~Routine() {
        if (m_Handle) m_Handle.destroy();
    }

    explicit operator bool() const { return static_cast<bool>(m_Handle); }
    // Hands the coroutine to whoever will step and destroy it.
    Handle Release() { return std::exchange(m_Handle, {}); }

    struct NestedAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child; }
        bool await_suspend(Handle parent) {
            child.resume();
            if (child.done()) return false;
            RoutineWait& wait = parent.promise().wait;
            wait = RoutineWait();
            wait.kind = RoutineWait::Kind::Nested;
            wait.nested = child;
            return true;
        }
        void await_resume() const {
            if (child && child.promise().exception) std::rethrow_exception(child.promise().exception);
        }
    };
    // The awaited routine stays owned by this object, which lives in the awaiting frame.
    NestedAwaiter operator co_await() & { return {m_Handle}; }
    NestedAwaiter operator co_await() && { return {m_Handle}; }

private:
    explicit Routine(Handle handle) : m_Handle(handle) {}
    Handle m_Handle;
};

// Names a started routine for StopRoutine; reads false once the routine has ended or stopped.
class RoutineHandle {
public:
    RoutineHandle() = default;
    bool IsRunning() const;
    explicit operator bool() const { return IsRunning(); }
    bool operator==(const RoutineHandle&) const = default;

private:
    friend class Behaviour;
    explicit RoutineHandle(std::uint64_t id) : m_Id(id) {}
    std::uint64_t m_Id = 0;
};

}  // namespace engine
