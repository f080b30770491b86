#pragma once

#include <string>

#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

// Building blocks of the toolkit's templates.
namespace TemplateParts {

// A new UI object under parent, centred on the parent's anchors whatever the parent's pivot.
engine::RectTransform* Child(engine::Transform* parent, const std::string& name, engine::Vector2 size = {0, 0});

}  // namespace TemplateParts
