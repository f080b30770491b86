/*
 * Turns a stroke's points into a smooth line of closer points. Interpolate must run first; it lays
 * out the control points so that curve k uses entries 3k to 3k+3 and shares its last entry with
 * the next curve. The drawing methods then compute the ends of a curve and let AppendBetween add
 * points between them by recursive halving. Curve indices are not checked, so they must lie from 0
 * to curveCount - 1.
 */
#include "design/drawing/BezierPath.h"

#include <cmath>

namespace Nimbo::Vellic::Utility {

namespace {

using engine::Vector3;

// A vector too short to have a usable direction becomes zero, which avoids dividing by almost
// nothing.
Vector3 Normalized(Vector3 v) {
    const float length = v.magnitude();
    return length > 1e-5f ? v / length : Vector3::zero();
}

float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

float SqrDistance(Vector3 a, Vector3 b) {
    const Vector3 d = a - b;
    return Dot(d, d);
}

}  // namespace

void BezierPath::Interpolate(const std::vector<Vector3>& segmentPoints, float scale) {
    controlPoints.clear();
    curveCount = 0;
    const std::size_t n = segmentPoints.size();
    // Both results are already cleared here, so too short a stroke leaves an empty path, not the
    // previous one.
    if (n < 2) return;
    controlPoints.reserve(3 * n);
    for (std::size_t i = 0; i < n; ++i) {
        const Vector3 p = segmentPoints[i];
        if (i == 0) {
            controlPoints.push_back(p);
            // An end point has one neighbour, so its single control point lies on the straight
            // line to it, at the fraction given by scale.
            controlPoints.push_back(p + scale * (segmentPoints[1] - p));
        } else if (i == n - 1) {
            controlPoints.push_back(p - scale * (p - segmentPoints[i - 1]));
            controlPoints.push_back(p);
        } else {
            const Vector3 previous = segmentPoints[i - 1], next = segmentPoints[i + 1];
            // Both control points lie on one line through p, so the curves meet there without a
            // corner. Each distance follows its own side: for x = 0, 3, 4 and scale 0.5 they stand
            // at 1.5 and 3.5. Neighbours at the same place give a zero tangent, and both fall onto
            // p.
            const Vector3 tangent = Normalized(next - previous);
            controlPoints.push_back(p - scale * tangent * (p - previous).magnitude());
            controlPoints.push_back(p);
            controlPoints.push_back(p + scale * tangent * (next - p).magnitude());
        }
    }
    // Ends add two entries and inner points three: four points give 10 entries and (10 - 1) / 3 =
    // 3 curves.
    curveCount = static_cast<int>((controlPoints.size() - 1) / 3);
}

Vector3 BezierPath::CalculateBezierPoint(int curveIndex, float t) const {
    const std::size_t k = static_cast<std::size_t>(curveIndex) * 3;
    const Vector3 c0 = controlPoints[k], c1 = controlPoints[k + 1], c2 = controlPoints[k + 2],
                  c3 = controlPoints[k + 3];
    const float u = 1 - t;
    return u * u * u * c0 + 3 * u * u * t * c1 + 3 * u * t * t * c2 + t * t * t * c3;
}

void BezierPath::AppendBetween(int curveIndex, float t0, Vector3 p0, float t1, Vector3 p1,
                               std::vector<Vector3>& out) const {
    // The limit is squared, so ends less than 0.1 apart are not divided further.
    if (SqrDistance(p0, p1) < MINIMUM_SQR_DISTANCE) return;
    const float tm = (t0 + t1) / 2;
    const Vector3 middle = CalculateBezierPoint(curveIndex, tm);
    // Both directions point away from the middle, so a straight piece gives a dot product of -1.
    // Above -0.99 the piece bends by more than about 8 degrees and is halved again.
    const Vector3 left = Normalized(p0 - middle);
    const Vector3 right = Normalized(p1 - middle);
    // The first halving is always made, so that an S-shaped curve is not taken for a straight one.
    if (Dot(left, right) > DIVISION_THRESHOLD || std::abs(tm - 0.5f) < 0.0001f) {
        // Left half, middle, right half: this order keeps the points sorted along the curve.
        AppendBetween(curveIndex, t0, p0, tm, middle, out);
        out.push_back(middle);
        AppendBetween(curveIndex, tm, middle, t1, p1, out);
    }
}

void BezierPath::FindDrawingPoints(int curveIndex, std::vector<Vector3>& pointList) const {
    pointList.clear();
    const Vector3 first = CalculateBezierPoint(curveIndex, 0), last = CalculateBezierPoint(curveIndex, 1);
    pointList.push_back(first);
    AppendBetween(curveIndex, 0, first, 1, last, pointList);
    pointList.push_back(last);
}

void BezierPath::GetDrawingPoints2(std::vector<Vector3>& drawingPoints) const {
    drawingPoints.clear();
    for (int k = 0; k < curveCount; ++k) {
        // A curve's first point repeats the previous curve's last one.
        const Vector3 first = CalculateBezierPoint(k, 0), last = CalculateBezierPoint(k, 1);
        if (k == 0) drawingPoints.push_back(first);
        AppendBetween(k, 0, first, 1, last, drawingPoints);
        drawingPoints.push_back(last);
    }
}

std::vector<Vector3> BezierPath::GetDrawingPoints2() const {
    std::vector<Vector3> drawingPoints;
    GetDrawingPoints2(drawingPoints);
    return drawingPoints;
}

}  // namespace Nimbo::Vellic::Utility
