#pragma once

#include <vector>

#include "engine/Vector.h"
#include "engine/core/Behaviour.h"

namespace engine {

// A flat shape in its object's x-y plane that point queries find (Physics2D). Shapes are tested in
// the object's own space, so they turn and scale with it.
class Collider2D : public Behaviour {
public:
    Vector2 offset() const { return m_Offset; }
    void offset(Vector2 offset) { m_Offset = offset; }
    bool isTrigger() const { return m_IsTrigger; }
    void isTrigger(bool value) { m_IsTrigger = value; }

    bool OverlapPoint(Vector2 worldPoint) const;

    // Enabled colliders on active objects, in the order they were enabled.
    static const std::vector<Collider2D*>& Active();

protected:
    virtual bool ContainsLocal(Vector2 point) const = 0;
    void OnEnable() override;
    void OnDisable() override;

private:
    Vector2 m_Offset;
    bool m_IsTrigger = false;
};

class BoxCollider2D : public Collider2D {
public:
    Vector2 size() const { return m_Size; }
    void size(Vector2 size) { m_Size = size; }

protected:
    bool ContainsLocal(Vector2 point) const override;

private:
    Vector2 m_Size{1, 1};
};

class CircleCollider2D : public Collider2D {
public:
    float radius() const { return m_Radius; }
    void radius(float radius) { m_Radius = radius; }

protected:
    bool ContainsLocal(Vector2 point) const override;

private:
    float m_Radius = 0.5f;
};

class PolygonCollider2D : public Collider2D {
public:
    const std::vector<Vector2>& points() const { return m_Points; }
    void points(std::vector<Vector2> points) { m_Points = std::move(points); }

protected:
    bool ContainsLocal(Vector2 point) const override;

private:
    std::vector<Vector2> m_Points{{-0.5f, -0.5f}, {-0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, -0.5f}};
};

}  // namespace engine
