#include "engine/core/Engine.h"

#include <array>
#include <exception>
#include <string>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Object.h"
#include "engine/core/DelayedCalls.h"
#include "engine/core/Event.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/MainThread.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

constexpr int kPhaseCount = 4;

// Hook ids carry their phase: id = listener id * kPhaseCount + phase.
struct Hooks {
    std::array<Event<>, kPhaseCount> phases;
};

Hooks& TheHooks() {
    static Hooks* hooks = new Hooks;
    return *hooks;
}

void RunHooks(FramePhase phase) { TheHooks().phases[static_cast<int>(phase)].Invoke(); }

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
