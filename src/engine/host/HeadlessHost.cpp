#include "engine/host/HeadlessHost.h"

#include "engine/core/Engine.h"
#include "engine/host/HostLoop.h"

namespace engine {

HeadlessHost::HeadlessHost(float fixedDelta) : m_FixedDelta(fixedDelta) {
    if (m_FixedDelta > 0)
        Engine::Initialize(m_ManualClock);
    else
        Engine::Initialize(m_SystemClock);
}

HeadlessHost::~HeadlessHost() { Engine::Shutdown(); }

int HeadlessHost::Run(int maxFrames) {
    m_Pacer = FramePacer();
    return RunHostLoop(maxFrames, [this] { RunOneFrame(); });
}

void HeadlessHost::RunOneFrame() {
    if (m_FixedDelta > 0) {
        m_ManualClock.Advance(m_FixedDelta);
        Engine::RunFrame();
    } else {
        Engine::RunFrame();
        m_Pacer.WaitForNextFrame();
    }
}

}  // namespace engine
