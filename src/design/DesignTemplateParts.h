#pragma once

#include <functional>
#include <string>

#include "engine/Color.h"
#include "engine/Vector.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "ui/templates/TemplateParts.h"

// Building blocks shared by the design editor's templates; each template passes the values of its
// own style table.
namespace DesignTemplateParts {

using TemplateParts::Block;

// A left-aligned caption that takes no touches.
engine::Text* Caption(engine::Transform* parent, const std::string& name, engine::Vector2 size, engine::Vector2 at,
                      int fontSize, engine::Color color);

// A button whose caption is a label key, shown in the user's language and relabelled with it.
engine::Button* LabelButton(engine::Transform* parent, const std::string& name, engine::Vector2 size,
                            engine::Vector2 at, engine::Color color, const std::string& labelKey, int fontSize,
                            engine::Color textColor, std::function<void()> onClick);

using TemplateParts::SliderLook;

// A left-to-right slider with a fill and a handle.
engine::Slider* HorizontalSlider(engine::Transform* parent, const std::string& name, engine::Vector2 at,
                                 const SliderLook& look, float minValue, float maxValue, bool wholeNumbers);

}  // namespace DesignTemplateParts
