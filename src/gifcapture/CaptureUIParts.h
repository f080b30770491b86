#pragma once

#include <functional>
#include <string>

#include "engine/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/DButton.h"
#include "ui/DToggle.h"

// Building blocks of the GIF capture templates (preview panel, GIF viewer): placed rectangles,
// captions in the user's language, and D-buttons and D-toggles tinted by state. Sizes and
// positions are canvas units of the 1080 x 1920 reference screen.
namespace CaptureUIParts {

// A child anchored at anchor of its parent (0..1 both ways), centred there, moved by at.
engine::RectTransform* Place(engine::Transform* parent, const std::string& name, engine::Vector2 size,
                             engine::Vector2 anchor, engine::Vector2 at = {0, 0});
// A child stretched over its parent.
engine::RectTransform* Fill(engine::Transform* parent, const std::string& name);
engine::Image* Panel(engine::Transform* parent, const std::string& name, engine::Color color);
engine::Text* Label(engine::Transform* parent, const std::string& name, const std::string& text, int fontSize,
                    engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);
// A button whose caption is the label of key, shown in the user's language.
DButton* Button(engine::RectTransform* rect, const std::string& labelKey, engine::Color color);
// A toggle with a check mark and a caption of a label key.
DToggle* Toggle(engine::RectTransform* rect, const std::string& labelKey, bool on);

}  // namespace CaptureUIParts
