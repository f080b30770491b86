/*
 * The arithmetic behind the layout groups, working on plain numbers with no access to objects.
 * Each layout has a pair of functions: one sums up what the group needs, the other turns a group
 * size into a size and inset per child. Axis 0 is horizontal and 1 vertical, and insets run right
 * and down from the upper-left corner. The linear layout computes its own totals first and uses
 * them to share out the space, so both functions must treat children alike, which ChildAxis
 * ensures.
 */
#include "engine/ui/LayoutMath.h"

#include <algorithm>
#include <cmath>

#include "engine/Mathf.h"

namespace engine {
namespace {

// 0 at the start of the axis (left or top), 0.5 centred, 1 at the end.
float AlignmentFraction(TextAnchor anchor, int axis) {
    // Anchors count row by row, three to a row. Value 5 gives 5 % 3 = 2, so 1 horizontally (the
    // end), and 5 / 3 = 1, so 0.5 vertically (centred).
    int a = static_cast<int>(anchor);
    return axis == 0 ? (a % 3) * 0.5f : (a / 3) * 0.5f;
}

AxisSizes ChildAxis(const LinearLayoutSettings& s, const GroupSizes& child, Vector2 current, int axis) {
    if (!s.childControl[axis]) {
        // The child keeps its size, but a force-expanded one still claims a share of the spare space.
        float size = axis == 0 ? current.x : current.y;
        return {size, size, s.childForceExpand[axis] ? 1.0f : 0.0f};
    }
    AxisSizes sizes = child.axis[axis];
    // Raising preferred to at least min keeps the range between them in order for the clamping and
    // interpolation done later.
    sizes.preferred = std::max(sizes.min, sizes.preferred);
    if (s.childForceExpand[axis]) sizes.flexible = std::max(sizes.flexible, 1.0f);
    return sizes;
}

float Padding(const RectOffset& p, int axis) { return static_cast<float>(axis == 0 ? p.horizontal() : p.vertical()); }
float PaddingStart(const RectOffset& p, int axis) { return static_cast<float>(axis == 0 ? p.left : p.top); }

}  // namespace

GroupSizes LinearGroupSizes(const LinearLayoutSettings& s, const std::vector<GroupSizes>& children,
                            const std::vector<Vector2>& currentSizes) {
    GroupSizes out;
    const int along = s.vertical ? 1 : 0;
    for (int axis = 0; axis < 2; ++axis) {
        AxisSizes total;
        for (std::size_t i = 0; i < children.size(); ++i) {
            AxisSizes c = ChildAxis(s, children[i], currentSizes[i], axis);
            // Along the group's direction children add up; across it the largest one decides. Two
            // children preferring 50 and 70, with spacing 10 and padding 5 on both sides, need 140
            // along, while the same two widths across need 80.
            if (axis == along) {
                total.min += c.min, total.preferred += c.preferred, total.flexible += c.flexible;
            } else {
                total.min = std::max(total.min, c.min), total.preferred = std::max(total.preferred, c.preferred);
                total.flexible = std::max(total.flexible, c.flexible);
            }
        }
        float extra = Padding(s.padding, axis);
        // There is one gap fewer than children. The empty check matters because size() is unsigned
        // and 0 - 1 would wrap to a huge number.
        if (axis == along && !children.empty()) extra += s.spacing * (children.size() - 1);
        out.axis[axis] = {total.min + extra, total.preferred + extra, total.flexible};
    }
    return out;
}

std::vector<PlacedChild> LayOutLinear(const LinearLayoutSettings& s, Vector2 groupSize,
                                      const std::vector<GroupSizes>& children, const std::vector<Vector2>& currentSizes) {
    std::vector<PlacedChild> placed(children.size());
    const int along = s.vertical ? 1 : 0;
    const GroupSizes group = LinearGroupSizes(s, children, currentSizes);
    for (int axis = 0; axis < 2; ++axis) {
        const float available = axis == 0 ? groupSize.x : groupSize.y;
        const float alignment = AlignmentFraction(s.childAlignment, axis);
        if (axis != along) {
            const float inner = available - Padding(s.padding, axis);
            for (std::size_t i = 0; i < children.size(); ++i) {
                AxisSizes c = ChildAxis(s, children[i], currentSizes[i], axis);
                // A flexible child fills the inner space; any other stops at its preferred size.
                // With inner 100, min 20 and preferred 60, an inflexible child gets 60, and
                // centring adds (100 - 60) * 0.5 = 20 to its inset.
                float size = s.childControl[axis] ? Mathf::Clamp(inner, c.min, c.flexible > 0 ? inner : c.preferred)
                                                  : c.preferred;
                placed[i].size[axis] = size;
                placed[i].inset[axis] = PaddingStart(s.padding, axis) + (inner - size) * alignment;
            }
            continue;
        }
        const AxisSizes& total = group.axis[axis];
        float lerp = 0, flexibleShare = 0;
        // Between the two totals every child grows from min to preferred by the same fraction.
        // Totals of 100 and 300 with 200 available give 0.5, so a child with min 40 and preferred
        // 120 gets 80. Below the minimum total the fraction stays 0 and the children run past the
        // group's end. Equal totals are kept out of the division.
        if (total.min != total.preferred) lerp = Mathf::Clamp01((available - total.min) / (total.preferred - total.min));
        else if (available >= total.preferred) lerp = 1;
        // Space beyond the preferred total is divided by flexible weight: 60 spare over a total
        // weight of 2 gives 30 per unit.
        if (available > total.preferred && total.flexible > 0) flexibleShare = (available - total.preferred) / total.flexible;
        float pos = PaddingStart(s.padding, axis);
        // Alignment moves the whole run only when no child is flexible, since flexible children
        // use up the spare space.
        if (total.flexible == 0 && total.preferred < available) pos += (available - total.preferred) * alignment;
        for (std::size_t i = 0; i < children.size(); ++i) {
            AxisSizes c = ChildAxis(s, children[i], currentSizes[i], axis);
            float size = Mathf::LerpUnclamped(c.min, c.preferred, lerp) + c.flexible * flexibleShare;
            if (s.childControl[axis]) {
                placed[i].size[axis] = size;
                placed[i].inset[axis] = pos;
            } else {
                // Placed inside its cell by the alignment.
                placed[i].size[axis] = c.preferred;
                placed[i].inset[axis] = pos + (size - c.preferred) * alignment;
            }
            // Advances by the cell, not by the child's own size, so a child that keeps its size
            // still holds the share it claimed.
            pos += size + s.spacing;
        }
    }
    return placed;
}

namespace {

struct GridShape {
    int columns, rows;
};

// Columns and rows of the block the children form, which is what gets aligned in the group. Fixed
// counts are capped at n, so two children in a three-column grid align as a block of two. The
// other count is a division rounded up: 7 children in 3 columns take (7 + 2) / 3 = 3 rows.
GridShape Shape(const GridLayoutSettings& s, Vector2 groupSize, int n) {
    if (n <= 0) return {0, 0};
    const int count = std::max(1, s.constraintCount);
    int columns = 1, rows = 1;
    if (s.constraint == GridConstraint::FixedColumnCount) {
        columns = std::min(count, n);
        rows = (n + count - 1) / count;
    } else if (s.constraint == GridConstraint::FixedRowCount) {
        rows = std::min(count, n);
        columns = (n + count - 1) / count;
    } else {
        // n cells have only n - 1 gaps, so one gap is added to the space before dividing: 320 with
        // cells of 100 and gaps of 10 gives 330 / 110 = 3. The 0.001 keeps rounding error from
        // losing a cell that fits exactly. A cell and gap that sum to zero or less count as one
        // cell.
        auto fit = [](float space, float cell, float gap) {
            return cell + gap <= 0 ? 1 : std::max(1, static_cast<int>(std::floor((space + gap + 0.001f) / (cell + gap))));
        };
        int fitX = fit(groupSize.x - s.padding.horizontal(), s.cellSize.x, s.spacing.x);
        int fitY = fit(groupSize.y - s.padding.vertical(), s.cellSize.y, s.spacing.y);
        if (s.startAxis == GridAxis::Horizontal) {
            columns = std::min(fitX, n);
            rows = std::min(fitY, (n + columns - 1) / columns);
        } else {
            rows = std::min(fitY, n);
            columns = std::min(fitX, (n + rows - 1) / rows);
        }
    }
    return {columns, rows};
}

}  // namespace

// Unlike Shape, a fixed column count is not capped by the number of children here, so the width
// asked for stays the same as children come and go.
GroupSizes GridGroupSizes(const GridLayoutSettings& s, Vector2 groupSize, int childCount) {
    GroupSizes out;
    const int count = std::max(1, s.constraintCount);
    int minColumns = 1, prefColumns = 1, rows = 1;
    if (s.constraint == GridConstraint::FixedColumnCount) {
        minColumns = prefColumns = count;
    } else if (s.constraint == GridConstraint::FixedRowCount) {
        minColumns = prefColumns = (childCount + count - 1) / count;
    } else {
        // Without a fixed count the preferred width aims at a square: 7 children give ceil(2.65) =
        // 3 columns, while the minimum stays at one.
        prefColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(std::max(childCount, 1)))));
    }
    out.axis[0].min = s.padding.horizontal() + (s.cellSize.x + s.spacing.x) * minColumns - s.spacing.x;
    out.axis[0].preferred = s.padding.horizontal() + (s.cellSize.x + s.spacing.x) * prefColumns - s.spacing.x;
    if (s.constraint == GridConstraint::FixedColumnCount) {
        rows = (childCount + count - 1) / count;
    } else if (s.constraint == GridConstraint::FixedRowCount) {
        rows = count;
    } else {
        // Height follows from how many columns fit the current width, so it is only right once the
        // width has been set.
        int fitX = std::max(1, static_cast<int>(std::floor((groupSize.x - s.padding.horizontal() + s.spacing.x + 0.001f) /
                                                           (s.cellSize.x + s.spacing.x))));
        rows = (childCount + fitX - 1) / fitX;
    }
    float height = s.padding.vertical() + (s.cellSize.y + s.spacing.y) * rows - s.spacing.y;
    out.axis[1].min = out.axis[1].preferred = height;
    return out;
}

