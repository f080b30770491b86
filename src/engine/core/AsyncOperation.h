#pragma once

#include <memory>
#include <type_traits>

#include "engine/core/Waits.h"

namespace engine {

// Work that finishes later (a web request, a camera start). Its maker sets it done on the main
// thread, or through a flag it polls there; a routine co_awaits it and goes on once it is done.
class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;
    virtual bool isDone() const = 0;
    // From 0 to 1; operations that cannot tell report 0 until done.
    virtual float progress() const { return isDone() ? 1.0f : 0.0f; }
};

// The operation must outlive the wait: keep it in the routine (a local, or a shared pointer).
inline WaitUntil operator co_await(const AsyncOperation& operation) {
    return WaitUntil{[&operation] { return operation.isDone(); }};
}

template <class T>
    requires std::is_base_of_v<AsyncOperation, T>
WaitUntil operator co_await(std::shared_ptr<T> operation) {
    return WaitUntil{[operation = std::move(operation)] { return operation->isDone(); }};
}

}  // namespace engine
