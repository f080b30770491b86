/*
 * Runs tweens and timed waits as coroutines on one shared component. The public calls pack their
 * arguments into a Request, Begin attaches a control object and starts Run, and the caller keeps
 * that control to influence the run. Run advances by frame time or frame count, passes values to
 * Apply, then calls onComplete and, for a loop, starts itself again with the same request. Targets
 * are held by reference and tested at each write, so a tween can outlive the object it moves.
 */
#include "ui/DrovDemoAnimation.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Waits.h"
#include "ui/DrovDemoControl.h"

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using engine::Vector4;

namespace {

// Three-part values travel as a Vector4 with w at 0, so one interpolation in Run serves every kind
// of tween.
Vector4 From3(Vector3 v) { return {v.x, v.y, v.z, 0}; }
Vector3 To3(const Vector4& v) { return {v.x, v.y, v.z}; }

}  // namespace

// The scene is searched when nothing is cached, and a host object is created when that search
// finds nothing, so callers needn't place one themselves.
DrovDemoAnimation& DrovDemoAnimation::Instance() {
    if (!_instance) _instance = GameObject::FindObjectOfType<DrovDemoAnimation>();
    if (!_instance) {
        auto host = engine::New<GameObject>("[DROVDEMO Animation]");
        _instance = host->AddComponent<DrovDemoAnimation>();
    }
    return *_instance;
}

// The control is copied out before the request is moved into the coroutine. Caller and coroutine
// then share it, and it stays valid for whichever of them lasts longer.
DrovDemoAnimation::Control DrovDemoAnimation::Begin(Request request) {
    request.control = std::make_shared<DrovDemoControl>();
    Control control = request.control;
    Instance().StartRoutine(Instance().Run(std::move(request)));
    return control;
}

// Value tweens go to the callback, waits write nothing, and the other three kinds write the
// target's local transform, so their values are relative to the parent.
void DrovDemoAnimation::Apply(const Request& request, const Vector4& value) {
    switch (request.kind) {
        case Kind::Value:
            if (request.onUpdate) request.onUpdate(value);
            return;
        case Kind::Wait:
        case Kind::WaitFrames:
            return;
        default:
            break;
    }
    // The caller owns the target; one destroyed mid-run is left alone rather than written to.
    GameObject* target = request.target.Get();
    if (!target) return;
    if (request.kind == Kind::Move) target->transform()->localPosition(To3(value));
    else if (request.kind == Kind::Scale) target->transform()->localScale(To3(value));
    else target->transform()->localEulerAngles(To3(value));
}

engine::Routine DrovDemoAnimation::Run(Request request) {
    using State = DrovDemoControl::State;
    // Stays valid because the request lives in the coroutine and holds the shared control; it must
    // not be used once the request is moved at the end.
    DrovDemoControl& control = *request.control;
    // Records whether this cycle has given up control at least once, which the restart of a loop
    // depends on.
    bool waited = false;
    // The delay doesn't look at the control: a kill during it is noticed when it ends. It is part
    // of the request, so a loop waits it again before every cycle.
    if (request.delay > 0) {
        co_await engine::WaitForSeconds{request.delay};
        waited = true;
    }
    if (control.m_State == State::Kill) co_return;

    const bool tween = request.kind != Kind::Wait && request.kind != Kind::WaitFrames;
    // Transform tweens show their start pose before time advances. Value tweens don't report their
    // start value: with a time of 1 and a first frame of 0.1, the first callback gets the value
    // one tenth of the way.
    if (request.kind == Kind::Move || request.kind == Kind::Scale || request.kind == Kind::Rotate)
        Apply(request, request.from);
    float elapsed = 0;
    int counter = 0;
    // Frame waits compare the counter and the other kinds compare elapsed time. A time or frame
    // count of 0 skips the loop and goes straight to the end value and onComplete.
    auto running = [&] { return request.kind == Kind::WaitFrames ? counter < request.frames : elapsed < request.time; };
    while (running()) {
        if (control.m_State == State::Kill) co_return;
        // In a state other than Playing or Kill the loop still waits frame by frame but adds no
        // time, so the run continues later from where it stood.
        if (control.m_State == State::Playing) {
            if (request.kind == Kind::WaitFrames) {
                ++counter;
            } else {
                elapsed += engine::Time::deltaTime();
                if (tween) {
                    // The time can't be 0 here, since the loop condition needs elapsed to be below
                    // it. From 10 to 30 over 2 seconds, 0.5 elapsed gives t = 0.25 and the value
                    // 15. The clamp stops a long last frame from overshooting.
                    const float t = std::clamp(elapsed / request.time, 0.0f, 1.0f);
                    Apply(request, request.from + (request.to - request.from) * t);
                }
            }
        }
        co_await engine::WaitForEndOfFrame{};
        waited = true;
    }
    // Catches a kill made during the last wait; a killed run writes no end value and doesn't call
    // onComplete.
    if (control.m_State == State::Kill) co_return;
    // Writes the exact end value, free of rounding. After a normal run the last step has already
    // reached t = 1, so a value callback gets the end twice.
    if (tween) Apply(request, request.to);
    // Called at the end of each cycle, not once for the whole loop. A kill made inside it stops
    // the next cycle at its first check.
    if (request.onComplete) request.onComplete();

    if (request.loop == LoopType::None) co_return;
    // Reverses the direction for the next cycle, so 0 to 1 is followed by 1 to 0, and each leg
    // takes the full time.
    if (request.loop == LoopType::PingPong) std::swap(request.from, request.to);
    // A cycle that never waited would start the next inside this one, for ever: it waits a frame.
    if (!waited) co_await engine::NextFrame{};
    // The shared control moves along with the request, so the handle the caller got at the start
    // also governs later cycles. Elapsed time starts again from 0, and any excess of the last
    // frame is dropped.
    StartRoutine(Run(std::move(request)));
}

