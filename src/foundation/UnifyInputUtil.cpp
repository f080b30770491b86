/*
 * Passes pointer and key queries straight to engine::Input and keeps no state, so each answer is
 * the engine's at the moment of the call.
 */
#include "foundation/UnifyInputUtil.h"

#include "engine/input/Input.h"

namespace Drov::Util {

bool UnifyInputUtil::GetKeyDown(engine::KeyCode keyCode) { return engine::Input::GetKeyDown(keyCode); }

engine::Vector3 UnifyInputUtil::GetCursorPosition() {
    engine::Vector3 position = engine::Input::mousePosition();
    position.z = 0;
    return position;
}

bool UnifyInputUtil::IsTouchOrMousePressed() { return engine::Input::GetMouseButton(0); }
bool UnifyInputUtil::WasTouchOrMousePressed() { return engine::Input::GetMouseButtonDown(0); }
bool UnifyInputUtil::WasTouchOrMouseReleased() { return engine::Input::GetMouseButtonUp(0); }
int UnifyInputUtil::TouchCount() { return engine::Input::touchCount(); }

bool UnifyInputUtil::TryGetTouchPosition(int, engine::Vector3& touchPosition) {
    // Every index gets the same point, so a loop over TouchCount() reads one position repeatedly.
    touchPosition = GetCursorPosition();
    return true;
}

}  // namespace Drov::Util
