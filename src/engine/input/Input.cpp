/*
 * Answers scripts' input queries from the shared InputState without changing it. Buttons, keys and
 * touch indices out of range get a neutral answer instead of reading past the arrays. The
 * gyroscope is separate: one object kept here, which callers may change.
 */
#include "engine/input/Input.h"

#include "engine/input/InputState.h"

namespace engine {
namespace {

bool ValidButton(int button) { return button >= 0 && button < InputState::kMouseButtons; }
// Code 0 is refused too. The queries below test this before indexing their arrays.
bool ValidKey(KeyCode key) { return static_cast<int>(key) > 0 && static_cast<int>(key) < kKeyCodeCount; }

}  // namespace

int Input::touchCount() { return static_cast<int>(InputState::Get().touches.size()); }

Touch Input::GetTouch(int index) {
    const auto& touches = InputState::Get().touches;
    // Finger -1 in the Canceled phase stands for no touch.
    if (index < 0 || index >= static_cast<int>(touches.size())) {
        Touch none;
        none.fingerId = -1;
        none.phase = TouchPhase::Canceled;
        return none;
    }
    return touches[index];
}

Vector3 Input::mousePosition() { return Vector3(InputState::Get().mousePosition); }
Vector2 Input::mouseScrollDelta() { return InputState::Get().scrollDelta; }
bool Input::GetMouseButton(int button) { return ValidButton(button) && InputState::Get().mouseHeld[button]; }
bool Input::GetMouseButtonDown(int button) { return ValidButton(button) && InputState::Get().mouseDown[button]; }
bool Input::GetMouseButtonUp(int button) { return ValidButton(button) && InputState::Get().mouseUp[button]; }

bool Input::GetKey(KeyCode key) { return ValidKey(key) && InputState::Get().keyHeld[static_cast<int>(key)]; }
bool Input::GetKeyDown(KeyCode key) { return ValidKey(key) && InputState::Get().keyDown[static_cast<int>(key)]; }
bool Input::GetKeyUp(KeyCode key) { return ValidKey(key) && InputState::Get().keyUp[static_cast<int>(key)]; }
// Refers to the shared state's own string, so copy it to keep the text.
const std::string& Input::inputString() { return InputState::Get().inputString; }

// Its settings and fed rate last until changed or Reset.
Gyroscope& Input::gyro() {
    static Gyroscope gyroscope;
    return gyroscope;
}

}  // namespace engine
