#pragma once

#include <string>

#include "engine/Color.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

// Building blocks of the toolkit's templates.
namespace TemplateParts {

// A new UI object under parent, centred on the parent's anchors whatever the parent's pivot.
engine::RectTransform* Child(engine::Transform* parent, const std::string& name, engine::Vector2 size = {0, 0});
// The same on a layer of its own (the screens put every UI object on their UI layer).
engine::RectTransform* ChildOnLayer(engine::Transform* parent, const std::string& name, engine::Vector2 size, int layer);
// Anchors at both corners of the parent, no offsets.
void Stretch(engine::RectTransform* rect);
// Anchors and pivot at one point of the parent (0..1 each), placed by offset from it.
void Pin(engine::RectTransform* rect, engine::Vector2 anchor, engine::Vector2 offset);
// An image of one colour over the whole rectangle.
engine::Image* Fill(engine::RectTransform* rect, engine::Color color);

}  // namespace TemplateParts
