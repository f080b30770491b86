/*
 * Small value types that let overloads tell a rotation from a scale, plus the kinds of template
 * list.
 */
#pragma once

#include "engine/Vector.h"

// Argument records of the template managers: a rotation as Euler degrees and a scale.
class Vector3Rotation {
public:
    // Explicit, so a bare Vector3 can't silently pick the rotation or the scale overload.
    explicit Vector3Rotation(engine::Vector3 v) : x(v.x), y(v.y), z(v.z) {}
    Vector3Rotation(float x = 0, float y = 0, float z = 0) : x(x), y(y), z(z) {}
    engine::Vector3 rotation() const { return {x, y, z}; }
    void rotation(engine::Vector3 v) { x = v.x, y = v.y, z = v.z; }
    float x, y, z;
};

class Vector3Scale {
public:
    explicit Vector3Scale(engine::Vector3 v) : x(v.x), y(v.y), z(v.z) {}
    // Omitted axes stay at 1: Vector3Scale(2) is (2, 1, 1), not a uniform scale.
    Vector3Scale(float x = 1, float y = 1, float z = 1) : x(x), y(y), z(z) {}
    engine::Vector3 scale() const { return {x, y, z}; }
    void scale(engine::Vector3 v) { x = v.x, y = v.y, z = v.z; }
    float x, y, z;
};

enum class DrovPrefabType { UI = 1, Effect = 2, Character = 3, Item = 4, SceneObject = 5 };