// Request is filled by position here and in the calls below, so a change to its field order must
// be made in all of them. The 0 after the time is the frame count, and the final null is the
// control that Begin fills in.
DrovDemoAnimation::Control DrovDemoAnimation::Tween(Kind kind, GameObject* target, Vector3 from, Vector3 to, float time,
                                                    float delay, LoopType loop, Callback onComplete) {
    Request r{kind, target, From3(from), From3(to), time, 0, delay, loop, {}, std::move(onComplete), nullptr};
    return Begin(std::move(r));
}

DrovDemoAnimation::Control DrovDemoAnimation::Move(GameObject* targetGO, Vector3 fromPosition, Vector3 toPosition, float time,
                                                   LoopType loop, Callback onComplete) {
    return Tween(Kind::Move, targetGO, fromPosition, toPosition, time, 0, loop, std::move(onComplete));
}
DrovDemoAnimation::Control DrovDemoAnimation::Move(GameObject* targetGO, Vector3 fromPosition, Vector3 toPosition, float time,
                                                   float delay, LoopType loop, Callback onComplete) {
    return Tween(Kind::Move, targetGO, fromPosition, toPosition, time, delay, loop, std::move(onComplete));
}
DrovDemoAnimation::Control DrovDemoAnimation::Scale(GameObject* targetGO, Vector3 fromScale, Vector3 toScale, float time,
                                                    LoopType loop, Callback onComplete) {
    return Tween(Kind::Scale, targetGO, fromScale, toScale, time, 0, loop, std::move(onComplete));
}
DrovDemoAnimation::Control DrovDemoAnimation::Scale(GameObject* targetGO, Vector3 fromScale, Vector3 toScale, float time,
                                                    float delay, LoopType loop, Callback onComplete) {
    return Tween(Kind::Scale, targetGO, fromScale, toScale, time, delay, loop, std::move(onComplete));
}
// Angles are interpolated number by number, not along the shortest turn: 350 to 10 goes back
// through 340 degrees instead of forward through 20.
DrovDemoAnimation::Control DrovDemoAnimation::Rotate(GameObject* targetGO, Vector3 fromEulerAngle, Vector3 toEulerScale,
                                                     float time, LoopType loop, Callback onComplete) {
    return Tween(Kind::Rotate, targetGO, fromEulerAngle, toEulerScale, time, 0, loop, std::move(onComplete));
}
DrovDemoAnimation::Control DrovDemoAnimation::Rotate(GameObject* targetGO, Vector3 fromEulerAngle, Vector3 toEulerScale,
                                                     float time, float delay, LoopType loop, Callback onComplete) {
    return Tween(Kind::Rotate, targetGO, fromEulerAngle, toEulerScale, time, delay, loop, std::move(onComplete));
}

