#pragma once

#include <optional>
#include <vector>

#include "engine/Vector.h"
#include "engine/core/Behaviour.h"
#include "engine/render/Ray.h"

namespace engine {

// A box in its object's space that ray queries hit (Physics::Raycast).
class BoxCollider : public Behaviour {
public:
    Vector3 center() const { return m_Center; }
    void center(Vector3 center) { m_Center = center; }
    Vector3 size() const { return m_Size; }
    void size(Vector3 size) { m_Size = size; }

    // The world distance along the ray at which it enters the box (0 from inside), if it does
    // within maxDistance.
    std::optional<float> Intersect(const Ray& ray, float maxDistance) const;

    static const std::vector<BoxCollider*>& Active();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Vector3 m_Center;
    Vector3 m_Size{1, 1, 1};
};

}  // namespace engine
