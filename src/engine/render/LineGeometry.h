#pragma once

#include <vector>

#include "engine/Vector.h"
#include "engine/render/AnimationCurve.h"
#include "engine/render/DrawList.h"
#include "engine/render/Gradient.h"

namespace engine {

// How a line's texture is laid along it: once over the whole length, or repeated once per line
// width of length.
enum class LineTextureMode { Stretch = 0, Tile = 1 };

// A polyline with a width and a colour that vary along its length (0 at the first point, 1 at
// the last), optionally closed, with round caps made of capVertices extra points per end.
struct LineShape {
    std::vector<Vector2> points;
    AnimationCurve width = AnimationCurve::Constant(0, 1, 1);
    float widthMultiplier = 1;
    Gradient color = Gradient::TwoColors(Color::white(), Color::white());
    int capVertices = 0;
    bool loop = false;
    LineTextureMode textureMode = LineTextureMode::Stretch;
};

// Appends the line as triangles; u runs along the length (0..1, or in widths when tiled), v across.
void BuildLineGeometry(const LineShape& line, DrawCommand& command);

}  // namespace engine
