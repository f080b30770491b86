#include "engine/host/FramePacer.h"

#include <thread>

#include "engine/Application.h"

namespace engine {

FramePacer::FramePacer() : m_NextFrame(std::chrono::steady_clock::now()) {}

void FramePacer::WaitForNextFrame() {
    int rate = Application::TargetFrameRate();
    if (rate <= 0) rate = Application::kDefaultFrameRate;
    using Clock = std::chrono::steady_clock;
    auto interval = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate));
    m_NextFrame += interval;
    auto now = std::chrono::steady_clock::now();
    if (m_NextFrame > now)
        std::this_thread::sleep_until(m_NextFrame);
    else
        m_NextFrame = now;
}

}  // namespace engine
