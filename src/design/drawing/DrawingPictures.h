#pragma once

#include <vector>

#include "engine/Vector.h"
#include "engine/graphics/Sprite.h"

// The drawing kit's pictures, drawn by code: white shapes (so that a tint gives them their colour)
// on transparency, at 100 pixels per world unit. Each is made once and made again when it was
// destroyed.
namespace DrawingPictures {

engine::Sprite* Disc();
engine::Sprite* Star();
engine::Sprite* Heart();
// Soft stripes that tiling strokes repeat.
engine::Sprite* Bristles();
engine::Sprite* Arrow();
engine::Sprite* Pencil();
engine::Sprite* Brush();
engine::Sprite* Bucket();
engine::Sprite* Hand();
engine::Sprite* Plus();
engine::Sprite* Minus();
// A page part: the polygon (world units about its centre) filled white with a dark outline.
engine::Ref<engine::Sprite> Part(const std::vector<engine::Vector2>& polygon);

}  // namespace DrawingPictures
