#pragma once

#include "ui/SelfAnimation.h"

// The handle of one timing-helper request, shared by the caller and every repetition of the
// request. The caller writes m_State; the run reads it at every step and never changes it.
class DrovDemoControl {
public:
    enum class State { Kill = 0, Playing = 1, Paused = 2 };

    State m_State = State::Playing;
    SelfAnimation::SelfAnimType m_SelfAnimType = SelfAnimation::SelfAnimType::None;  // a tag for the caller
};
