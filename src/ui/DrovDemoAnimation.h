#pragma once

#include <functional>
#include <memory>

#include "engine/Object.h"
#include "engine/Vector.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

class DrovDemoControl;

// The app's scheduler for timed work on the main thread: waits of seconds or frames, and values
// run from one end to another onto a scene object or into a callback. Every request returns a
// DrovDemoControl through which the caller pauses, resumes or kills it. Each request is a routine
// on the scheduler's own object, so all of them stop, without callbacks, when its scene goes.
class DrovDemoAnimation : public engine::Behaviour {
public:
    enum class LoopType { None = 0, Loop = 1, PingPong = 2 };
    using Control = std::shared_ptr<DrovDemoControl>;
    using Callback = std::function<void()>;

    static inline engine::Ref<DrovDemoAnimation> _instance;

    // The stored scheduler, else the first live one in the loaded scenes, else a new one on a new
    // object "[DROVDEMO Animation]".
    static DrovDemoAnimation& Instance();

    static Control Move(engine::GameObject* targetGO, engine::Vector3 fromPosition, engine::Vector3 toPosition, float time,
                        LoopType loop = LoopType::None, Callback onComplete = {});
    static Control Move(engine::GameObject* targetGO, engine::Vector3 fromPosition, engine::Vector3 toPosition, float time,
                        float delay, LoopType loop = LoopType::None, Callback onComplete = {});
    static Control Scale(engine::GameObject* targetGO, engine::Vector3 fromScale, engine::Vector3 toScale, float time,
                         LoopType loop = LoopType::None, Callback onComplete = {});
    static Control Scale(engine::GameObject* targetGO, engine::Vector3 fromScale, engine::Vector3 toScale, float time,
                         float delay, LoopType loop = LoopType::None, Callback onComplete = {});
    // Each Euler angle runs as a plain number.
    static Control Rotate(engine::GameObject* targetGO, engine::Vector3 fromEulerAngle, engine::Vector3 toEulerScale,
                          float time, LoopType loop = LoopType::None, Callback onComplete = {});
    static Control Rotate(engine::GameObject* targetGO, engine::Vector3 fromEulerAngle, engine::Vector3 toEulerScale,
                          float time, float delay, LoopType loop = LoopType::None, Callback onComplete = {});

    static Control FloatTo(float fromValue, float toValue, float time, std::function<void(float)> onUpdate,
                           LoopType loop = LoopType::None, Callback onComplete = {});
    static Control FloatTo(float fromValue, float toValue, float time, float delay, std::function<void(float)> onUpdate,
                           LoopType loop = LoopType::None, Callback onComplete = {});
    static Control Vector2To(engine::Vector2 fromValue, engine::Vector2 toValue, float time,
                             std::function<void(engine::Vector2)> onUpdate, LoopType loop = LoopType::None,
                             Callback onComplete = {});
    static Control Vector2To(engine::Vector2 fromValue, engine::Vector2 toValue, float time, float delay,
                             std::function<void(engine::Vector2)> onUpdate, LoopType loop = LoopType::None,
                             Callback onComplete = {});
    static Control Vector3To(engine::Vector3 fromValue, engine::Vector3 toValue, float time,
                             std::function<void(engine::Vector3)> onUpdate, LoopType loop = LoopType::None,
                             Callback onComplete = {});
    static Control Vector3To(engine::Vector3 fromValue, engine::Vector3 toValue, float time, float delay,
                             std::function<void(engine::Vector3)> onUpdate, LoopType loop = LoopType::None,
                             Callback onComplete = {});
    static Control Vector4To(engine::Vector4 fromValue, engine::Vector4 toValue, float time,
                             std::function<void(engine::Vector4)> onUpdate, LoopType loop = LoopType::None,
                             Callback onComplete = {});
    static Control Vector4To(engine::Vector4 fromValue, engine::Vector4 toValue, float time, float delay,
                             std::function<void(engine::Vector4)> onUpdate, LoopType loop = LoopType::None,
                             Callback onComplete = {});

    // A negative time or frame count schedules nothing and returns null.
    static Control Wait(float time, Callback onComplete);
    static Control Wait(float time, Callback onComplete, LoopType loop);
    static Control Wait(float time, float delay, Callback onComplete, LoopType loop);
    static Control WaitFrames(int frameNum, Callback onComplete);
    static Control WaitFrames(int frameNum, Callback onComplete, LoopType loop);
    static Control WaitFrames(int frameNum, float delay, Callback onComplete, LoopType loop);

private:
    enum class Kind { Move, Scale, Rotate, Value, Wait, WaitFrames };

    // One request: what every repetition of it is made from.
    struct Request {
        Kind kind;
        engine::Ref<engine::GameObject> target;
        engine::Vector4 from, to;
        float time = 0;
        int frames = 0;
        float delay = 0;
        LoopType loop = LoopType::None;
        std::function<void(const engine::Vector4&)> onUpdate;
        Callback onComplete;
        Control control;
    };

    static Control Begin(Request request);
    static Control Tween(Kind kind, engine::GameObject* target, engine::Vector3 from, engine::Vector3 to, float time,
                         float delay, LoopType loop, Callback onComplete);
    engine::Routine Run(Request request);
    static void Apply(const Request& request, const engine::Vector4& value);
};
