#pragma once

#include "engine/Vector.h"
#include "engine/input/KeyCode.h"

namespace Drov::Util {

// One set of pointer and key queries for the colour picker, on the classic input: the pointer is
// the primary mouse button and the mouse position, which on a touch screen follow the first touch.
class UnifyInputUtil {
public:
    UnifyInputUtil() = delete;

    static bool IsInputSystemEnabled() { return false; }
    static bool IsLegacyInputEnabled() { return true; }

    static bool GetKeyDown(engine::KeyCode keyCode);
    // Screen pixels from the lower-left, z 0.
    static engine::Vector3 GetCursorPosition();
    static bool IsTouchOrMousePressed();
    static bool WasTouchOrMousePressed();
    static bool WasTouchOrMouseReleased();
    static int TouchCount();
    // Always the pointer position and true: the index is not consulted.
    static bool TryGetTouchPosition(int touchIndex, engine::Vector3& touchPosition);
};

}  // namespace Drov::Util
