#pragma once

namespace engine {

// Turns the frame's pointers (touches, or the mouse when no finger is down) into the events of
// Gestures. InputSystem::Update runs it once per frame after the input state is current.
class GestureRecognizer {
public:
    static void Update(double realtime);
    static void Reset();
};

}  // namespace engine
