#pragma once

#include <vector>

#include "engine/Vector.h"
#include "engine/text/TextTypes.h"

namespace engine {

// Where children go in a layout group, worked out from the sizes they ask for. Lengths are in the
// group's units; positions are insets from the group's left edge (x) and top edge (y).


struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }
};

// What one child asks for along one axis.
struct AxisSizes {
    float min = 0, preferred = 0, flexible = 0;
};

struct PlacedChild {
    float inset[2];  // from the left edge, from the top edge
    float size[2];
};

// The group's own needs along an axis (what a content-size fitter reads).
struct GroupSizes {
    AxisSizes axis[2];
};

struct LinearLayoutSettings {
    bool vertical = false;
    RectOffset padding;
    float spacing = 0;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    bool childControl[2] = {false, false};  // width, height
    bool childForceExpand[2] = {true, true};
};

// children[i].axis[0] horizontal, [1] vertical. Children that are not controlled keep currentSizes.
std::vector<PlacedChild> LayOutLinear(const LinearLayoutSettings& settings, Vector2 groupSize,
                                      const std::vector<GroupSizes>& children, const std::vector<Vector2>& currentSizes);
GroupSizes LinearGroupSizes(const LinearLayoutSettings& settings, const std::vector<GroupSizes>& children,
                            const std::vector<Vector2>& currentSizes);

enum class GridCorner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
enum class GridAxis { Horizontal = 0, Vertical = 1 };
enum class GridConstraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

struct GridLayoutSettings {
    RectOffset padding;
    Vector2 cellSize{100, 100};
    Vector2 spacing;
    GridCorner startCorner = GridCorner::UpperLeft;
    GridAxis startAxis = GridAxis::Horizontal;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    GridConstraint constraint = GridConstraint::Flexible;
    int constraintCount = 2;
};

std::vector<PlacedChild> LayOutGrid(const GridLayoutSettings& settings, Vector2 groupSize, int childCount);
GroupSizes GridGroupSizes(const GridLayoutSettings& settings, Vector2 groupSize, int childCount);

}  // namespace engine
