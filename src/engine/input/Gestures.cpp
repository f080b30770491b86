/*
 * Holds the one Settings object, which the recogniser reads afresh at each test so that changes
 * apply at once, and empties the gesture events without touching those settings.
 */
#include "engine/input/Gestures.h"

namespace engine {

Gestures::Settings& Gestures::Config() {
    static Settings settings;
    return settings;
}

void Gestures::ClearListeners() {
    FingerDown.Clear();
    FingerMove.Clear();
    FingerUp.Clear();
    Tap.Clear();
    LongPress.Clear();
    DragBegin.Clear();
    Drag.Clear();
    DragEnd.Clear();
    Swipe.Clear();
    PinchBegin.Clear();
    Pinch.Clear();
    PinchEnd.Clear();
}

}  // namespace engine
