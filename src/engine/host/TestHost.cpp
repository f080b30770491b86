/*
 * Steps the engine by a fixed delta per frame on a manual clock, with no pacing between frames.
 */
#include "engine/host/TestHost.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"

namespace engine {

TestHost::TestHost(float frameDelta) : m_FrameDelta(frameDelta) { Engine::Initialize(m_Clock); }

TestHost::~TestHost() { Engine::Shutdown(); }

void TestHost::RunFrames(int count) {
    for (int i = 0; i < count; ++i) {
        m_Clock.Advance(m_FrameDelta);
        Engine::RunFrame();
    }
}

void TestHost::RunFor(float seconds) {
    // The slack absorbs rounding: a quotient of 30.00001 runs 30 frames, where a bare ceil would
    // run 31.
    RunFrames(static_cast<int>(std::ceil(seconds / m_FrameDelta - 1e-4)));
}

void TestHost::LoadScene(const std::string& name) {
    SceneManager::LoadScene(name);
    SceneManager::ApplyPendingLoad();
}

}  // namespace engine
