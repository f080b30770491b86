/*
 * Keeps a list of enabled boxes and intersects rays with them by narrowing the ray's range axis by
 * axis.
 */
#include "engine/render/BoxCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"

namespace engine {
namespace {
std::vector<BoxCollider*>& Registry() {
    static std::vector<BoxCollider*> colliders;
    return colliders;
}
float At(const Vector3& v, int i) { return i == 0 ? v.x : (i == 1 ? v.y : v.z); }
}  // namespace

const std::vector<BoxCollider*>& BoxCollider::Active() { return Registry(); }
void BoxCollider::OnEnable() { Registry().push_back(this); }
void BoxCollider::OnDisable() {
    auto& r = Registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

std::optional<float> BoxCollider::Intersect(const Ray& ray, float maxDistance) const {
    // In the box's own space the ray keeps its parameter, so distances stay world distances.
    const Matrix4x4 toLocal = transform()->worldToLocalMatrix();
    const Vector3 origin = toLocal.MultiplyPoint3x4(ray.origin);
    const Vector3 direction = toLocal.MultiplyVector(ray.direction);
    // Starting at 0 rules out boxes behind the origin, whose exit turns negative.
    float enter = 0, exit = maxDistance;
    for (int axis = 0; axis < 3; ++axis) {
        const float lo = At(m_Center, axis) - std::fabs(At(m_Size, axis)) * 0.5f;
        const float hi = At(m_Center, axis) + std::fabs(At(m_Size, axis)) * 0.5f;
        const float o = At(origin, axis), d = At(direction, axis);
        // Parallel to these two faces: the ray misses unless it runs between them, and dividing by
        // d would be useless.
        if (std::fabs(d) < 1e-9f) {
            if (o < lo || o > hi) return std::nullopt;
            continue;
        }
        float t0 = (lo - o) / d, t1 = (hi - o) / d;
        // A ray going down the axis meets the high face first.
        if (t0 > t1) std::swap(t0, t1);
        // The latest entry and earliest exit count. A unit box at the origin, met from z -5 along
        // +z, gives 4.5 and 5.5.
        enter = std::max(enter, t0);
        exit = std::min(exit, t1);
        if (enter > exit) return std::nullopt;
    }
    return enter;
}

}  // namespace engine
