/*
 * Maps screen points onto a rectangle's plane in a chain: the containment test asks for a local
 * point, which in turn asks for a world point. A false result means the plane was not hit, and the
 * output argument is then left as it was. The camera passed in decides between a cast ray and a
 * straight line along z.
 */
#include "engine/ui/RectTransformUtility.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// The nearest enabled canvas, from the rectangle itself upward, decides. One without a camera of
// its own falls back to the main camera. Null comes back for overlay drawing, but also for a null
// rectangle or when no enabled canvas is found.
Camera* RectTransformUtility::EventCamera(const RectTransform* rect) {
    if (!rect) return nullptr;
    for (const Transform* t = rect; t; t = t->parent()) {
        for (Canvas* c : t->gameObject()->GetComponents<Canvas>()) {
            if (!c->isActiveAndEnabled()) continue;
            if (c->DrawsAsOverlay()) return nullptr;
            Camera* camera = c->ScreenCamera();
            return camera ? camera : Camera::main();
        }
    }
    return nullptr;
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                              const Camera* camera, Vector3& worldPoint) {
    if (!rect) return false;
    if (!camera) {
        // Onto the rectangle's plane along the screen's normal.
        Vector3 normal = rect->rotation() * Vector3::forward();
        Vector3 origin{screenPoint.x, screenPoint.y, 0};
        // The plane is seen edge-on, and the division below would blow up.
        if (std::fabs(normal.z) < 1e-6f) return false;
        // Distance along z to the plane. For a rectangle at (0, 0, 5) with normal (0.6, 0, 0.8)
        // and a screen point (4, 0), the dot product is 1.6 and t is 2. Negative values are
        // accepted here, unlike in the camera case.
        float t = Vector3::Dot(rect->position() - origin, normal) / normal.z;
        worldPoint = origin + Vector3{0, 0, t};
        return true;
    }
    Ray ray = camera->ScreenPointToRay({screenPoint.x, screenPoint.y, 0});
    Vector3 normal = rect->rotation() * Vector3::forward();
    float denom = Vector3::Dot(ray.direction, normal);
    if (std::fabs(denom) < 1e-6f) return false;
    float t = Vector3::Dot(rect->position() - ray.origin, normal) / denom;
    // The plane lies behind the start of the ray.
    if (t < 0) return false;
    worldPoint = ray.GetPoint(t);
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                              const Camera* camera, Vector2& localPoint) {
    Vector3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, camera, world)) return false;
    Vector3 local = rect->InverseTransformPoint(world);
    // The point is on the rectangle's own plane, so its local z is about zero and can be dropped.
    localPoint = {local.x, local.y};
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint,
                                                        const Camera* camera) {
    Vector2 local;
    // The order matters: local holds a result only once the conversion has succeeded.
    return ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local) && rect->rect().Contains(local);
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, Vector3 worldPoint) {
    if (!camera) return {worldPoint.x, worldPoint.y};
    Vector3 p = camera->WorldToScreenPoint(worldPoint);
    return {p.x, p.y};
}

}  // namespace engine
