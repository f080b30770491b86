#pragma once

#include <vector>

#include "engine/Vector.h"

namespace engine {

class Collider2D;

// Point queries against the enabled 2D colliders of the layers in a mask.
class Physics2D {
public:
    static constexpr int kAllLayers = -1;
    // The most recently enabled collider holding the point, or null.
    static Collider2D* OverlapPoint(Vector2 point, int layerMask = kAllLayers);
    static std::vector<Collider2D*> OverlapPointAll(Vector2 point, int layerMask = kAllLayers);
};

}  // namespace engine
