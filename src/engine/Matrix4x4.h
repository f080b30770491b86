/*
 * Builds, combines, applies and inverts 4x4 float transforms held by value. The builders start
 * from the identity and overwrite just the cells they need, with translation in the last column
 * and rotation and scale in the upper-left 3x3 block. Products chain right to left, so in A * B *
 * v the matrix B acts first. Points can be transformed with or without the divide by w, and
 * directions skip the translation.
 */
#pragma once

#include <cmath>

#include "engine/Quaternion.h"
#include "engine/Vector.h"

namespace engine {

// 4x4 matrix acting on column vectors (M * v), stored as m[row][column]. Transforms build their
// local-to-world matrices from it; cameras and canvases use it for projections.
struct Matrix4x4 {
    // The default is the identity, not zero. Translate, Scale, Rotate and TRS rely on this for the
    // cells they leave alone, including the 0 0 0 1 last row.
    float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

    static constexpr Matrix4x4 identity() { return {}; }

    static Matrix4x4 Translate(Vector3 t) {
        Matrix4x4 r;
        r.m[0][3] = t.x;
        r.m[1][3] = t.y;
        r.m[2][3] = t.z;
        return r;
    }
    static Matrix4x4 Scale(Vector3 s) {
        Matrix4x4 r;
        r.m[0][0] = s.x;
        r.m[1][1] = s.y;
        r.m[2][2] = s.z;
        return r;
    }
    // Expects a unit quaternion; any other length gives a matrix that is not a pure rotation. For
    // 90 degrees about z, z and w are both about 0.707, so zz and wz are 0.5: m[0][0] is 0,
    // m[0][1] is -1 and m[1][0] is 1, which turns the x axis onto the y axis.
    static Matrix4x4 Rotate(Quaternion q) {
        float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
        float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
        float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
        Matrix4x4 r;
        r.m[0][0] = 1 - 2 * (yy + zz);
        r.m[0][1] = 2 * (xy - wz);
        r.m[0][2] = 2 * (xz + wy);
        r.m[1][0] = 2 * (xy + wz);
        r.m[1][1] = 1 - 2 * (xx + zz);
        r.m[1][2] = 2 * (yz - wx);
        r.m[2][0] = 2 * (xz - wy);
        r.m[2][1] = 2 * (yz + wx);
        r.m[2][2] = 1 - 2 * (xx + yy);
        return r;
    }
    // Translation * rotation * scale.
    static Matrix4x4 TRS(Vector3 t, Quaternion q, Vector3 s) {
        Matrix4x4 r = Rotate(q);
        // Scaling whole columns equals multiplying by a scale matrix on the right, so the scale
        // acts along the object's own axes before the rotation. Scaling rows instead would scale
        // after rotating and skew the result.
        for (int row = 0; row < 3; ++row) {
            r.m[row][0] *= s.x;
            r.m[row][1] *= s.y;
            r.m[row][2] *= s.z;
        }
        // Written after the scaling and into a column the loop does not touch, so the translation
        // is not scaled. With t=(10,0,0), no rotation and s=(2,2,2), the point (1,0,0) lands on
        // (12,0,0).
        r.m[0][3] = t.x;
        r.m[1][3] = t.y;
        r.m[2][3] = t.z;
        return r;
    }

    // The right-hand matrix applies first: (A * B) * v equals A * (B * v) up to rounding. The
    // result goes into a separate matrix, so a = a * b reads unmodified inputs.
    Matrix4x4 operator*(const Matrix4x4& o) const {
        Matrix4x4 r;
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j)
                r.m[i][j] = m[i][0] * o.m[0][j] + m[i][1] * o.m[1][j] + m[i][2] * o.m[2][j] + m[i][3] * o.m[3][j];
        return r;
    }
    Vector4 operator*(Vector4 v) const {
        return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z + m[0][3] * v.w,
                m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z + m[1][3] * v.w,
                m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z + m[2][3] * v.w,
                m[3][0] * v.x + m[3][1] * v.y + m[3][2] * v.z + m[3][3] * v.w};
    }

    // Full projective transform of a point (divides by w).
    Vector3 MultiplyPoint(Vector3 p) const {
        // w = 1 makes the translation column count.
        Vector4 r = *this * Vector4(p.x, p.y, p.z, 1);
        // A w of 0 has no finite projected point; dividing by 1 instead returns x, y and z
        // undivided rather than infinities. For an affine matrix w is 1 and the divide changes
        // nothing.
        float w = r.w != 0 ? r.w : 1;
        return {r.x / w, r.y / w, r.z / w};
    }
    // Affine transform of a point (the last row is taken as 0 0 0 1).
    Vector3 MultiplyPoint3x4(Vector3 p) const {
        // Skips the w row and the divide, so it matches MultiplyPoint only when the last row
        // really is 0 0 0 1. A projection matrix needs MultiplyPoint.
        return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
                m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
                m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
    }
    // For directions and offsets: the translation column is left out, as if w were 0. Scale still
    // applies, so a unit vector may not stay unit length.
    Vector3 MultiplyVector(Vector3 v) const {
        return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
                m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
    }
    // The image of the origin under an affine matrix, which is what MultiplyPoint3x4 gives for
    // (0,0,0).
    Vector3 GetPosition() const { return {m[0][3], m[1][3], m[2][3]}; }

    // General inverse by cofactors; a singular matrix gives the zero matrix.
    Matrix4x4 inverse() const {
        // Views the cells as one flat row-major run: a[i] is m[i / 4][i % 4], so a[6] is m[1][2].
        const float* a = &m[0][0];
        float inv[16];
        // inv receives the transposed cofactors, so dividing by the determinant is all that is
        // left to do. Each entry is a signed 3x3 determinant, and a single wrong sign or index
        // breaks the inverse just for matrices that use those cells.
        inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
                 a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
        inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
                 a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
        inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
                 a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
        inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
                  a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
        inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
                 a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
        inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
                 a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
        inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
                 a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
        inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
                  a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
        inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
                 a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
        inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
                 a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
        inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
                  a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
        inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
                  a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
        inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
                 a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
        inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
                 a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
        inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
                  a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
        inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
                  a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
        // Expands the determinant along the first row, reusing the cofactors already in the first
        // column of inv. For Scale(2,4,5), inv[0] is 4 * 5 * 1 = 20 and det is 2 * 20 = 40, so the
        // first cell becomes 20 / 40 = 0.5.
        float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
        Matrix4x4 r;
        // Just an exact zero counts as singular. A nearly singular matrix is still divided and can
        // give huge values, while a determinant that underflows to 0 gives the zero matrix.
        float s = det != 0 ? 1.0f / det : 0.0f;
        for (int i = 0; i < 16; ++i) (&r.m[0][0])[i] = inv[i] * s;
        return r;
    }

    // Exact comparison cell by cell, so a matrix times its inverse may differ from identity()
    // through rounding alone.
    constexpr bool operator==(const Matrix4x4&) const = default;
};

}  // namespace engine
