#pragma once

#include "engine/Vector.h"

namespace engine {

class Camera;
class RectTransform;

// Screen points and UI rectangles. A null camera means an overlay canvas, whose world units are
// screen pixels; otherwise points are cast through the camera onto the rectangle's plane.
class RectTransformUtility {
public:
    static bool ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screenPoint, const Camera* camera,
                                                   Vector3& worldPoint);
    static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint, const Camera* camera,
                                                   Vector2& localPoint);
    static bool RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint, const Camera* camera);
    static Vector2 WorldToScreenPoint(const Camera* camera, Vector3 worldPoint);
    // The camera through which the rectangle's canvas is seen (null for overlay drawing).
    static Camera* EventCamera(const RectTransform* rect);
};

}  // namespace engine