std::vector<PlacedChild> LayOutGrid(const GridLayoutSettings& s, Vector2 groupSize, int n) {
    std::vector<PlacedChild> placed(std::max(n, 0));
    const GridShape shape = Shape(s, groupSize, n);
    // An empty shape has zero columns and rows, which must not reach the remainders and divisions
    // below.
    if (n <= 0) return placed;
    const int corner = static_cast<int>(s.startCorner);
    // The corner's lowest bit selects the right side and the next one the bottom, so value 3
    // starts at the lower right.
    const bool fromRight = corner % 2 == 1, fromBottom = corner / 2 == 1;
    const Vector2 required{shape.columns * s.cellSize.x + (shape.columns - 1) * s.spacing.x,
                           shape.rows * s.cellSize.y + (shape.rows - 1) * s.spacing.y};
    // The leftover space around the block is split by the alignment; if the block is larger than
    // the group the leftover is negative and a centred block sticks out on both sides.
    const float startX = s.padding.left + (groupSize.x - s.padding.horizontal() - required.x) *
                                              AlignmentFraction(s.childAlignment, 0);
    const float startY = s.padding.top + (groupSize.y - s.padding.vertical() - required.y) *
                                             AlignmentFraction(s.childAlignment, 1);
    for (int i = 0; i < n; ++i) {
        int column, row;
        if (s.startAxis == GridAxis::Horizontal) {
            column = i % shape.columns, row = i / shape.columns;
        } else {
            row = i % shape.rows, column = i / shape.rows;
        }
        // Mirrors the index within the block, because insets are still measured from the upper
        // left. In 3 columns, child 3 falls in column 0 of row 1, and starting from the right
        // moves it to column 2.
        if (fromRight) column = shape.columns - 1 - column;
        if (fromBottom) row = shape.rows - 1 - row;
        placed[i].inset[0] = startX + column * (s.cellSize.x + s.spacing.x);
        placed[i].inset[1] = startY + row * (s.cellSize.y + s.spacing.y);
        placed[i].size[0] = s.cellSize.x;
        placed[i].size[1] = s.cellSize.y;
    }
    return placed;
}

}  // namespace engine
