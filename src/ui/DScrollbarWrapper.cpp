/*
 * Puts a scrollbar back where it was after an action, reading the value first and writing it from
 * a routine.
 */
#include "ui/DScrollbarWrapper.h"

#include <algorithm>

#include "engine/core/Waits.h"

void DScrollbarWrapper::SetPosition(float val) { StartRoutine(Position(val)); }

void DScrollbarWrapper::DoAndRestorePosition(const std::function<void()>& action) {
    const float kept = GetPosition();
    if (action) action();
    SetPosition(kept);
}

engine::Routine DScrollbarWrapper::Position(float val) {
    co_await engine::WaitForEndOfFrame{};
    // Tested after each wait, as the scrollbar may be gone by then.
    if (m_Scrollbar) m_Scrollbar->value(1);
    co_await engine::WaitForEndOfFrame{};
    if (m_Scrollbar) m_Scrollbar->value(std::clamp(val, 0.0f, 1.0f));
}
