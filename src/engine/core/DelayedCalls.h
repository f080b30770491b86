#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

class Behaviour;

// Calls by name after a delay, owned by a behaviour (Behaviour::Invoke and its kin use it).
class DelayedCalls {
public:
    static void Add(Behaviour* owner, std::string name, std::function<void()> fn, float seconds);
    static void Cancel(Behaviour* owner, std::string_view name);
    static void CancelAll(Behaviour* owner);
    static bool IsPending(const Behaviour* owner, std::string_view name);

    // Runs the calls that fell due, in the order they fall due.
    static void Run();
    static void Reset();
};

}  // namespace engine
