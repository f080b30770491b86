/*
 * Checks the pure arithmetic of the layout groups: sizes and settings go in, an inset and a size
 * for each child come out, with no scene or frame involved. Index 0 of an axis pair is the width
 * and index 1 the height, and insets grow from the left and from the top. The linear tests cover
 * sharing spare space, aligning fixed sizes and shrinking; the grid test walks through
 * constraints, corners and fill direction.
 */
#include <gtest/gtest.h>

#include "engine/ui/LayoutMath.h"

namespace {

using namespace engine;

// Each triple is minimum, preferred and flexible size. The minimum is 0, so such a child can
// shrink to nothing.
GroupSizes Asks(float w, float h, float flexW = 0, float flexH = 0) {
    GroupSizes g;
    g.axis[0] = {0, w, flexW};
    g.axis[1] = {0, h, flexH};
    return g;
}

TEST(LayoutMathTest, HorizontalGroupSharesSpareWidthAmongExpandingChildren) {
    LinearLayoutSettings s;
    s.padding = {10, 10, 5, 5};
    s.spacing = 5;
    s.childControl[0] = s.childControl[1] = true;
    std::vector<GroupSizes> children(3, Asks(100, 40));
    // Deliberately unlike the preferred sizes: the group controls both axes, so a result of 1
    // would show that the current size was used by mistake.
    std::vector<Vector2> current(3, Vector2{1, 1});
    auto placed = LayOutLinear(s, {400, 100}, children, current);
    // Padding takes 20 and the two gaps 10, which leaves 370, or about 123.33 for each child. The
    // insets are then 10, 138.33 and 266.67.
    const float each = (400 - 20 - 10) / 3.0f;
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(placed[i].size[0], each, 1e-3f);
        EXPECT_NEAR(placed[i].inset[0], 10 + i * (each + 5), 1e-3f);
        EXPECT_NEAR(placed[i].size[1], 90, 1e-3f) << "height fills the inner space when expanding";
        EXPECT_NEAR(placed[i].inset[1], 5, 1e-3f);
    }
    GroupSizes need = LinearGroupSizes(s, children, current);
    // Along the group the children add up: 20 + 3 * 100 + 2 * 5 = 330. Across it only the tallest
    // counts: 40 + 10 = 50.
    EXPECT_FLOAT_EQ(need.axis[0].preferred, 330);
    EXPECT_FLOAT_EQ(need.axis[1].preferred, 50);
}

TEST(LayoutMathTest, UncontrolledChildrenKeepTheirSizesAndFollowTheAlignment) {
    LinearLayoutSettings s;
    s.vertical = true;
    s.spacing = 10;
    s.childAlignment = TextAnchor::MiddleCenter;
    s.childForceExpand[0] = s.childForceExpand[1] = false;
    std::vector<GroupSizes> children(2);
    std::vector<Vector2> current = {{50, 20}, {80, 30}};
    auto placed = LayOutLinear(s, {200, 200}, children, current);
    // 60 of 200 used: 70 above and below. Each child centred across.
    EXPECT_FLOAT_EQ(placed[0].inset[1], 70);
    // The first child's 70 + 20, plus the spacing of 10.
    EXPECT_FLOAT_EQ(placed[1].inset[1], 100);
    // (200 - 50) / 2 = 75, and for the wider child (200 - 80) / 2 = 60.
    EXPECT_FLOAT_EQ(placed[0].inset[0], 75);
    EXPECT_FLOAT_EQ(placed[1].inset[0], 60);
    EXPECT_FLOAT_EQ(placed[1].size[0], 80);
}

TEST(LayoutMathTest, ForceExpandSpreadsUncontrolledChildrenOverTheSpareSpace) {
    // Each child keeps its own width but gets a cell of half the group, and sits in it by the alignment.
    struct Case {
        TextAnchor alignment;
        float first, second;
    };
    // Cells start at 0 and 150, and a child of 50 leaves 100 free in its cell. The alignment puts
    // none, half or all of that in front: 0, 50 or 100, then the same plus 150.
    const Case cases[] = {{TextAnchor::UpperLeft, 0, 150}, {TextAnchor::MiddleCenter, 50, 200},
                          {TextAnchor::LowerRight, 100, 250}};
    for (const Case& c : cases) {
        LinearLayoutSettings s;
        s.childAlignment = c.alignment;
        s.childControl[0] = s.childControl[1] = false;
        s.childForceExpand[0] = true;
        std::vector<GroupSizes> children(2);
        std::vector<Vector2> current(2, Vector2{50, 20});
        auto placed = LayOutLinear(s, {300, 100}, children, current);
        EXPECT_FLOAT_EQ(placed[0].inset[0], c.first) << static_cast<int>(c.alignment);
        EXPECT_FLOAT_EQ(placed[1].inset[0], c.second) << static_cast<int>(c.alignment);
        EXPECT_FLOAT_EQ(placed[1].size[0], 50);
    }
}

