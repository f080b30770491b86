/*
 * Runs the engine without a window, either on a clock it advances by hand or on the system clock
 * with frames paced in real time. The same test on the fixed delta picks the clock at construction
 * and the kind of frame in RunOneFrame, so zero or a negative delta means real time in both.
 */
#include "engine/host/HeadlessHost.h"

#include <span>
#include <utility>

#include "engine/Debug.h"
#include "engine/core/Engine.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/RenderTexture.h"
#include "engine/host/HostLoop.h"
#include "engine/host/ScreenshotFile.h"

namespace engine {

HeadlessHost::HeadlessHost(float fixedDelta) : m_FixedDelta(fixedDelta) {
    if (m_FixedDelta > 0)
        Engine::Initialize(m_ManualClock);
    else
        Engine::Initialize(m_SystemClock);
}

HeadlessHost::~HeadlessHost() { Engine::Shutdown(); }

int HeadlessHost::Run(int maxFrames) {
    return RunHostLoop(maxFrames, [this] { RunOneFrame(); });
}

void HeadlessHost::RunOneFrame() {
    if (m_FixedDelta > 0) {
        // Time moves before the frame, so the frame runs at the new time.
        m_ManualClock.Advance(m_FixedDelta);
        Engine::RunFrame();
    } else {
        Engine::RunFrame();
        m_Pacer.WaitForNextFrame();
    }
}

bool HeadlessHost::Screenshot(const std::string& path) {
    RenderTexture* screen = Graphics::ScreenTarget();
    if (!screen || !screen->HasPixels()) {
        Debug::LogError("[HeadlessHost] Nothing was drawn on the screen to save");
        return false;
    }
    std::span<const Color32> pixels = std::as_const(*screen).Pixels();
    // SaveScreenshot gets a copy because it overwrites alpha, which must not change the screen
    // target.
    return SaveScreenshot({pixels.begin(), pixels.end()}, screen->width(), screen->height(), path, "HeadlessHost");
}

}  // namespace engine
