/*
 * A half-line from an origin; the constructor normalizes the direction, so GetPoint's distance is
 * a true length.
 */
#pragma once

#include "engine/Vector.h"

namespace engine {

struct Ray {
    Vector3 origin;
    Vector3 direction{0, 0, 1};  // unit length

    Ray() = default;
    Ray(Vector3 origin, Vector3 direction) : origin(origin), direction(direction.normalized()) {}
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
