#pragma once

#include <vector>

#include "engine/Object.h"
#include "engine/Vector.h"
#include "engine/core/GameObject.h"

namespace engine {

class GraphicRaycaster;

// One UI element under a point.
struct RaycastResult {
    GameObject* gameObject = nullptr;
    GraphicRaycaster* module = nullptr;
    float distance = 0;
    int index = 0;         // place in the whole result list, topmost 0
    int depth = 0;         // drawing order within its canvas
    int sortingLayer = 0;
    int sortingOrder = 0;  // of its canvas
    Vector2 screenPosition;
    Vector3 worldPosition;

    bool isValid() const { return gameObject != nullptr; }
    void Clear() { *this = RaycastResult{}; }
};

struct BaseEventData {
    bool used = false;
    void Use() { used = true; }
    void Reset() { used = false; }
};

enum class InputButton { Left = 0, Right = 1, Middle = 2 };

// One pointer (a finger, or the mouse) as the event system follows it from frame to frame.
// Objects it names read as absent once destroyed.
struct PointerEventData : BaseEventData {
    int pointerId = -1;  // finger id, or -1 for the mouse
    InputButton button = InputButton::Left;
    Vector2 position;
    Vector2 delta;
    Vector2 pressPosition;
    Vector2 scrollDelta;
    float clickTime = 0;
    int clickCount = 0;
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;
    Ref<GameObject> pointerEnter;
    Ref<GameObject> pointerPress;    // what got the press (and will get the click)
    Ref<GameObject> rawPointerPress; // what was under the pointer at the press
    Ref<GameObject> pointerDrag;     // what gets the drag
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    std::vector<Ref<GameObject>> hovered;

    bool IsPointerMoving() const { return delta.sqrMagnitude() > 0; }
};

}  // namespace engine
