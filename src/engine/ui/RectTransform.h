#pragma once

#include "engine/Rect.h"
#include "engine/Vector.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectLayout.h"

namespace engine {

// The transform of a UI element: a rectangle placed by anchors in its parent's rectangle.
//
// The local position stays the truth the plain transform keeps. The anchored position is the
// local position seen from the anchors' reference point; a move from outside (a tween, a reparent
// that keeps the world pose) shows up in it, and a resize of the parent moves children so that
// their anchored positions hold. Each property write places the children again at once.
//
// Rectangles are cached: one is worked out again only after a change of some rectangle's anchors,
// pivot or size (the screen's size and the canvas scale reach the roots that way) or of the
// hierarchy (a new parent, sibling place, active state, a replaced or destroyed transform).
class RectTransform : public Transform {
public:
    using Axis = RectLayout::Axis;
    using Edge = RectLayout::Edge;

    Vector2 anchorMin() const;
    void anchorMin(Vector2 value);
    Vector2 anchorMax() const;
    void anchorMax(Vector2 value);
    Vector2 pivot() const;
    void pivot(Vector2 value);
    Vector2 anchoredPosition() const;
    void anchoredPosition(Vector2 value);
    Vector2 sizeDelta() const;
    void sizeDelta(Vector2 value);
    Vector2 offsetMin() const;
    void offsetMin(Vector2 value);
    Vector2 offsetMax() const;
    void offsetMax(Vector2 value);

    // In its own space: the pivot is the origin.
    Rect rect() const;
    // Lower-left, upper-left, upper-right, lower-right.
    void GetLocalCorners(Vector3 corners[4]) const;
    void GetWorldCorners(Vector3 corners[4]) const;

    void SetSizeWithCurrentAnchors(Axis axis, float size);
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);
    // Places this rectangle and everything under it for the current parent sizes.
    void ForceUpdateRectTransforms();

    // The whole placement at once, for templates and layout code.
    RectLayout Layout() const;
    void Layout(const RectLayout& layout);

private:
    Rect ParentRect() const;
    // Brings the anchored position up to date with the local position, then the local position
    // with the parent's rectangle.
    void Sync() const;
    void Change(const RectLayout& layout);
    // Changes one part of the placement and applies it as a whole.
    template <class Fn>
    void Edit(Fn edit) {
        RectLayout layout = Layout();
        edit(layout);
        Change(layout);
    }
    void PlaceChildren();

    mutable RectLayout m_Layout;
    mutable Vector2 m_PlacedLocal;
    mutable bool m_Placed = false;
    mutable Rect m_Rect;
    // The versions m_Rect was worked out at; a rectangle never worked out matches none.
    mutable std::uint64_t m_RectSizesVersion = 0;
    mutable std::uint64_t m_RectHierarchyVersion = 0;
    // Grows whenever a rectangle's anchors, pivot or size delta change.
    static inline std::uint64_t s_SizesVersion = 1;
};

}  // namespace engine
