#pragma once

#include <functional>

#include "engine/Color.h"
#include "engine/Vector.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenEngine.h"

// The app's one doorway to the engine's tweens. After every completed tween (each cycle of a
// repeating one) it turns the orientation-tagged UI back to the device orientation, at most once
// a second.
class Tween {
public:
    Tween() = delete;

    // Game time before which the next orientation refresh does not run.
    static inline float _nextUpdateTimeStamp = 0;

    // From the target's current local scale to scale.
    static void ScaleTo(engine::GameObject* target, engine::Vector3 scale, float time, std::function<void()> onComplete = {},
                        float delay = 0, engine::Ease easeType = engine::Ease::Linear,
                        engine::LoopMode loopType = engine::LoopMode::None, bool ignoretimescale = false);
    // From scale (taken at once) back to the target's current local scale.
    static void ScaleFrom(engine::GameObject* target, engine::Vector3 scale, float time, std::function<void()> onComplete = {},
                          float delay = 0, engine::Ease easeType = engine::Ease::Linear,
                          engine::LoopMode loopType = engine::LoopMode::None, bool ignoretimescale = false);
    // Runs a value from one end to the other into onUpdate; target only hosts the tween.
    static void ValueTo(engine::GameObject* target, float from, float to, float time, std::function<void(float)> onUpdate,
                        std::function<void()> onComplete = {}, float delay = 0, engine::Ease easeType = engine::Ease::Linear,
                        engine::LoopMode loopType = engine::LoopMode::None, bool ignoretimescale = false);
    static void ValueTo(engine::GameObject* target, engine::Vector2 from, engine::Vector2 to, float time,
                        std::function<void(engine::Vector2)> onUpdate, std::function<void()> onComplete = {},
                        float delay = 0, engine::Ease easeType = engine::Ease::Linear,
                        engine::LoopMode loopType = engine::LoopMode::None, bool ignoretimescale = false);
    static void ValueTo(engine::GameObject* target, engine::Vector3 from, engine::Vector3 to, float time,
                        std::function<void(engine::Vector3)> onUpdate, std::function<void()> onComplete = {},
                        float delay = 0, engine::Ease easeType = engine::Ease::Linear,
                        engine::LoopMode loopType = engine::LoopMode::None, bool ignoretimescale = false);
    static void ValueTo(engine::GameObject* target, engine::Color from, engine::Color to, float time,
                        std::function<void(engine::Color)> onUpdate, std::function<void()> onComplete = {},
                        float delay = 0, engine::Ease easeType = engine::Ease::Linear,
                        engine::LoopMode loopType = engine::LoopMode::None, bool ignoretimescale = false);
    // A 0.2 s show (0 to 1) or hide (1 to 0) progress on a quintic ease-in, after onInit.
    static void ObjectInOut(bool isShow, engine::GameObject* targetGO, std::function<void()> onInit,
                            std::function<void(float)> onUpdate, std::function<void()> onComplete);

private:
    static engine::TweenParams Params(float time, std::function<void()> onComplete, float delay, engine::Ease easeType,
                                      engine::LoopMode loopType, bool ignoretimescale);
    template <class T>
    static void Value(engine::GameObject* target, T from, T to, float time, std::function<void(T)> onUpdate,
                      std::function<void()> onComplete, float delay, engine::Ease easeType, engine::LoopMode loopType,
                      bool ignoretimescale);
    static void _UpdateUIOrientation();
};
