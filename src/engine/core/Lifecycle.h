#pragma once

namespace engine {

class Behaviour;

// Runs the hooks of behaviours: creation (Awake, OnEnable), Start before the first Update,
// Update, LateUpdate, OnDisable, OnDestroy and application pause. Scene objects and the main
// loop call it; app code does not.
class Lifecycle {
public:
    // A behaviour was added to an object.
    static void Attached(Behaviour* behaviour);
    // Its object became active in the hierarchy, or it was enabled: Awake once, then OnEnable.
    static void Activate(Behaviour* behaviour);
    // Its object became inactive (stopRoutines), or it was disabled: OnDisable.
    static void Deactivate(Behaviour* behaviour, bool stopRoutines);
    // It is being destroyed: OnDisable if enabled, then OnDestroy if it was awake.
    static void Retired(Behaviour* behaviour);

    // Start for behaviours enabled before this frame began, then Update.
    static void RunUpdate();
    static void RunLateUpdate();
    static void BroadcastApplicationPause(bool paused);

    // While a build is open, creation hooks wait until the outermost build closes.
    static void BeginBuild();
    static void EndBuild();

    // Forgets every behaviour (after all scene objects are gone).
    static void Reset();

private:
    static bool Updating(const Behaviour* behaviour);
    // Closes the gaps dead behaviours left in the update list.
    static void Compact();
};

// Holds back the creation hooks of every object made while it lives, so that a scene or a
// template is fully built (fields set, children attached) before any Awake runs. Builds nest.
class BuildScope {
public:
    BuildScope() { Lifecycle::BeginBuild(); }
    ~BuildScope() { Lifecycle::EndBuild(); }
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;
};

}  // namespace engine
