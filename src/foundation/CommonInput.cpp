/*
 * Tells whether the pointer is over UI and whether a tap has just ended, by scanning the current
 * touches and keeping no state between calls.
 */
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "foundation/Common.h"

bool Common::UGUI::IsPointerOverGameObject() {
    engine::EventSystem* events = engine::EventSystem::current();
    if (!events) return false;
    if (events->IsPointerOverGameObject()) return true;
    for (int i = 0; i < engine::Input::touchCount(); ++i) {
        engine::Touch touch = engine::Input::GetTouch(i);
        // A finger counts in this loop only when it has just gone down.
        if (touch.phase == engine::TouchPhase::Began && events->IsPointerOverGameObject(touch.fingerId)) return true;
    }
    return false;
}

bool Common::UGUI::IsTap() {
    for (int i = 0; i < engine::Input::touchCount(); ++i) {
        engine::Touch touch = engine::Input::GetTouch(i);
        if (touch.phase == engine::TouchPhase::Ended && touch.tapCount == 1) return true;
    }
    return false;
}
