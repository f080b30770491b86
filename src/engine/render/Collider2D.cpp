/*
 * Keeps a list of enabled colliders and tests points against them: OverlapPoint brings a world
 * point into the object's space and takes off the offset, then the shape's ContainsLocal decides.
 */
#include "engine/render/Collider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"

namespace engine {
namespace {
std::vector<Collider2D*>& Registry() {
    static std::vector<Collider2D*> colliders;
    return colliders;
}
}  // namespace

const std::vector<Collider2D*>& Collider2D::Active() { return Registry(); }

void Collider2D::OnEnable() { Registry().push_back(this); }

void Collider2D::OnDisable() {
    auto& r = Registry();
    // Erasing after remove keeps the others in the order they were enabled.
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

bool Collider2D::OverlapPoint(Vector2 worldPoint) const {
    // The point is taken on the collider's plane, whatever its depth.
    const Vector3 origin = transform()->position();
    const Vector3 local = transform()->InverseTransformPoint({worldPoint.x, worldPoint.y, origin.z});
    return ContainsLocal(Vector2{local.x, local.y} - m_Offset);
}

bool BoxCollider2D::ContainsLocal(Vector2 p) const {
    return std::fabs(p.x) <= m_Size.x * 0.5f && std::fabs(p.y) <= m_Size.y * 0.5f;
}

bool CircleCollider2D::ContainsLocal(Vector2 p) const { return p.sqrMagnitude() <= m_Radius * m_Radius; }

bool PolygonCollider2D::ContainsLocal(Vector2 p) const {
    bool inside = false;
    const std::size_t n = m_Points.size();
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        const Vector2 a = m_Points[i], b = m_Points[j];
        // Each edge crossed by a ray from p towards +x flips the result. The y test also skips
        // level edges, so the division never meets zero. For the default square and p = (0, 0),
        // only the edge at x = 0.5 counts: inside.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
}

}  // namespace engine
