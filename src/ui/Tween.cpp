/*
 * Starts engine tweens on a game object for scales and plain values. The scale methods go to
 * TweenEngine::LocalScale, while the ValueTo overloads and ObjectInOut go through the Value
 * template to TweenEngine::Value. Both routes take their settings from Params, which wraps the
 * caller's onComplete so that an orientation refresh follows it. One static time stamp, shared by
 * all tweens, limits how often that refresh runs.
 */
#include "ui/Tween.h"

#include "engine/Debug.h"
#include "engine/core/Time.h"
#include "engine/input/Screen.h"
#include "ui/DUIOrientation.h"

using engine::GameObject;
using engine::TweenEngine;
using engine::TweenParams;

namespace {

// Guards the entry points: with a null target a warning names the operation, no tween starts, and
// so neither onUpdate nor onComplete is called.
bool Present(const GameObject* target, const char* operation) {
    if (target) return true;
    engine::Debug::LogWarning(std::string("[Tween] ") + operation + ": no target");
    return false;
}

}  // namespace

TweenParams Tween::Params(float time, std::function<void()> onComplete, float delay, engine::Ease easeType,
                          engine::LoopMode loopType, bool ignoretimescale) {
    TweenParams p;
    p.duration = time;
    // A negative delay counts as none, so -0.5 becomes 0.
    p.delay = delay > 0 ? delay : 0;
    p.ease = easeType;
    p.loop = loopType;
    p.ignoreTimeScale = ignoretimescale;
    // The wrapper is set even when the caller gave no onComplete, because the refresh has to run
    // either way. The caller's action goes first, so the refresh also reaches UI that the action
    // has just changed.
    p.onComplete = [onComplete = std::move(onComplete)] {
        if (onComplete) onComplete();
        _UpdateUIOrientation();
    };
    return p;
}

void Tween::ScaleTo(GameObject* target, engine::Vector3 scale, float time, std::function<void()> onComplete, float delay,
                    engine::Ease easeType, engine::LoopMode loopType, bool ignoretimescale) {
    if (!Present(target, "ScaleTo")) return;
    TweenEngine::LocalScale(target->transform(), target->transform()->localScale(), scale,
                            Params(time, std::move(onComplete), delay, easeType, loopType, ignoretimescale));
}

void Tween::ScaleFrom(GameObject* target, engine::Vector3 scale, float time, std::function<void()> onComplete, float delay,
                      engine::Ease easeType, engine::LoopMode loopType, bool ignoretimescale) {
    if (!Present(target, "ScaleFrom")) return;
    // Read before the next line overwrites it, since this is the scale the tween ends at.
    const engine::Vector3 current = target->transform()->localScale();
    // Set now and not by the tween, so that with a delay the target already waits at the starting
    // scale.
    target->transform()->localScale(scale);
    TweenEngine::LocalScale(target->transform(), scale, current,
                            Params(time, std::move(onComplete), delay, easeType, loopType, ignoretimescale));
}

// Shared body of the four ValueTo overloads, which is why its warning says ValueTo. Defining the
// template here is enough because those overloads are its users and sit in the same source file.
template <class T>
void Tween::Value(GameObject* target, T from, T to, float time, std::function<void(T)> onUpdate,
                  std::function<void()> onComplete, float delay, engine::Ease easeType, engine::LoopMode loopType,
                  bool ignoretimescale) {
    if (!Present(target, "ValueTo")) return;
    TweenEngine::Value(engine::Ref<engine::Object>(target), from, to,
                       Params(time, std::move(onComplete), delay, easeType, loopType, ignoretimescale), std::move(onUpdate));
}

void Tween::ValueTo(GameObject* target, float from, float to, float time, std::function<void(float)> onUpdate,
                    std::function<void()> onComplete, float delay, engine::Ease easeType, engine::LoopMode loopType,
                    bool ignoretimescale) {
    Value(target, from, to, time, std::move(onUpdate), std::move(onComplete), delay, easeType, loopType, ignoretimescale);
}

void Tween::ValueTo(GameObject* target, engine::Vector2 from, engine::Vector2 to, float time,
                    std::function<void(engine::Vector2)> onUpdate, std::function<void()> onComplete, float delay,
                    engine::Ease easeType, engine::LoopMode loopType, bool ignoretimescale) {
    Value(target, from, to, time, std::move(onUpdate), std::move(onComplete), delay, easeType, loopType, ignoretimescale);
}

void Tween::ValueTo(GameObject* target, engine::Vector3 from, engine::Vector3 to, float time,
                    std::function<void(engine::Vector3)> onUpdate, std::function<void()> onComplete, float delay,
                    engine::Ease easeType, engine::LoopMode loopType, bool ignoretimescale) {
    Value(target, from, to, time, std::move(onUpdate), std::move(onComplete), delay, easeType, loopType, ignoretimescale);
}

void Tween::ValueTo(GameObject* target, engine::Color from, engine::Color to, float time,
                    std::function<void(engine::Color)> onUpdate, std::function<void()> onComplete, float delay,
                    engine::Ease easeType, engine::LoopMode loopType, bool ignoretimescale) {
    Value(target, from, to, time, std::move(onUpdate), std::move(onComplete), delay, easeType, loopType, ignoretimescale);
}

void Tween::ObjectInOut(bool isShow, GameObject* targetGO, std::function<void()> onInit, std::function<void(float)> onUpdate,
                        std::function<void()> onComplete) {
    // Runs before the target is checked, so onInit is called even for a null target, though no
    // progress follows.
    if (onInit) onInit();
    ValueTo(targetGO, isShow ? 0.0f : 1.0f, isShow ? 1.0f : 0.0f, 0.2f, std::move(onUpdate),
            [onComplete = std::move(onComplete)] {
                if (onComplete) onComplete();
                // Params adds a refresh after this one; the time stamp lets at most one of the two
                // through.
                _UpdateUIOrientation();
            },
            0, engine::Ease::InQuint);
}

void Tween::_UpdateUIOrientation() {
    const float now = engine::Time::time();
    // After a refresh at 10.0 the stamp is 11.0: a tween completing at 10.4 or exactly 11.0 is
    // skipped, one at 11.1 refreshes again.
    if (now <= _nextUpdateTimeStamp) return;
    _nextUpdateTimeStamp = now + 1;
    DUIOrientation::SetUIOrientation(engine::Screen::deviceOrientation());
}
