#pragma once

#include "engine/render/DrawList.h"
#include "engine/ui/CanvasWalker.h"

namespace engine {

class Canvas;

// Turns a sorting canvas into draw commands in target pixels, back to front.
void DrawCanvas(Canvas& canvas, const PixelMapper& toPixel, DrawList& out);

}  // namespace engine
