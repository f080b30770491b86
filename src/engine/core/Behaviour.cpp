/*
 * Hands a behaviour's requests to the static services that carry them out: Lifecycle for hooks,
 * RoutineScheduler for routines and DelayedCalls for named calls. The behaviour passes itself as
 * the owner, which is how stopping or cancelling everything finds what belongs to it.
 */
#include "engine/core/Behaviour.h"

#include "engine/Debug.h"
#include "engine/core/DelayedCalls.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/RoutineScheduler.h"

namespace engine {

void Behaviour::enabled(bool enabled) {
    if (m_Enabled == enabled) return;
    // Stored before Lifecycle is called, so code run from there already reads the new value.
    m_Enabled = enabled;
    if (enabled)
        Lifecycle::Activate(this);
    else
        Lifecycle::Deactivate(this, false);
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    if (!gameObject() || !gameObject()->activeInHierarchy()) {
        Debug::LogWarning("[Behaviour] A routine cannot start while '" + Name() + "' is inactive");
        return {};
    }
    return RoutineHandle(RoutineScheduler::Start(this, std::move(routine)));
}

void Behaviour::StopRoutine(RoutineHandle routine) { RoutineScheduler::Stop(routine.m_Id); }

void Behaviour::StopAllRoutines() { RoutineScheduler::StopAll(this); }

bool RoutineHandle::IsRunning() const { return m_Id != 0 && RoutineScheduler::IsRunning(m_Id); }

void Behaviour::Invoke(std::string name, std::function<void()> fn, float seconds) {
    DelayedCalls::Add(this, std::move(name), std::move(fn), seconds);
}

void Behaviour::CancelInvoke() { DelayedCalls::CancelAll(this); }

void Behaviour::CancelInvoke(std::string_view name) { DelayedCalls::Cancel(this, name); }

// DelayedCalls adjusts this count as it adds, cancels and runs calls, so no search is needed.
bool Behaviour::IsInvoking() const { return m_InvokeCount > 0; }

bool Behaviour::IsInvoking(std::string_view name) const { return DelayedCalls::IsPending(this, name); }

void Behaviour::OnObjectDestroyed() {
    Lifecycle::Retired(this);
    Component::OnObjectDestroyed();
}

}  // namespace engine
