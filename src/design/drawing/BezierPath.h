#pragma once

#include <vector>

#include "engine/Vector.h"

namespace Nimbo::Vellic::Utility {

// A cubic Bézier path through a stroke's kept points, made anew for every smoothing: each inner
// point gets two control points along the direction between its neighbours, and every curve is
// cut into points by halving until the pieces are short or nearly straight.
class BezierPath {
public:
    static constexpr float MINIMUM_SQR_DISTANCE = 0.01f;
    static constexpr float DIVISION_THRESHOLD = -0.99f;

    std::vector<engine::Vector3> controlPoints;
    int curveCount = 0;

    // Fewer than two points make no curve.
    void Interpolate(const std::vector<engine::Vector3>& segmentPoints, float scale);
    // Every curve's points in order, each curve's first point after the first curve left out.
    std::vector<engine::Vector3> GetDrawingPoints2() const;
    // As above, into a caller-kept list (emptied first), so that a stroke smoothed on every new
    // point allocates nothing once its list is big enough.
    void GetDrawingPoints2(std::vector<engine::Vector3>& drawingPoints) const;
    // The points of one curve: both ends with the subdivision between them.
    void FindDrawingPoints(int curveIndex, std::vector<engine::Vector3>& pointList) const;
    engine::Vector3 CalculateBezierPoint(int curveIndex, float t) const;

private:
    // Appends the points strictly between t0 and t1 in order.
    void AppendBetween(int curveIndex, float t0, engine::Vector3 p0, float t1, engine::Vector3 p1,
                       std::vector<engine::Vector3>& out) const;
};

}  // namespace Nimbo::Vellic::Utility
