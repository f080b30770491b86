#pragma once

#include "engine/Vector.h"
#include "engine/core/Event.h"

namespace engine {

enum class SwipeDirection { None = 0, Right = 1, Left = 2, Up = 4, Down = 8 };

// The gesture recogniser's global events, raised from the frame's input phase on the main thread.
// Fingers are the touches' finger ids; with no touch on the screen the mouse's primary button is
// finger 0. Positions are screen pixels from the lower-left; velocities pixels per second.
class Gestures {
public:
    static inline Event<int, Vector2> FingerDown;             // finger, position
    static inline Event<int, Vector2> FingerMove;             // finger, position; frames it moved
    static inline Event<int, Vector2, float> FingerUp;        // finger, position, seconds held down
    static inline Event<int, Vector2> Tap;                    // finger, position
    static inline Event<int, Vector2> LongPress;              // finger, position; once per press
    static inline Event<int, Vector2> DragBegin;              // finger, position where it went down
    static inline Event<int, Vector2, Vector2> Drag;          // finger, position, delta this frame
    static inline Event<int, Vector2> DragEnd;                // finger, position
    static inline Event<int, Vector2, SwipeDirection, float> Swipe;  // finger, start, direction, velocity
    static inline Event<Vector2, float> PinchBegin;           // centre, finger distance
    static inline Event<Vector2, float, float> Pinch;         // centre, finger distance, change this frame
    static inline Event<Vector2, float> PinchEnd;             // centre, last finger distance

    // Thresholds of the recogniser; lengths in centimetres on the screen (through Screen::dpi).
    struct Settings {
        float moveThresholdCm = 0.25f;   // a press that moves less is still a tap or long press
        float longPressSeconds = 0.8f;   // held this long without moving: long press, no tap
        float swipeMinDistanceCm = 1.0f;
        float swipeMaxSeconds = 0.6f;    // from down to up
        float pinchThresholdCm = 0.2f;   // change of finger distance that starts a pinch
    };
    static Settings& Config();

    // Drops every listener (between tests).
    static void ClearListeners();
};

}  // namespace engine
