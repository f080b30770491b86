#pragma once

#include <functional>
#include <vector>

#include "engine/Rect.h"
#include "engine/Vector.h"

namespace engine {

class Canvas;
class Graphic;

// World space to the pixels of what a canvas is drawn into.
using PixelMapper = std::function<Vector2(Vector3 world)>;

// One graphic of a canvas as drawing and hit tests see it.
struct CanvasItem {
    Graphic* graphic = nullptr;
    float groupAlpha = 1;
    bool clipped = false;
    Rect clip;                 // target pixels, from the masks above it
    bool blocksRaycasts = true;  // no canvas group above it turned pointers off
    bool drawn = true;          // false for the hidden graphic of a mask
};

// The graphics of a sorting canvas (a root, or a nested canvas that sorts on its own) in drawing
// order, back to front, in place of what items held. Inactive objects, disabled graphics and
// nested sorting canvases are left out.
void WalkCanvas(Canvas& canvas, const PixelMapper& toPixel, std::vector<CanvasItem>& items);

// The pixel bounds of a rectangle's corners.
Rect PixelBounds(const class RectTransform& rect, const PixelMapper& toPixel);

}  // namespace engine
