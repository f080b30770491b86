#pragma once

#include "engine/render/DrawBuffer.h"
#include "engine/ui/CanvasWalker.h"

namespace engine {

class Canvas;

// Turns a sorting canvas into draw commands in target pixels, back to front, appended to out.
void DrawCanvas(Canvas& canvas, const PixelMapper& toPixel, DrawBuffer& out);

}  // namespace engine
