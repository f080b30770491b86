#pragma once

#include <limits>
#include <vector>

#include "engine/Vector.h"
#include "engine/render/Ray.h"

namespace engine {

class BoxCollider;
class Transform;

struct RaycastHit {
    BoxCollider* collider = nullptr;
    Vector3 point;
    float distance = 0;
    Transform* transform() const;
};

// Ray queries against the enabled box colliders of the layers in a mask.
class Physics {
public:
    static constexpr int kAllLayers = -1;
    // The nearest hit within maxDistance.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = std::numeric_limits<float>::infinity(),
                        int layerMask = kAllLayers);
    // Every hit, nearest first.
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = std::numeric_limits<float>::infinity(),
                                              int layerMask = kAllLayers);
};

}  // namespace engine
