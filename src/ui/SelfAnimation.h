#pragma once

#include <functional>
#include <memory>

#include "engine/Vector.h"
#include "engine/core/Behaviour.h"
#include "ui/DrovDemoAnimation.h"

class DrovDemoControl;

// Plays a configured move, turn or scale of its own object forwards or backwards through the
// timing helper. Pauses with its object, and its play dies with it.
class SelfAnimation : public engine::Behaviour {
public:
    enum class SelfAnimType { None = 0, Move = 1, Rotate = 2, Scale = 3, Move_RelativePosition = 4 };

    std::shared_ptr<DrovDemoControl> m_Control;
    SelfAnimType m_SelfAnimType = SelfAnimType::None;
    DrovDemoAnimation::LoopType loop = DrovDemoAnimation::LoopType::None;
    engine::Vector3 fromValue;
    engine::Vector3 toValue;
    float time = 0.5f;
    float delay = 0;
    float delay_Revert = 0;
    bool executeAtStart = true;
    bool enableInitValue = false;
    bool destroyOnComplete = false;
    std::function<void()> onComplete;

    engine::Vector3 OriginPosition() const { return m_OriginPosition; }

    // Forwards after delay; inDelay has no effect on it.
    void StartAnimation(float inDelay = 0);
    // Backwards after inDelay.
    void StartAnimationRevert(float inDelay = 0);
    void SwitchAnimation();
    void SwitchAnimationRevert();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Play(bool forwards, float playDelay);
    void Completed();

    engine::Vector3 m_OriginPosition;
    bool _isOdd = false;
};
