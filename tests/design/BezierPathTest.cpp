/*
 * Tests a path that turns a list of points into joined cubic curves and then into a polyline for
 * drawing. Interpolate must run first, as it fills the control points that CalculateBezierPoint,
 * FindDrawingPoints and GetDrawingPoints2 work from. One path object is reused between inputs, so
 * a new call has to replace the old curves.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "design/drawing/BezierPath.h"

namespace {

using engine::Vector3;
using Nimbo::Vellic::Utility::BezierPath;

bool Near(Vector3 a, Vector3 b, float tolerance = 1e-4f) { return (a - b).magnitude() <= tolerance; }

TEST(BezierPathTest, FewerThanTwoPointsMakeNoCurve) {
    BezierPath path;
    for (const std::vector<Vector3>& points : {std::vector<Vector3>{}, std::vector<Vector3>{{1, 2, 0}}}) {
        path.Interpolate(points, 0.3f);
        EXPECT_TRUE(path.controlPoints.empty());
        EXPECT_EQ(path.curveCount, 0);
        EXPECT_TRUE(path.GetDrawingPoints2().empty());
    }
}

TEST(BezierPathTest, ControlPointsLieAlongTheNeighboursDirection) {
    BezierPath path;
    path.Interpolate({{0, 0, 0}, {1, 0, 0}, {1, 2, 0}}, 0.3f);
    // From (0, 0) to (1, 2) is sqrt(5) long. The middle point's handles lie along that line, at
    // 0.3 times the distance to the neighbour on their side: 0.3 back and 0.6 forward. Two curves
    // sharing a point give 3 * 2 + 1 = 7 control points.
    const float d = 1 / std::sqrt(5.0f);  // the direction from the first to the third point
    const std::vector<Vector3> expected = {
        {0, 0, 0},
        {0.3f, 0, 0},
        Vector3{1, 0, 0} - 0.3f * Vector3{d, 2 * d, 0} * 1,
        {1, 0, 0},
        Vector3{1, 0, 0} + 0.3f * Vector3{d, 2 * d, 0} * 2,
        {1, 2 - 0.6f, 0},
        {1, 2, 0},
    };
    ASSERT_EQ(path.controlPoints.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_TRUE(Near(path.controlPoints[i], expected[i])) << i;
    EXPECT_EQ(path.curveCount, 2);
    EXPECT_TRUE(Near(path.CalculateBezierPoint(1, 0), {1, 0, 0}));
    EXPECT_TRUE(Near(path.CalculateBezierPoint(1, 1), {1, 2, 0}));
}

TEST(BezierPathTest, AStraightPieceIsHalvedOnceAndCurvesAreJoinedWithoutRepeats) {
    BezierPath path;
    path.Interpolate({{0, 0, 0}, {1, 0, 0}}, 0.3f);
    const std::vector<Vector3> straight = path.GetDrawingPoints2();
    ASSERT_EQ(straight.size(), 3u) << "the first halving is always made, then the straight halves stop";
    EXPECT_TRUE(Near(straight[1], {0.5f, 0, 0}));

    const std::vector<Vector3> kept = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    path.Interpolate(kept, 0.3f);
    const std::vector<Vector3> drawn = path.GetDrawingPoints2();
    EXPECT_TRUE(Near(drawn.front(), kept.front()));
    EXPECT_TRUE(Near(drawn.back(), kept.back()));
    std::size_t found = 0;
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        if (i > 0) {
            EXPECT_GT((drawn[i] - drawn[i - 1]).magnitude(), 1e-4f) << "no point twice at " << i;
        }
        // The index moves on only after a match, so the kept points must turn up in their given
        // order.
        if (found < kept.size() && Near(drawn[i], kept[found])) ++found;
    }
    EXPECT_EQ(found, kept.size()) << "the path passes through every kept point, in order";
    EXPECT_GT(drawn.size(), 3 * straight.size()) << "the turns are cut finer than a straight piece";

    std::vector<Vector3> firstCurve;
    // The first curve alone must equal the start of the joined line.
    path.FindDrawingPoints(0, firstCurve);
    ASSERT_LE(firstCurve.size(), drawn.size());
    for (std::size_t i = 0; i < firstCurve.size(); ++i) EXPECT_TRUE(Near(firstCurve[i], drawn[i])) << i;
}

}  // namespace
