#pragma once

#include <string>

#include "engine/Color.h"
#include "engine/Vector.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "ui/DLabel.h"

// Building blocks of the colour picker's templates and of the colour-pick screen.
namespace ColorPickerParts {

inline const engine::Color kButtonColor{0.25f, 0.55f, 0.95f, 1};

// A child placed by its lower-left corner at `at` from the bottom centre of its parent.
engine::RectTransform* Place(engine::Transform* parent, const std::string& name, engine::Vector2 size, engine::Vector2 at);
// A centred text filling its parent with the picker's small margin, that takes no touches.
engine::Text* AddText(engine::Transform* parent, const std::string& name, const std::string& text, int size,
                      engine::Color color);
// A caption looked up in the user's language.
DLabel* Caption(engine::Transform* parent, const std::string& key, int size, engine::Color color);
// A coloured button with a caption: the label key's text, or the text itself when not localised.
engine::Button* AddButton(engine::Transform* parent, const std::string& name, engine::Vector2 size, engine::Vector2 at,
                          const std::string& key, bool localised = true);
// A slider over 0..1 with a fill and a handle.
engine::Slider* AddSlider(engine::Transform* parent, engine::Vector2 size, engine::Vector2 at);

}  // namespace ColorPickerParts
