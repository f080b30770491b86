/*
 * Runs behaviour hooks from one process-wide list that the frame passes walk by index. Attached
 * appends to it, Retired nulls the slot instead of erasing it, and Compact closes the gaps once no
 * pass is running. Activation runs Awake and OnEnable at once, or after the outermost build
 * closes, and queues the behaviour for Start, which RunUpdate calls in a later frame ahead of
 * Update. Hooks may destroy, disable or create behaviours, so the code sets its flags before each
 * hook and checks again afterwards.
 */
#include "engine/core/Lifecycle.h"

#include <exception>
#include <vector>

#include "engine/Debug.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

struct LifecycleState {
    std::vector<Behaviour*> behaviours;  // creation order; null where one died
    std::size_t dead = 0;
    // Depth of passes now walking the list; while above zero, slots must keep their positions.
    int iterating = 0;
    std::vector<Ref<Behaviour>> pendingStarts;
    std::vector<Ref<Behaviour>> heldBack;  // made during a build
    int buildDepth = 0;
};

LifecycleState& State() {
    static LifecycleState* state = new LifecycleState;
    return *state;
}

// A failing hook is logged and the frame goes on, as it would for any other component.
template <class Fn>
void RunHook(Behaviour* behaviour, const char* hook, Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        Debug::LogError(std::string("[Lifecycle] ") + hook + " of '" + behaviour->Name() + "' failed: " + e.what());
    } catch (...) {
        Debug::LogError(std::string("[Lifecycle] ") + hook + " of '" + behaviour->Name() + "' failed");
    }
}

}  // namespace

void Lifecycle::Compact() {
    LifecycleState& state = State();
    // Moving slots under a running pass would make its index skip or repeat behaviours, so the
    // gaps wait for the outermost pass to end.
    if (state.iterating > 0 || state.dead == 0) return;
    std::size_t out = 0;
    for (Behaviour* behaviour : state.behaviours) {
        if (!behaviour) continue;
        behaviour->m_Index = static_cast<int>(out);
        // Writing into the list being read works because out never passes the read position: [A,
        // null, C] becomes [A, C], with C's m_Index going from 2 to 1.
        state.behaviours[out++] = behaviour;
    }
    state.behaviours.resize(out);
    state.dead = 0;
}

// Objects waiting for their deferred destruction take no further part in frames.
bool Lifecycle::Updating(const Behaviour* behaviour) {
    // Requiring m_Started keeps Update and LateUpdate from running before Start.
    return behaviour && behaviour->m_Started && behaviour->m_EnabledState && !behaviour->IsDestroying() &&
           !behaviour->gameObject()->IsDestroying();
}

// Hooks are protected members of Behaviour; this class is its friend, the helpers above are not.
#define LUMORA_HOOK(behaviour, name, ...) RunHook(behaviour, #name, [&] { behaviour->name(__VA_ARGS__); })

void Lifecycle::Attached(Behaviour* behaviour) {
    LifecycleState& state = State();
    behaviour->m_Index = static_cast<int>(state.behaviours.size());
    state.behaviours.push_back(behaviour);
    Activate(behaviour);
}

void Lifecycle::Activate(Behaviour* behaviour) {
    LifecycleState& state = State();
    GameObject* go = behaviour->gameObject();
    if (!go->activeInHierarchy()) return;
    if (state.buildDepth > 0) {
        // The flag keeps a behaviour activated several times during a build from being queued
        // twice.
        if (!behaviour->m_AwakeQueued) {
            behaviour->m_AwakeQueued = true;
            state.heldBack.emplace_back(behaviour);
        }
        return;
    }
    // A hook can destroy the behaviour, so this reference is tested before its fields are touched
    // again.
    Ref<Behaviour> alive(behaviour);
    if (!behaviour->m_Awake) {
        // Set before the hook, so that an Awake which leads back into Activate does not run twice.
        behaviour->m_Awake = true;
        LUMORA_HOOK(behaviour, Awake);
        // If Awake deactivated the object, OnEnable is left to the next activation.
        if (!alive || !go->activeInHierarchy()) return;
    }
    // m_Enabled is the wanted setting; m_EnabledState records that OnEnable has run without a
    // matching OnDisable.
    if (behaviour->m_Enabled && !behaviour->m_EnabledState) {
        behaviour->m_EnabledState = true;
        LUMORA_HOOK(behaviour, OnEnable);
        if (!alive) return;
        if (!behaviour->m_Started && !behaviour->m_StartQueued) {
            behaviour->m_StartQueued = true;
            // Enabled in frame 10, it is passed over by frame 10's RunUpdate and can start in
            // frame 11.
            behaviour->m_StartFrame = Time::frameCount();
            state.pendingStarts.push_back(alive);
        }
    }
}

