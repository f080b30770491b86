/*
 * Plays one configured move, rotation or scaling on its own object, forwards or backwards. Every
 * start goes through Play, which kills the running animation and keeps the control of the new one.
 * The enable, disable and destroy hooks steer the animation through that control, which is why
 * they check for null before anything has played.
 */
#include "ui/SelfAnimation.h"

#include "ui/DrovDemoControl.h"

using engine::Vector3;

void SelfAnimation::Awake() {
    // Recorded before a possible start, because relative moves are measured from it. It is taken
    // only once, so replays do not drift.
    m_OriginPosition = transform()->localPosition();
    if (executeAtStart) StartAnimation();
}

void SelfAnimation::OnEnable() {
    if (m_Control) m_Control->m_State = DrovDemoControl::State::Playing;
}

void SelfAnimation::OnDisable() {
    if (m_Control) m_Control->m_State = DrovDemoControl::State::Paused;
}

void SelfAnimation::OnDestroy() {
    if (m_Control) m_Control->m_State = DrovDemoControl::State::Kill;
}

void SelfAnimation::StartAnimation(float) { Play(true, delay); }

void SelfAnimation::StartAnimationRevert(float inDelay) { Play(false, inDelay); }

void SelfAnimation::SwitchAnimation() {
    // The flag is shared with SwitchAnimationRevert. When it is clear this plays forwards, and the
    // next call plays backwards with the revert delay.
    const bool wasOdd = _isOdd;
    _isOdd = !_isOdd;
    if (!wasOdd) StartAnimation();
    else StartAnimationRevert(delay_Revert);
}

void SelfAnimation::SwitchAnimationRevert() {
    // Same flag, opposite directions: a clear flag plays backwards here. Calling SwitchAnimation
    // and then this one therefore plays forwards twice.
    const bool wasOdd = _isOdd;
    _isOdd = !_isOdd;
    if (!wasOdd) StartAnimationRevert(delay_Revert);
    else StartAnimation();
}

void SelfAnimation::Play(bool forwards, float playDelay) {
    // Two live animations would write the same transform, so the old one ends first, even when the
    // type is None.
    if (m_Control) m_Control->m_State = DrovDemoControl::State::Kill;
    Vector3 from = fromValue, to = toValue;
    if (m_SelfAnimType == SelfAnimType::Move_RelativePosition) {
        // With an origin x of 100 and values 0 and 50, the move runs from 100 to 150, or from 150
        // to 100 when reversed.
        from = m_OriginPosition + fromValue;
        to = m_OriginPosition + toValue;
    }
    if (!forwards) std::swap(from, to);
    engine::Transform* t = transform();
    engine::GameObject* go = gameObject();
    // The completion step may destroy this component; it checks through a Ref.
    engine::Ref<SelfAnimation> self(this);
    auto done = [self] {
        if (SelfAnimation* s = self.Get()) s->Completed();
    };
    switch (m_SelfAnimType) {
        case SelfAnimType::None: return;
        case SelfAnimType::Move:
        case SelfAnimType::Move_RelativePosition:
            // Applied at once, so the object already sits at its starting value during the delay.
            if (enableInitValue) t->localPosition(from);
            m_Control = DrovDemoAnimation::Move(go, from, to, time, playDelay, loop, done);
            break;
        case SelfAnimType::Rotate:
            if (enableInitValue) t->localEulerAngles(from);
            m_Control = DrovDemoAnimation::Rotate(go, from, to, time, playDelay, loop, done);
            break;
        case SelfAnimType::Scale:
            if (enableInitValue) t->localScale(from);
            m_Control = DrovDemoAnimation::Scale(go, from, to, time, playDelay, loop, done);
            break;
    }
}

void SelfAnimation::Completed() {
    // The callback runs before the destruction is requested, so it can still use the object.
    if (onComplete) onComplete();
    if (destroyOnComplete) Destroy(gameObject());
}
