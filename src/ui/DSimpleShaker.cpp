/*
 * Moves a target with one tween: updates write rest position plus displacement, and completion
 * puts the target back and clears the flag that blocks the next shake.
 */
#include "ui/DSimpleShaker.h"

#include "ui/Tween.h"

void DSimpleShaker::Start() {
    _instance = this;
    if (!shakeTarget) shakeTarget = transform();
}

void DSimpleShaker::DoShake(float multiplier) {
    // A second shake now would take the displaced position as its rest position.
    if (shaking) return;
    engine::Transform* target = shakeTarget.Get();
    if (!target) target = transform();
    shaking = true;
    defaultShakeTargetPos = target->localPosition();
    engine::Ref<engine::Transform> moved(target);
    engine::Ref<DSimpleShaker> self(this);
    // The multiplier stretches time as well as distance: at 2, a 0.5 s duration lasts 1 s.
    Tween::ValueTo(
        gameObject(), 0.0f, 1.0f, duration * multiplier,
        [self, moved, multiplier](float v) {
            DSimpleShaker* s = self.Get();
            if (!s || !moved) return;
            const float k = s->animCurve.Evaluate(v) * multiplier;
            moved->localPosition(s->defaultShakeTargetPos + engine::Vector3(s->shakeX, s->shakeY, s->shakeZ) * k);
        },
        [self, moved] {
            DSimpleShaker* s = self.Get();
            if (!s) return;
            if (moved) moved->localPosition(s->defaultShakeTargetPos);
            s->shaking = false;
        },
        delay, easeType, engine::LoopMode::None);
}
