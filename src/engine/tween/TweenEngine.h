#pragma once

#include <cstdint>
#include <functional>

#include "engine/Color.h"
#include "engine/Object.h"
#include "engine/Vector.h"
#include "engine/tween/Easing.h"

namespace engine {

class Transform;

enum class LoopMode { None = 0, Restart = 1, PingPong = 2 };

// How one tween runs.
struct TweenParams {
    float duration = 1.0f;
    float delay = 0;  // seconds before the first cycle only
    Ease ease = Ease::Linear;
    LoopMode loop = LoopMode::None;  // repeating tweens run until stopped or their owner dies
    bool ignoreTimeScale = false;
    std::function<void()> onComplete;  // after each cycle, once the cycle's end value is applied
};

// Names one tween; reads as inactive once the tween ended, was stopped or lost its owner.
class TweenHandle {
public:
    TweenHandle() = default;
    bool IsActive() const;
    void Stop();  // no further update or completion
    void Pause();
    void Resume();

private:
    friend class TweenEngine;
    TweenHandle(std::uint32_t slot, std::uint32_t generation) : m_Slot(slot), m_Generation(generation) {}
    std::uint32_t m_Slot = 0;
    std::uint32_t m_Generation = 0;
};

// The engine's tweens. Every tween has an owner object: while the owner lives the tween runs, and
// once it is destroyed the tween is dropped with no further update or callback. Tweens advance in
// the frame's update phase, after the behaviours' Update; a tween made during a frame first
// advances in the next. The first advance already includes that frame's time, and the last
// applies the exact end value. A ping-pong cycle back plays the forward curve in reverse.
// A repeating tween of zero length ends one cycle per frame. Main thread only.
class TweenEngine {
public:
    static TweenHandle Value(Ref<Object> owner, float from, float to, TweenParams params, std::function<void(float)> onUpdate);
    static TweenHandle Value(Ref<Object> owner, Vector2 from, Vector2 to, TweenParams params, std::function<void(Vector2)> onUpdate);
    static TweenHandle Value(Ref<Object> owner, Vector3 from, Vector3 to, TweenParams params, std::function<void(Vector3)> onUpdate);
    static TweenHandle Value(Ref<Object> owner, Color from, Color to, TweenParams params, std::function<void(Color)> onUpdate);

    // Tweens of a transform's local pose, owned by its scene object.
    static TweenHandle LocalPosition(Transform* target, Vector3 from, Vector3 to, TweenParams params);
    static TweenHandle LocalScale(Transform* target, Vector3 from, Vector3 to, TweenParams params);
    // Euler angles in degrees, each interpolated as a plain number (so 0 to 360 is a full turn).
    static TweenHandle LocalEulerAngles(Transform* target, Vector3 from, Vector3 to, TweenParams params);

    // Every tween of one owner.
    static void StopAll(const Object* owner);
    static void PauseAll(const Object* owner);
    static void ResumeAll(const Object* owner);
    static int CountOf(const Object* owner);

    static int ActiveCount();
    // Advances every tween by one frame's scaled and unscaled seconds. The engine loop calls it
    // in its update phase once the first tween has started.
    static void Tick(float deltaTime, float unscaledDeltaTime);
    // Drops every tween without callbacks.
    static void Clear();

private:
    friend class TweenHandle;
    static TweenHandle Start(Ref<Object> owner, Vector4 from, Vector4 to, TweenParams params,
                             std::function<void(const Vector4&)> apply);
    template <class Setter>
    static TweenHandle OnTransform(Transform* target, Vector3 from, Vector3 to, TweenParams params, Setter set);
};

}  // namespace engine
