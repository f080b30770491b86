#include "engine/host/FramePacer.h"

#include <emmintrin.h>
#include <sys/prctl.h>

#include <thread>

#include "engine/Application.h"

namespace engine {
namespace {

// How long before a deadline the sleep hands over to spinning: above the usual wake-up delay of a
// sleep without timer slack, short enough that the spin costs little and the scheduler does not
// take the thread for a busy one.
constexpr auto kSpinLead = std::chrono::microseconds(200);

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
    if (Clock::now() + kSpinLead < deadline) {
        // The default slack lets the kernel wake the thread up to 50 us late, on top of its delay.
        const int slack = prctl(PR_GET_TIMERSLACK);
        prctl(PR_SET_TIMERSLACK, 1UL);
        std::this_thread::sleep_until(deadline - kSpinLead);
        if (slack > 0) prctl(PR_SET_TIMERSLACK, static_cast<unsigned long>(slack));
    }
    while (Clock::now() < deadline) _mm_pause();
}

}  // namespace engine
