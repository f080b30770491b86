#pragma once

#include <string>

#include "engine/Vector.h"
#include "engine/input/Gyroscope.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

namespace engine {

// The current frame's input, as InputSystem::Update left it.
class Input {
public:
    static int touchCount();
    // Touches in the order they began; an index out of range gives an empty Canceled touch.
    static Touch GetTouch(int index);

    static Vector3 mousePosition();  // screen pixels from the lower-left, z 0
    static Vector2 mouseScrollDelta();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static const std::string& inputString();  // typed this frame, UTF-8
    // The one gyroscope of the device.
    static Gyroscope& gyro();

};

}  // namespace engine
