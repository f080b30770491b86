#pragma once

#include "engine/ui/LayoutMath.h"

namespace engine {

class RectTransform;

// Lays out a tree of UI rectangles, widths before heights: for each axis, first the sizes from
// the leaves up (content-size fitters take them), then the placement of children from the top down.
class LayoutRebuilder {
public:
    static void ForceRebuildLayoutImmediate(RectTransform* root);
    // What an object asks a layout group for, along both axes.
    static GroupSizes SizesOf(const RectTransform* rect);
};

}  // namespace engine
