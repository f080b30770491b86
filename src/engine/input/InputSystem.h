#pragma once

#include <string>

#include "engine/Vector.h"
#include "engine/input/KeyCode.h"

namespace engine {

// How hosts hand the platform's input to the engine, and the frame's input phase.
//
// Hosts report events as they come (positions in screen pixels from the lower-left); Update, called
// once at the start of each frame from the host's input phase, turns them into the frame's state
// and runs the gesture recogniser. Each finger, button and key changes at most once per frame: a
// press and release reported between two frames are seen in two frames, so no tap is lost. Main
// thread only.
class InputSystem {
public:
    static void TouchDown(int fingerId, Vector2 position);
    static void TouchMove(int fingerId, Vector2 position);
    static void TouchUp(int fingerId, Vector2 position);
    static void TouchCancel(int fingerId);
    static void MouseMove(Vector2 position);
    static void MouseButton(int button, bool down);  // 0 primary, 1 secondary, 2 middle
    static void MouseScroll(Vector2 delta);
    static void Key(KeyCode key, bool down);
    static void Text(std::string utf8);  // characters typed, for text fields

    // The primary touch moves the mouse and holds its button 0 (on by default), as on a phone.
    static void SimulateMouseWithTouches(bool on);

    // The frame's input phase; realtime is the unscaled clock in seconds.
    static void Update(double realtime);

    // Forgets every touch, button, key and queued event (between tests, on focus loss).
    static void Reset();
};

}  // namespace engine