DrovDemoAnimation::Control DrovDemoAnimation::FloatTo(float fromValue, float toValue, float time,
                                                      std::function<void(float)> onUpdate, LoopType loop,
                                                      Callback onComplete) {
    return FloatTo(fromValue, toValue, time, 0, std::move(onUpdate), loop, std::move(onComplete));
}
DrovDemoAnimation::Control DrovDemoAnimation::FloatTo(float fromValue, float toValue, float time, float delay,
                                                      std::function<void(float)> onUpdate, LoopType loop,
                                                      Callback onComplete) {
    // Unpacks the one component in use. An empty callback is allowed; the tween then just runs its
    // time and calls onComplete. The vector versions below work the same way.
    auto update = [fn = std::move(onUpdate)](const Vector4& v) { if (fn) fn(v.x); };
    return Begin({Kind::Value, nullptr, {fromValue, 0, 0, 0}, {toValue, 0, 0, 0}, time, 0, delay, loop, update,
                  std::move(onComplete), nullptr});
}
DrovDemoAnimation::Control DrovDemoAnimation::Vector2To(Vector2 fromValue, Vector2 toValue, float time,
                                                        std::function<void(Vector2)> onUpdate, LoopType loop,
                                                        Callback onComplete) {
    return Vector2To(fromValue, toValue, time, 0, std::move(onUpdate), loop, std::move(onComplete));
}
DrovDemoAnimation::Control DrovDemoAnimation::Vector2To(Vector2 fromValue, Vector2 toValue, float time, float delay,
                                                        std::function<void(Vector2)> onUpdate, LoopType loop,
                                                        Callback onComplete) {
    auto update = [fn = std::move(onUpdate)](const Vector4& v) { if (fn) fn({v.x, v.y}); };
    return Begin({Kind::Value, nullptr, {fromValue.x, fromValue.y, 0, 0}, {toValue.x, toValue.y, 0, 0}, time, 0, delay,
                  loop, update, std::move(onComplete), nullptr});
}
DrovDemoAnimation::Control DrovDemoAnimation::Vector3To(Vector3 fromValue, Vector3 toValue, float time,
                                                        std::function<void(Vector3)> onUpdate, LoopType loop,
                                                        Callback onComplete) {
    return Vector3To(fromValue, toValue, time, 0, std::move(onUpdate), loop, std::move(onComplete));
}
DrovDemoAnimation::Control DrovDemoAnimation::Vector3To(Vector3 fromValue, Vector3 toValue, float time, float delay,
                                                        std::function<void(Vector3)> onUpdate, LoopType loop,
                                                        Callback onComplete) {
    auto update = [fn = std::move(onUpdate)](const Vector4& v) { if (fn) fn(To3(v)); };
    return Begin({Kind::Value, nullptr, From3(fromValue), From3(toValue), time, 0, delay, loop, update,
                  std::move(onComplete), nullptr});
}
DrovDemoAnimation::Control DrovDemoAnimation::Vector4To(Vector4 fromValue, Vector4 toValue, float time,
                                                        std::function<void(Vector4)> onUpdate, LoopType loop,
                                                        Callback onComplete) {
    return Vector4To(fromValue, toValue, time, 0, std::move(onUpdate), loop, std::move(onComplete));
}
DrovDemoAnimation::Control DrovDemoAnimation::Vector4To(Vector4 fromValue, Vector4 toValue, float time, float delay,
                                                        std::function<void(Vector4)> onUpdate, LoopType loop,
                                                        Callback onComplete) {
    auto update = [fn = std::move(onUpdate)](const Vector4& v) { if (fn) fn(v); };
    return Begin({Kind::Value, nullptr, fromValue, toValue, time, 0, delay, loop, update, std::move(onComplete), nullptr});
}

DrovDemoAnimation::Control DrovDemoAnimation::Wait(float time, Callback onComplete) {
    return Wait(time, 0, std::move(onComplete), LoopType::None);
}
// A looped wait acts as a repeating timer that calls onComplete once per cycle until its control
// is killed.
DrovDemoAnimation::Control DrovDemoAnimation::Wait(float time, Callback onComplete, LoopType loop) {
    return Wait(time, 0, std::move(onComplete), loop);
}
DrovDemoAnimation::Control DrovDemoAnimation::Wait(float time, float delay, Callback onComplete, LoopType loop) {
    // A negative time starts nothing: the callback isn't called and the result is null, so test it
    // before use. Zero is accepted and completes without a timed wait.
    if (time < 0) return nullptr;
    return Begin({Kind::Wait, nullptr, {}, {}, time, 0, delay, loop, {}, std::move(onComplete), nullptr});
}
DrovDemoAnimation::Control DrovDemoAnimation::WaitFrames(int frameNum, Callback onComplete) {
    return WaitFrames(frameNum, 0, std::move(onComplete), LoopType::None);
}
DrovDemoAnimation::Control DrovDemoAnimation::WaitFrames(int frameNum, Callback onComplete, LoopType loop) {
    return WaitFrames(frameNum, 0, std::move(onComplete), loop);
}
// Counts frames spent in the Playing state, so 3 means three passes of the loop in Run; the delay
// before them is still in seconds.
DrovDemoAnimation::Control DrovDemoAnimation::WaitFrames(int frameNum, float delay, Callback onComplete, LoopType loop) {
    if (frameNum < 0) return nullptr;
    // The time stays 0 because Run compares the frame count for this kind and doesn't read the
    // time.
    return Begin({Kind::WaitFrames, nullptr, {}, {}, 0, frameNum, delay, loop, {}, std::move(onComplete), nullptr});
}
