#pragma once

#include <string>

#include "engine/Color.h"
#include "engine/ui/RectTransform.h"
#include "ui/DButton.h"
#include "ui/DToggle.h"
#include "ui/templates/TemplateParts.h"

// Building blocks of the GIF capture templates (preview panel, GIF viewer): D-buttons and
// D-toggles tinted by state, captioned in the user's language. Sizes and positions are canvas
// units of the 1080 x 1920 reference screen.
namespace CaptureUIParts {

using TemplateParts::Panel;
using TemplateParts::Place;
using TemplateParts::StretchedChild;
using TemplateParts::StretchedText;

// A button whose caption is the label of key, shown in the user's language.
DButton* Button(engine::RectTransform* rect, const std::string& labelKey, engine::Color color);
// A toggle with a check mark and a caption of a label key.
DToggle* Toggle(engine::RectTransform* rect, const std::string& labelKey, bool on);

}  // namespace CaptureUIParts
