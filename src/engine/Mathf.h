/*
 * Stateless float and int helpers for clamping, interpolation, rounding and wrapping; several of
 * them build on the clamps, which need min to be no greater than max.
 */
#pragma once

#include <algorithm>
#include <cmath>

namespace engine {

// Float helpers the app code expects by these names.
struct Mathf {
    static constexpr float PI = 3.14159265358979323846f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    static constexpr float Epsilon = 1.401298e-45f;

    static float Clamp(float value, float min, float max) { return std::clamp(value, min, max); }
    static int Clamp(int value, int min, int max) { return std::clamp(value, min, max); }
    static float Clamp01(float value) { return std::clamp(value, 0.0f, 1.0f); }
    static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // A reversed range works too: a=10, b=0, value=2.5 gives 0.75. Equal ends give 0 instead of
    // dividing by zero.
    static float InverseLerp(float a, float b, float value) {
        return a == b ? 0.0f : Clamp01((value - a) / (b - a));
    }
    // Does not overshoot while maxDelta is non-negative; a negative one moves away from the
    // target.
    static float MoveTowards(float current, float target, float maxDelta) {
        if (std::fabs(target - current) <= maxDelta) return target;
        return current + (target > current ? maxDelta : -maxDelta);
    }
    // Rounds half to even, as the runtime the app was written for does.
    static float Round(float value) { return std::nearbyint(value); }
    static int RoundToInt(float value) { return static_cast<int>(std::nearbyint(value)); }
    static int FloorToInt(float value) { return static_cast<int>(std::floor(value)); }
    static int CeilToInt(float value) { return static_cast<int>(std::ceil(value)); }
    // The tolerance scales with the larger magnitude, about 0.001 near 1000; the Epsilon term
    // keeps it above zero when both values are 0.
    static bool Approximately(float a, float b) {
        return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8);
    }
    // length must be positive. floor makes negative t wrap upwards: t=-1, length=3 gives 2. The
    // clamp absorbs rounding at the ends.
    static float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }
    static float PingPong(float t, float length) {
        // With t=5 and length=3 the period is 6, so t stays 5 and the result is 3 - |5 - 3| = 1.
        t = Repeat(t, length * 2.0f);
        return length - std::fabs(t - length);
    }
    static float Sign(float value) { return value >= 0.0f ? 1.0f : -1.0f; }
};

}  // namespace engine
