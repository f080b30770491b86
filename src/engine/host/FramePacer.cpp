#include "engine/host/FramePacer.h"

#include <thread>

#include "engine/Application.h"

namespace engine {
namespace {

// How long before a deadline the sleep hands over to yielding; above the usual wake-up delay.
constexpr auto kYieldLead = std::chrono::microseconds(1500);

}  // namespace

FramePacer::FramePacer() : FramePacer(Timer{[] { return Clock::now(); }, &FramePacer::WaitPrecisely}) {}

FramePacer::FramePacer(Timer timer) : m_Timer(std::move(timer)), m_NextFrame(m_Timer.now()) {}

void FramePacer::WaitForNextFrame() {
    int rate = Application::TargetFrameRate();
    if (rate <= 0) rate = Application::kDefaultFrameRate;
    const auto interval = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate));
    m_NextFrame += interval;
    const Clock::time_point now = m_Timer.now();
    if (now >= m_NextFrame + interval)
        m_NextFrame = now;
    else if (now < m_NextFrame)
        m_Timer.waitUntil(m_NextFrame);
}

void FramePacer::WaitPrecisely(Clock::time_point deadline) {
    if (Clock::now() + kYieldLead < deadline) std::this_thread::sleep_until(deadline - kYieldLead);
    while (Clock::now() < deadline) std::this_thread::yield();
}

}  // namespace engine
