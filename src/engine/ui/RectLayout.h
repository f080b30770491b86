#pragma once

#include "engine/Rect.h"
#include "engine/Vector.h"

namespace engine {

// The placement of a UI rectangle inside its parent's rectangle: anchors as fractions of the
// parent, the pivot as a fraction of the rectangle itself, the pivot's offset from the anchors'
// reference point, and the size beyond the span of the anchors.
struct RectLayout {
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left = 0, Right = 1, Top = 2, Bottom = 3 };

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition;
    Vector2 sizeDelta{100, 100};

    Vector2 Size(Vector2 parentSize) const;
    // The rectangle in its own local space: the pivot is the origin.
    Rect LocalRect(Vector2 parentSize) const;
    // Where the pivot sits in the parent's local space.
    Vector2 PivotInParent(const Rect& parentRect) const;

    // Corners' offsets from their anchors; setting one moves that corner only.
    Vector2 OffsetMin() const { return anchoredPosition - Vector2::Scale(sizeDelta, pivot); }
    Vector2 OffsetMax() const { return anchoredPosition + Vector2::Scale(sizeDelta, Vector2::one() - pivot); }
    void OffsetMin(Vector2 value);
    void OffsetMax(Vector2 value);

    void SetSizeWithCurrentAnchors(Axis axis, float size, Vector2 parentSize);
    // Anchors to one parent edge, inset from it, with the given size along that axis.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);
};

enum class CanvasScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1, ConstantPhysicalSize = 2 };
enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

// The factor from canvas units to screen pixels. Matching blends width and height ratios in
// log space, so a match of 0.5 scales a screen twice as wide and half as high by 1.
float CanvasScaleFactor(Vector2 screenSize, Vector2 referenceResolution, CanvasScaleMode mode,
                        ScreenMatchMode matchMode, float matchWidthOrHeight, float constantScaleFactor);

}  // namespace engine
