#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

namespace engine {

// A component with hooks, routines and delayed calls; the app's components derive from it.
//
// Hooks: Awake once, when its object is first active (for objects of a scene or template, after
// the whole tree is built); OnEnable and OnDisable as it becomes enabled and active or stops
// being so; Start once before its first Update, in the first frame after it was enabled;
// Update and LateUpdate every frame while started, enabled and active; OnDestroy when it dies
// (if it was ever awake); OnApplicationPause when the app is paused or resumed.
class Behaviour : public Component {
public:
    bool enabled() const { return m_Enabled; }
    void enabled(bool enabled);
    bool isActiveAndEnabled() const { return m_EnabledState; }

    // Runs the routine's first step now and the rest from the main loop. Refused (logged, the
    // routine not run) while the object is inactive. Routines stop when the behaviour is
    // destroyed or its object is deactivated; disabling the behaviour alone does not stop them.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle routine);
    void StopAllRoutines();

    // Calls fn after seconds of scaled time (at the earliest in the next frame), unless cancelled
    // by name first. Pending calls go on while the object is inactive and die with the behaviour.
    void Invoke(std::string name, std::function<void()> fn, float seconds);
    void CancelInvoke();
    void CancelInvoke(std::string_view name);
    bool IsInvoking() const;
    bool IsInvoking(std::string_view name) const;

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) {}

    void OnObjectDestroyed() override;

private:
    friend class Lifecycle;
    friend class DelayedCalls;

    bool m_Enabled = true;
    bool m_EnabledState = false;  // OnEnable ran and OnDisable has not yet
    bool m_Awake = false;
    bool m_Started = false;
    bool m_StartQueued = false;
    bool m_AwakeQueued = false;
    int m_StartFrame = 0;     // the frame in which it was first enabled
    int m_Index = -1;         // its place in the lifecycle's update list
    int m_InvokeCount = 0;
};

}  // namespace engine
