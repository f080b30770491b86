/*
 * Tests a ray against each active box collider whose layer is in the mask; Raycast takes the front
 * of the sorted list from RaycastAll, so asking for one hit costs as much as asking for all.
 */
#include "engine/render/Physics.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/BoxCollider.h"
#include "engine/render/LayerMask.h"

namespace engine {

Transform* RaycastHit::transform() const { return collider ? collider->transform() : nullptr; }

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask) {
    std::vector<RaycastHit> hits;
    for (BoxCollider* box : BoxCollider::Active()) {
        if (!InLayerMask(box->gameObject()->layer(), layerMask)) continue;
        if (auto distance = box->Intersect(ray, maxDistance)) hits.push_back({box, ray.GetPoint(*distance), *distance});
    }
    // Stable, so boxes at equal distance keep their order in BoxCollider::Active().
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
    std::vector<RaycastHit> hits = RaycastAll(ray, maxDistance, layerMask);
    // A miss leaves hit as the caller passed it.
    if (hits.empty()) return false;
    hit = hits.front();
    return true;
}

}  // namespace engine
