#pragma once

#include <string>
#include <vector>

#include "engine/graphics/Sprite.h"

// The shapes the toolbar offers, drawn here as white masks (so that an image's colour tints them)
// rather than shipped as pictures: each is a test of whether a pixel centre lies inside the shape,
// with the edge smoothed over a pixel. Made once and shared by every toolbar of the process.
namespace DesignShapeSprites {

struct Shape {
    std::string name;
    engine::Sprite* sprite = nullptr;
};

inline constexpr int kSide = 256;

// Circle, square, triangle, star, heart and arrow, in that order.
const std::vector<Shape>& All();

}  // namespace DesignShapeSprites
