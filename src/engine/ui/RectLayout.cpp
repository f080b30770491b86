/*
 * Turns anchors, pivot and size delta into sizes and positions, and solves the reverse for setters
 * that are given a size, a corner or an inset. Each result is computed from the fields and the
 * parent size passed in, so nothing is cached here. The canvas scale at the end is a separate
 * calculation that uses no layout.
 */
#include "engine/ui/RectLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/Mathf.h"

namespace engine {
namespace {

float& Component(Vector2& v, int i) { return i == 0 ? v.x : v.y; }

}  // namespace

Vector2 RectLayout::Size(Vector2 parentSize) const {
    return Vector2::Scale(anchorMax - anchorMin, parentSize) + sizeDelta;
}

Rect RectLayout::LocalRect(Vector2 parentSize) const {
    Vector2 size = Size(parentSize);
    return Rect(-Vector2::Scale(size, pivot), size);
}

Vector2 RectLayout::PivotInParent(const Rect& parentRect) const {
    Vector2 anchorPoint = anchorMin + Vector2::Scale(anchorMax - anchorMin, pivot);
    return parentRect.position() + Vector2::Scale(parentRect.size(), anchorPoint) + anchoredPosition;
}

// Moves the lower-left corner and keeps the upper-right one. With a pivot of 0.25, raising the
// offset by 8 shrinks the size by 8 and shifts the anchored position by 6, the part of the change
// that lies beyond the pivot.
void RectLayout::OffsetMin(Vector2 value) {
    Vector2 offset = value - OffsetMin();
    sizeDelta -= offset;
    anchoredPosition += Vector2::Scale(offset, Vector2::one() - pivot);
}

void RectLayout::OffsetMax(Vector2 value) {
    Vector2 offset = value - OffsetMax();
    sizeDelta += offset;
    anchoredPosition += Vector2::Scale(offset, pivot);
}

// Takes off the span the anchors already give: for a size of 300 in a parent 400 wide with anchors
// 0.5 apart, the size delta is 100.
void RectLayout::SetSizeWithCurrentAnchors(Axis axis, float size, Vector2 parentSize) {
    int i = static_cast<int>(axis);
    Component(sizeDelta, i) = size - Component(parentSize, i) * (Component(anchorMax, i) - Component(anchorMin, i));
}

void RectLayout::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    bool fromEnd = edge == Edge::Top || edge == Edge::Right;
    float anchor = fromEnd ? 1.0f : 0.0f;
    Component(anchorMin, axis) = anchor;
    Component(anchorMax, axis) = anchor;
    Component(sizeDelta, axis) = size;
    float p = Component(pivot, axis);
    // The pivot's distance from the edge is the inset plus the part of the size between them. From
    // the right edge, inset 10, size 100 and pivot 0.5 give -60; from the left edge they give 60.
    Component(anchoredPosition, axis) = fromEnd ? -inset - size * (1 - p) : inset + size * p;
}

float CanvasScaleFactor(Vector2 screenSize, Vector2 referenceResolution, CanvasScaleMode mode,
                        ScreenMatchMode matchMode, float matchWidthOrHeight, float constantScaleFactor) {
    if (mode != CanvasScaleMode::ScaleWithScreenSize) return constantScaleFactor;
    // The ratios and their logarithms need positive sizes.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screenSize.x <= 0 || screenSize.y <= 0) {
        return constantScaleFactor;
    }
    float wide = screenSize.x / referenceResolution.x, high = screenSize.y / referenceResolution.y;
    switch (matchMode) {
        case ScreenMatchMode::Expand:
            return std::min(wide, high);
        case ScreenMatchMode::Shrink:
            return std::max(wide, high);
        case ScreenMatchMode::MatchWidthOrHeight:
            break;
    }
    // Ratios of 4 and 1 with a match of 0.5 have logarithms 2 and 0, which blend to 1 and so to a
    // factor of 2, not the plain average of 2.5.
    float logWeighted = Mathf::LerpUnclamped(std::log2(wide), std::log2(high), Mathf::Clamp01(matchWidthOrHeight));
    return std::exp2(logWeighted);
}

}  // namespace engine
