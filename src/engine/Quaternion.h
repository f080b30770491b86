/*
 * Builds rotations from angles, combines them, applies them to vectors and reads them back as
 * Euler angles. Nothing here renormalizes a result, so callers must keep the quaternion at unit
 * length. Products read right to left, like the matrices.
 */
#pragma once

#include <cmath>

#include "engine/Vector.h"

namespace engine {

// Rotation as a unit quaternion; Euler angles in degrees, applied Z, then X, then Y.
struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}

    static constexpr Quaternion identity() { return {0, 0, 0, 1}; }

    static Quaternion Euler(float ex, float ey, float ez) {
        float hx = ex * Mathf::Deg2Rad * 0.5f, hy = ey * Mathf::Deg2Rad * 0.5f, hz = ez * Mathf::Deg2Rad * 0.5f;
        Quaternion qx{std::sin(hx), 0, 0, std::cos(hx)};
        Quaternion qy{0, std::sin(hy), 0, std::cos(hy)};
        Quaternion qz{0, 0, std::sin(hz), std::cos(hz)};
        // The rightmost factor acts first, which gives the Z, X, Y order; eulerAngles is derived
        // for exactly this order.
        return qy * qx * qz;
    }
    static Quaternion Euler(Vector3 e) { return Euler(e.x, e.y, e.z); }
    static Quaternion AngleAxis(float degrees, Vector3 axis) {
        Vector3 n = axis.normalized();
        float h = degrees * Mathf::Deg2Rad * 0.5f, s = std::sin(h);
        return {n.x * s, n.y * s, n.z * s, std::cos(h)};
    }

    // Euler angles in degrees, each in [0, 360).
    Vector3 eulerAngles() const {
        auto wrap = [](float degrees) {
            float d = std::fmod(degrees, 360.0f);
            if (d < 0) d += 360.0f;
            if (d >= 359.9995f) d = 0;  // keep -0.0001 from reading as 360
            return d;
        };
        // Sine of the X angle, from which the branches below choose.
        float sinX = 2.0f * (w * x - y * z);
        float ax;
        float ay;
        float az;
        // With X near 90 or -90 degrees, Y and Z turn about the same line and cannot be told
        // apart, so Z is set to 0 and Y takes the whole turn. Euler(90, 30, 10) reads back as
        // about (90, 20, 0).
        if (std::fabs(sinX) >= 0.99999f) {
            ax = std::copysign(90.0f, sinX);
            ay = std::atan2(2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z)) * Mathf::Rad2Deg;
            ay = -ay;
            az = 0;
        } else {
            ax = std::asin(sinX) * Mathf::Rad2Deg;
            ay = std::atan2(2.0f * (w * y + x * z), 1.0f - 2.0f * (x * x + y * y)) * Mathf::Rad2Deg;
            az = std::atan2(2.0f * (w * z + x * y), 1.0f - 2.0f * (x * x + z * z)) * Mathf::Rad2Deg;
        }
        return {wrap(ax), wrap(ay), wrap(az)};
    }

    // The conjugate, which is the inverse only at unit length.
    Quaternion Inverse() const { return {-x, -y, -z, w}; }

    constexpr Quaternion operator*(Quaternion q) const {
        return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y + y * q.w + z * q.x - x * q.z,
                w * q.z + z * q.w + x * q.y - y * q.x, w * q.w - x * q.x - y * q.y - z * q.z};
    }
    // Rotates without building a matrix: for 90 degrees about z, (1,0,0) gives t of about
    // (0,1.414,0) and ends at (0,1,0).
    Vector3 operator*(Vector3 v) const {
        Vector3 u{x, y, z};
        Vector3 t = Vector3::Cross(u, v) * 2.0f;
        return v + t * w + Vector3::Cross(u, t);
    }
    constexpr bool operator==(const Quaternion&) const = default;
};

}  // namespace engine