void Lifecycle::Deactivate(Behaviour* behaviour, bool stopRoutines) {
    if (behaviour->m_EnabledState) {
        Ref<Behaviour> alive(behaviour);
        // Cleared first, so a nested Deactivate from OnDisable does not call the hook again. A
        // pending Start stays queued and waits for the next enabling.
        behaviour->m_EnabledState = false;
        LUMORA_HOOK(behaviour, OnDisable);
        // OnDisable may destroy its own object; its routines went with it.
        if (!alive) return;
    }
    if (stopRoutines) behaviour->StopAllRoutines();
}

void Lifecycle::Retired(Behaviour* behaviour) {
    Deactivate(behaviour, true);
    behaviour->CancelInvoke();
    if (behaviour->m_Awake) LUMORA_HOOK(behaviour, OnDestroy);
    // Hooks of a dying behaviour may have started routines on it.
    behaviour->StopAllRoutines();
    behaviour->CancelInvoke();
    LifecycleState& state = State();
    // The slot is nulled because a pass may be walking the list; the -1 stops a second call from
    // counting the same slot twice.
    if (behaviour->m_Index >= 0) {
        state.behaviours[behaviour->m_Index] = nullptr;
        ++state.dead;
        behaviour->m_Index = -1;
    }
}

void Lifecycle::RunUpdate() {
    LifecycleState& state = State();
    int frame = Time::frameCount();
    // Starts first, for behaviours enabled before this frame; later ones wait for the next.
    std::vector<Ref<Behaviour>> starting;
    // Dead or already started entries are dropped, disabled or too recent ones stay, and the rest
    // move to starting. No hook runs in here, since hooks can append to pendingStarts.
    std::erase_if(state.pendingStarts, [&](const Ref<Behaviour>& ref) {
        Behaviour* behaviour = ref.Get();
        if (!behaviour || behaviour->m_Started) return true;
        if (!behaviour->m_EnabledState || behaviour->m_StartFrame >= frame) return false;
        starting.push_back(ref);
        return true;
    });
    for (const Ref<Behaviour>& ref : starting) {
        Behaviour* behaviour = ref.Get();
        // An earlier Start in this batch may have destroyed this behaviour.
        if (!behaviour || behaviour->m_Started) continue;
        behaviour->m_StartQueued = false;
        if (!behaviour->m_EnabledState) {
            // Disabled by an earlier Start: it starts once enabled again.
            behaviour->m_StartQueued = true;
            state.pendingStarts.push_back(ref);
            continue;
        }
        // Set before the hook, so a Start that throws is not tried again and Update follows in
        // this same frame.
        behaviour->m_Started = true;
        LUMORA_HOOK(behaviour, Start);
    }

    ++state.iterating;
    // The count is fixed up front, so behaviours attached by a hook are left out of this pass.
    // Slots are read by index because such an attachment can reallocate the vector.
    std::size_t count = state.behaviours.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* behaviour = state.behaviours[i];
        if (Updating(behaviour)) LUMORA_HOOK(behaviour, Update);
    }
    --state.iterating;
    Compact();
}

void Lifecycle::RunLateUpdate() {
    LifecycleState& state = State();
    ++state.iterating;
    std::size_t count = state.behaviours.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* behaviour = state.behaviours[i];
        if (Updating(behaviour)) LUMORA_HOOK(behaviour, LateUpdate);
    }
    --state.iterating;
    Compact();
}

void Lifecycle::BroadcastApplicationPause(bool paused) {
    LifecycleState& state = State();
    ++state.iterating;
    std::size_t count = state.behaviours.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* behaviour = state.behaviours[i];
        // Start is not required here: an enabled behaviour still waiting for it is told about the
        // pause too.
        if (behaviour && behaviour->m_EnabledState) LUMORA_HOOK(behaviour, OnApplicationPause, paused);
    }
    --state.iterating;
    Compact();
}

void Lifecycle::BeginBuild() { ++State().buildDepth; }

void Lifecycle::EndBuild() {
    LifecycleState& state = State();
    if (--state.buildDepth > 0) return;
    // Taken out before any hook runs, because an Awake may open a build of its own, which fills
    // and empties heldBack again.
    std::vector<Ref<Behaviour>> batch = std::move(state.heldBack);
    state.heldBack.clear();
    for (const Ref<Behaviour>& ref : batch) {
        Behaviour* behaviour = ref.Get();
        if (!behaviour) continue;
        // Cleared before activation, so the behaviour can be queued again by a later build.
        behaviour->m_AwakeQueued = false;
        Activate(behaviour);
    }
}

// Behaviours must be gone by now, as a survivor would keep an m_Index into the emptied list.
void Lifecycle::Reset() {
    LifecycleState& state = State();
    state.behaviours.clear();
    state.dead = 0;
    state.pendingStarts.clear();
    state.heldBack.clear();
    state.buildDepth = 0;
}

#undef LUMORA_HOOK

}  // namespace engine
