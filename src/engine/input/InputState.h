#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/Vector.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

namespace engine {

// What hosts reported since the last frame, in order.
struct InputEvent {
    enum class Kind { TouchDown, TouchMove, TouchUp, TouchCancel, MouseMove, MouseButton, MouseScroll, Key, Text };
    Kind kind;
    int id = 0;  // finger id, mouse button or key code
    Vector2 position;
    bool down = false;
    std::string text;
};

// The input of the current frame, shared by Input (queries) and InputSystem (feeding and frames).
struct InputState {
    static constexpr int kMouseButtons = 3;

    std::vector<InputEvent> queue;
    std::vector<Touch> touches;

    Vector2 mousePosition;
    std::array<bool, kMouseButtons> mouseHeld{}, mouseDown{}, mouseUp{};
    Vector2 scrollDelta;

    std::array<bool, kKeyCodeCount> keyHeld{}, keyDown{}, keyUp{};
    std::string inputString;

    bool simulateMouseWithTouches = true;
    int mouseTouchId = -1;  // the touch that drives the mouse, or -1
    double time = 0;        // real time of the current frame

    // The last touch that ended, for counting quick repeated taps.
    struct EndedTouch {
        double time = -1e9;
        Vector2 position;
        int tapCount = 0;
    } lastEndedTouch;

    static InputState& Get();
};

}  // namespace engine
