#pragma once

#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "engine/ui/Scrollbar.h"

// Sets a scrollbar's value a frame late (after the list it scrolls has laid out), and runs an
// action while keeping the scroll position.
class DScrollbarWrapper : public engine::Behaviour {
public:
    engine::Ref<engine::Scrollbar> m_Scrollbar;

    float GetPosition() const { return m_Scrollbar ? m_Scrollbar->value() : 0; }
    // 1 at the end of this frame, then val (clamped to 0..1) at the end of the next.
    void SetPosition(float val);
    void DoAndRestorePosition(const std::function<void()>& action);

private:
    engine::Routine Position(float val);
};
