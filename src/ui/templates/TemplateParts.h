#pragma once

#include <string>

#include "engine/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

// Building blocks of the toolkit's templates.
namespace TemplateParts {

// Every screen is laid out on a 1080x1920 portrait screen and scaled to the real one.
inline constexpr engine::Vector2 kScreenReference{1080, 1920};

// Makes object a screen canvas drawn at sortingOrder: scaled from the reference screen, matching
// width and height half each, and hit-tested for touches.
engine::Canvas* MakeScreenCanvas(engine::GameObject* object, int sortingOrder = 0);
// A new root object that is a screen canvas.
engine::RectTransform* ScreenCanvas(const std::string& name, int sortingOrder = 0);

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
