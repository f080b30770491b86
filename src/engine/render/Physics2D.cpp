/*
 * Finds the active 2D colliders that hold a point by walking their list from back to front,
 * checking the layer before the shape.
 */
#include "engine/render/Physics2D.h"

#include "engine/core/GameObject.h"
#include "engine/render/Collider2D.h"
#include "engine/render/LayerMask.h"

namespace engine {

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point, int layerMask) {
    std::vector<Collider2D*> found;
    const auto& active = Collider2D::Active();
    for (auto it = active.rbegin(); it != active.rend(); ++it) {
        if (InLayerMask((*it)->gameObject()->layer(), layerMask) && (*it)->OverlapPoint(point)) found.push_back(*it);
    }
    return found;
}

// Stops at the first match, the same collider that would lead the list of OverlapPointAll, without
// building that list.
Collider2D* Physics2D::OverlapPoint(Vector2 point, int layerMask) {
    const auto& active = Collider2D::Active();
    for (auto it = active.rbegin(); it != active.rend(); ++it) {
        if (InLayerMask((*it)->gameObject()->layer(), layerMask) && (*it)->OverlapPoint(point)) return *it;
    }
    return nullptr;
}

}  // namespace engine
