/*
 * Declares the groups that arrange child rectangles in a row, a column or a grid. The base class
 * picks the children and holds padding and alignment; each concrete group adds its own settings
 * and answers two calls, Sizes for what it needs and SetLayout to place the children. The property
 * setters only store their value, so a change shows after the next layout pass.
 */
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/LayoutMath.h"

namespace engine {

class RectTransform;

// Places the active children of its object (those not ignoring layout) inside its rectangle.
// Canvases lay out every group before drawing and hit tests; LayoutRebuilder does it on demand.
class LayoutGroup : public Behaviour {
public:
    RectOffset padding() const { return m_Padding; }
    void padding(RectOffset padding) { m_Padding = padding; }
    TextAnchor childAlignment() const { return m_ChildAlignment; }
    void childAlignment(TextAnchor anchor) { m_ChildAlignment = anchor; }

    // In sibling order, which is also the order of placement. The pointers are borrowed from the
    // hierarchy, so don't keep them past changes to it.
    std::vector<RectTransform*> rectChildren() const;
    // What the group needs for its children as they are.
    virtual GroupSizes Sizes() const = 0;
    // Reads the group's own rectangle and overwrites its children's. A nested group therefore has
    // to run after the parent group that sizes it.
    virtual void SetLayout() = 0;

protected:
    RectOffset m_Padding;
    TextAnchor m_ChildAlignment = TextAnchor::UpperLeft;
};

// Row and column share this code; only the direction given to the constructor differs. Control
// decides whether the group sets a child's size on an axis, and force expand gives each child a
// claim on the spare space there.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing() const { return m_Spacing; }
    void spacing(float spacing) { m_Spacing = spacing; }
    bool childControlWidth() const { return m_Control[0]; }
    void childControlWidth(bool v) { m_Control[0] = v; }
    bool childControlHeight() const { return m_Control[1]; }
    void childControlHeight(bool v) { m_Control[1] = v; }
    bool childForceExpandWidth() const { return m_Expand[0]; }
    void childForceExpandWidth(bool v) { m_Expand[0] = v; }
    bool childForceExpandHeight() const { return m_Expand[1]; }
    void childForceExpandHeight(bool v) { m_Expand[1] = v; }

    GroupSizes Sizes() const override;
    void SetLayout() override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : m_Vertical(vertical) {}

private:
    LinearLayoutSettings Settings() const;
    bool m_Vertical;
    float m_Spacing = 0;
    // Index 0 is the horizontal axis and 1 the vertical, as in the layout arithmetic, whichever
    // way the group runs.
    bool m_Control[2] = {true, true};
    bool m_Expand[2] = {true, true};
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

class GridLayoutGroup : public LayoutGroup {
public:
    using Corner = GridCorner;
    using Axis = GridAxis;
    using Constraint = GridConstraint;

    Vector2 cellSize() const { return m_Settings.cellSize; }
    void cellSize(Vector2 size) { m_Settings.cellSize = size; }
    Vector2 spacing() const { return m_Settings.spacing; }
    void spacing(Vector2 spacing) { m_Settings.spacing = spacing; }
    Corner startCorner() const { return m_Settings.startCorner; }
    void startCorner(Corner corner) { m_Settings.startCorner = corner; }
    Axis startAxis() const { return m_Settings.startAxis; }
    void startAxis(Axis axis) { m_Settings.startAxis = axis; }
    Constraint constraint() const { return m_Settings.constraint; }
    void constraint(Constraint constraint) { m_Settings.constraint = constraint; }
    int constraintCount() const { return m_Settings.constraintCount; }
    // Kept at 1 or more, since the grid arithmetic divides by it.
    void constraintCount(int count) { m_Settings.constraintCount = count < 1 ? 1 : count; }

    GroupSizes Sizes() const override;
    void SetLayout() override;

private:
    GridLayoutSettings Settings() const;
    // Its padding and childAlignment go unused; Settings fills them from the base class.
    GridLayoutSettings m_Settings;
};

}  // namespace engine
