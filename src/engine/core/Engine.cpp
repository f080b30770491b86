#include "engine/core/Engine.h"

#include <algorithm>
#include <array>
#include <deque>
#include <functional>
#include <exception>
#include <string>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Object.h"
#include "engine/core/DelayedCalls.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/MainThread.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

constexpr int kPhaseCount = 4;

// The hooks of one phase, raised every display frame without copying them. A hook may add or
// remove hooks, itself included, while the phase runs: one added is first run next frame, one
// removed is not run after its removal and is only dropped once the phase is over, so a hook that
// removes itself finishes its call. The deque keeps its elements in place as it grows.
struct PhaseHooks {
    struct Hook {
        int id;
        std::function<void()> run;
        bool removed = false;
    };
    std::deque<Hook> hooks;
    int nextId = 1;
    int raising = 0;
    bool anyRemoved = false;

    int Add(std::function<void()> run) {
        hooks.push_back({nextId, std::move(run)});
        return nextId++;
    }
    void Remove(int id) {
        auto it = std::find_if(hooks.begin(), hooks.end(), [id](const Hook& h) { return h.id == id; });
        if (it == hooks.end()) return;
        if (raising > 0) {
            it->removed = true;
            anyRemoved = true;
        } else {
            hooks.erase(it);
        }
    }
    void Raise() {
        const std::size_t count = hooks.size();
        ++raising;
        for (std::size_t i = 0; i < count; ++i) {
            if (!hooks[i].removed) hooks[i].run();  // each hook guards itself (AddHook)
        }
        if (--raising > 0 || !anyRemoved) return;
        std::erase_if(hooks, [](const Hook& h) { return h.removed; });
        anyRemoved = false;
    }
};

// Hook ids carry their phase: id = listener id * kPhaseCount + phase.
struct Hooks {
    std::array<PhaseHooks, kPhaseCount> phases;
};

Hooks& TheHooks() {
    static Hooks* hooks = new Hooks;
    return *hooks;
}

void RunHooks(FramePhase phase) { TheHooks().phases[static_cast<int>(phase)].Raise(); }

}  // namespace

void Engine::Initialize(const Clock& clock) {
    MainThread::Bind();
    Time::Reset(&clock);
}

void Engine::Shutdown() {
    SceneManager::Reset();
    Object::ProcessDestroyQueue();
    RoutineScheduler::Reset();
    DelayedCalls::Reset();
    MainThread::Clear();
    Lifecycle::Reset();
    Time::Reset(nullptr);
    Application::ResetQuit();
    Application::TargetFrameRate(0);
}

void Engine::RunFrame() {
    Time::BeginFrame();
    RunHooks(FramePhase::Input);
    Lifecycle::RunUpdate();
    RunHooks(FramePhase::Update);
    DelayedCalls::Run();
    RoutineScheduler::RunFramePass();
    Lifecycle::RunLateUpdate();
    RunHooks(FramePhase::LateUpdate);
    RunHooks(FramePhase::Render);
    RoutineScheduler::RunEndOfFramePass();
    MainThread::RunPosted();
    Object::ProcessDestroyQueue();
    SceneManager::ApplyPendingLoad();
}

int Engine::AddHook(FramePhase phase, std::function<void()> hook) {
    int index = static_cast<int>(phase);
    // A failing hook is logged; the other hooks and the frame go on.
    auto guarded = [hook = std::move(hook)] {
        try {
            hook();
        } catch (const std::exception& e) {
            Debug::LogError(std::string("[Engine] A frame hook failed: ") + e.what());
        } catch (...) {
            Debug::LogError("[Engine] A frame hook failed");
        }
    };
    return TheHooks().phases[index].Add(std::move(guarded)) * kPhaseCount + index;
}

void Engine::RemoveHook(int id) {
    if (id < 0) return;
    TheHooks().phases[id % kPhaseCount].Remove(id / kPhaseCount);
}

void Engine::ApplicationPause(bool paused) { Lifecycle::BroadcastApplicationPause(paused); }

}  // namespace engine
