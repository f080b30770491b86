/*
 * Turns readings of a clock into frame times. Reset starts everything at zero on a clock; each
 * BeginFrame then measures the step since the last reading, scales it and adds it to the totals.
 */
#include "engine/core/Time.h"

#include "engine/Debug.h"
#include "engine/core/Clock.h"

namespace engine {

namespace {

// Share of each new frame's time in the smoothed frame time.
constexpr double kSmoothing = 0.2;

}  // namespace

void Time::timeScale(float scale) {
    if (scale < 0) {
        Debug::LogWarning("[Time] A negative time scale is not allowed");
        return;
    }
    s_TimeScale = scale;
}

double Time::realtimeAsDouble() { return s_Clock ? s_Clock->Now() - s_StartReal : 0.0; }

void Time::Reset(const Clock* clock) {
    s_Clock = clock;
    s_StartReal = s_LastReal = clock ? clock->Now() : 0.0;
    s_DeltaTime = s_UnscaledDeltaTime = s_SmoothDeltaTime = s_Time = s_UnscaledTime = s_LevelLoadTime = 0;
    s_TimeScale = 1;
    s_FrameCount = 0;
}

void Time::BeginFrame() {
    double now = s_Clock ? s_Clock->Now() : s_LastReal;
    // A clock that stands still or steps back gives a frame of 0 seconds, so the totals never
    // shrink.
    s_UnscaledDeltaTime = now > s_LastReal ? now - s_LastReal : 0.0;
    s_LastReal = now;
    s_DeltaTime = s_UnscaledDeltaTime * s_TimeScale;
    // With 0.010 s smoothed so far, a 0.020 s frame gives 0.010 + 0.010 * 0.2 = 0.012 s.
    s_SmoothDeltaTime =
        s_FrameCount == 0 ? s_DeltaTime : s_SmoothDeltaTime + (s_DeltaTime - s_SmoothDeltaTime) * kSmoothing;
    s_Time += s_DeltaTime;
    s_UnscaledTime += s_UnscaledDeltaTime;
    ++s_FrameCount;
}

}  // namespace engine