TEST(LayoutMathTest, ShrinksTowardsMinimumWhenSpaceIsShort) {
    LinearLayoutSettings s;
    s.childControl[0] = true;
    s.childForceExpand[0] = false;
    std::vector<GroupSizes> children(2);
    children[0].axis[0] = {20, 100, 0};
    children[1].axis[0] = {20, 100, 0};
    // (120 - 40) / (200 - 40) = 0.5, so each child gets 20 + 0.5 * (100 - 20) = 60.
    auto placed = LayOutLinear(s, {120, 10}, children, {{0, 0}, {0, 0}});
    // Halfway between the minimum (40) and the preferred (200) total.
    EXPECT_FLOAT_EQ(placed[0].size[0], 60);
    EXPECT_FLOAT_EQ(placed[1].inset[0], 60);
}

TEST(LayoutMathTest, GridPlacesCellsByConstraintCornerAndAxis) {
    struct Case {
        const char* name;
        GridConstraint constraint;
        int count;
        GridCorner corner;
        GridAxis axis;
        float width;
        std::vector<std::pair<float, float>> expected;
    };
    // Cells of 100 with gaps of 10 repeat every 110. In a width of 350 three columns take 320
    // while four would need 430. From the upper right in 210, the first child sits at 110 and the
    // second at 0, and the fifth, alone in its row, starts at the right again.
    const Case cases[] = {
        {"two fixed columns", GridConstraint::FixedColumnCount, 2, GridCorner::UpperLeft, GridAxis::Horizontal, 500,
         {{0, 0}, {110, 0}, {0, 110}, {110, 110}, {0, 220}}},
        {"flexible: three fit in 350", GridConstraint::Flexible, 0, GridCorner::UpperLeft, GridAxis::Horizontal, 350,
         {{0, 0}, {110, 0}, {220, 0}, {0, 110}, {110, 110}}},
        {"from the upper right", GridConstraint::FixedColumnCount, 2, GridCorner::UpperRight, GridAxis::Horizontal, 210,
         {{110, 0}, {0, 0}, {110, 110}, {0, 110}, {110, 220}}},
        {"two fixed rows, filled down first", GridConstraint::FixedRowCount, 2, GridCorner::UpperLeft,
         GridAxis::Vertical, 500, {{0, 0}, {0, 110}, {110, 0}, {110, 110}, {220, 0}}},
    };
    for (const Case& c : cases) {
        GridLayoutSettings s;
        s.cellSize = {100, 100};
        s.spacing = {10, 10};
        s.constraint = c.constraint;
        s.constraintCount = c.count;
        s.startCorner = c.corner;
        s.startAxis = c.axis;
        auto placed = LayOutGrid(s, {c.width, 1000}, 5);
        ASSERT_EQ(placed.size(), 5u);
        for (int i = 0; i < 5; ++i) {
            EXPECT_FLOAT_EQ(placed[i].inset[0], c.expected[i].first) << c.name << " child " << i;
            EXPECT_FLOAT_EQ(placed[i].inset[1], c.expected[i].second) << c.name << " child " << i;
        }
    }
    GridLayoutSettings s;
    s.cellSize = {100, 100};
    s.spacing = {10, 10};
    s.padding = {5, 5, 5, 5};
    s.constraint = GridConstraint::FixedColumnCount;
    s.constraintCount = 2;
    // Five children in two columns need three rows: 10 of padding, plus 3 * 110, less the gap that
    // does not follow the last row, is 330.
    EXPECT_FLOAT_EQ(GridGroupSizes(s, {0, 0}, 5).axis[1].preferred, 10 + 3 * 110 - 10);
}

}  // namespace
