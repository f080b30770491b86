/*
 * Keeps the delayed calls of all behaviours in one list and runs the due ones in passes. Adding,
 * cancelling and running adjust the owner's m_InvokeCount along with the list, and a zero count
 * spares a search. A pass first notes which calls are due, then takes each one out of the list
 * before calling it, so a call may itself add or cancel calls.
 */
#include "engine/core/DelayedCalls.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "engine/Debug.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

struct Call {
    Ref<Behaviour> owner;
    std::string name;
    std::function<void()> fn;
    double dueTime;
    // The frame it was added in. A call added in frame 7 with no delay is passed over while the
    // frame count is 7 and can run from frame 8.
    int frame;
    // Unique and rising: it settles ties between equal due times and finds the call again during a
    // pass.
    std::uint64_t order;
};

struct CallsState {
    std::vector<Call> calls;
    std::uint64_t nextOrder = 0;
};

CallsState& State() {
    // Never freed, so it stays usable while other statics are destroyed at exit.
    static CallsState* state = new CallsState;
    return *state;
}

// Returns how many calls it removed.
template <class Match>
int Remove(Behaviour* owner, Match&& match) {
    return static_cast<int>(std::erase_if(
        State().calls, [&](const Call& call) { return call.owner.Get() == owner && match(call); }));
}

}  // namespace

void DelayedCalls::Add(Behaviour* owner, std::string name, std::function<void()> fn, float seconds) {
    if (!fn) return;
    CallsState& state = State();
    state.calls.push_back({Ref<Behaviour>(owner), std::move(name), std::move(fn), Time::timeAsDouble() + seconds,
                           Time::frameCount(), state.nextOrder++});
    ++owner->m_InvokeCount;
}

void DelayedCalls::Cancel(Behaviour* owner, std::string_view name) {
    if (owner->m_InvokeCount > 0)
        owner->m_InvokeCount -= Remove(owner, [&](const Call& call) { return call.name == name; });
}

void DelayedCalls::CancelAll(Behaviour* owner) {
    if (owner->m_InvokeCount > 0) owner->m_InvokeCount -= Remove(owner, [](const Call&) { return true; });
}

bool DelayedCalls::IsPending(const Behaviour* owner, std::string_view name) {
    if (owner->m_InvokeCount == 0) return false;
    const auto& calls = State().calls;
    return std::any_of(calls.begin(), calls.end(),
                       [&](const Call& call) { return call.owner.Get() == owner && call.name == name; });
}

void DelayedCalls::Run() {
    CallsState& state = State();
    double now = Time::timeAsDouble();
    int frame = Time::frameCount();
    std::vector<std::pair<double, std::uint64_t>> due;
    for (const Call& call : state.calls) {
        if (call.frame < frame && call.dueTime <= now + Time::kDueTolerance) due.emplace_back(call.dueTime, call.order);
    }
    std::sort(due.begin(), due.end());
    for (const auto& [dueTime, order] : due) {
        // Looked up again: an earlier call of this pass may have cancelled it or killed its owner.
        auto it = std::find_if(state.calls.begin(), state.calls.end(),
                               [order = order](const Call& call) { return call.order == order; });
        if (it == state.calls.end()) continue;
        // Moved out and erased first, because fn may add calls and so move the vector's storage.
        Call call = std::move(*it);
        state.calls.erase(it);
        Behaviour* owner = call.owner.Get();
        // Calls whose owner has died stay listed until they fall due and are dropped here.
        if (!owner) continue;
        // Lowered before fn runs, so IsInvoking asked from inside it no longer counts this call.
        --owner->m_InvokeCount;
        try {
            call.fn();
        } catch (const std::exception& e) {
            Debug::LogError("[Invoke] '" + call.name + "' failed: " + e.what());
        } catch (...) {
            Debug::LogError("[Invoke] '" + call.name + "' failed");
        }
    }
}

void DelayedCalls::Reset() { State().calls.clear(); }

}  // namespace engine
