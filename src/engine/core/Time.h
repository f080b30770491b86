#pragma once

#include <cstdint>

namespace engine {

class Clock;

// Frame time of the engine. Values are sampled once at the start of each frame (except
// realtimeSinceStartup, which reads the clock); before the first frame they are all 0.
class Time {
public:
    // Scaled seconds of the current frame, and the same without the time scale.
    static float deltaTime() { return static_cast<float>(s_DeltaTime); }
    static float unscaledDeltaTime() { return static_cast<float>(s_UnscaledDeltaTime); }
    // deltaTime eased over the last frames, for easings that should not jump with one slow frame;
    // the first frame takes its own time.
    static float smoothDeltaTime() { return static_cast<float>(s_SmoothDeltaTime); }
    // Scaled and unscaled seconds since the engine started, at the start of this frame.
    static float time() { return static_cast<float>(s_Time); }
    static float unscaledTime() { return static_cast<float>(s_UnscaledTime); }
    // Scaled seconds since the active scene was loaded.
    static float timeSinceLevelLoad() { return static_cast<float>(s_Time - s_LevelLoadTime); }
    // Seconds of the engine's clock since it started, read now.
    static float realtimeSinceStartup() { return static_cast<float>(realtimeAsDouble()); }
    // Frames begun so far; the first frame is 1.
    static int frameCount() { return static_cast<int>(s_FrameCount); }

    static float timeScale() { return static_cast<float>(s_TimeScale); }
    static void timeScale(float scale);

    // Double-precision forms for schedulers, so that long runs keep their accuracy.
    static double timeAsDouble() { return s_Time; }
    static double unscaledTimeAsDouble() { return s_UnscaledTime; }
    static double realtimeAsDouble();

    // Waits and delayed calls fall due this much early, so that a whole number of fixed steps
    // reaches a time they add up to.
    static constexpr double kDueTolerance = 1e-6;

    // Engine side: start over on a clock, advance to a new frame, note a scene load.
    static void Reset(const Clock* clock);
    static void BeginFrame();
    static void LevelLoaded() { s_LevelLoadTime = s_Time; }

private:
    static inline const Clock* s_Clock = nullptr;
    static inline double s_StartReal = 0;
    static inline double s_LastReal = 0;
    static inline double s_DeltaTime = 0;
    static inline double s_UnscaledDeltaTime = 0;
    static inline double s_SmoothDeltaTime = 0;
    static inline double s_Time = 0;
    static inline double s_UnscaledTime = 0;
    static inline double s_LevelLoadTime = 0;
    static inline double s_TimeScale = 1;
    static inline std::int64_t s_FrameCount = 0;
};

}  // namespace engine
