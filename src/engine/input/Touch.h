#pragma once

#include "engine/Vector.h"

namespace engine {

enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

// One finger on the screen in the current frame. Positions are screen pixels from the lower-left.
struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;  // since the previous frame
    float deltaTime = 0;    // since the touch last changed
    TouchPhase phase = TouchPhase::Began;
    int tapCount = 1;       // 2 for the second of two quick taps at one place, and so on
};

}  // namespace engine
