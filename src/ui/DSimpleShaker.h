#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"
#include "engine/render/AnimationCurve.h"
#include "engine/tween/Easing.h"

// Shakes a target along a configured curve: displacement = curve(progress) x multiplier x the
// per-axis amounts. A shake runs to its end; a new one waits until then.
class DSimpleShaker : public engine::Behaviour {
public:
    static inline engine::Ref<DSimpleShaker> _instance;  // the last shaker that started

    engine::Ref<engine::Transform> shakeTarget;  // own transform when unset
    engine::Vector3 defaultShakeTargetPos;        // rest position, taken at each shake
    float shakeX = 0.5f;
    float shakeY = 1;
    float shakeZ = 0;
    float duration = 0.5f;
    float delay = 0;
    float shakeMultiplier = 1;  // read by scenes only; DoShake takes its own
    engine::AnimationCurve animCurve;
    engine::Ease easeType = engine::Ease::InOutBounce;
    bool shaking = false;

    // The stored instance, or null before any shaker has started.
    static DSimpleShaker* GetInstance() { return _instance.Get(); }
    void DoShake(float shakeMultiplier = 1);

protected:
    void Start() override;
};
