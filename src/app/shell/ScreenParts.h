#pragma once

#include <string>

#include "engine/Color.h"
#include "engine/text/TextTypes.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/templates/TemplateParts.h"

class DButton;
class DLabel;

// Building blocks of the app's screens and panels. Every object they make is on the UI layer, so
// the screen's canvases and cameras see it.
namespace ScreenParts {

inline constexpr int kUILayer = 5;

// A UI object under parent, centred on the parent's anchors, on the UI layer.
engine::RectTransform* Child(engine::Transform* parent, const std::string& name, engine::Vector2 size = {0, 0});
using TemplateParts::Fill;
using TemplateParts::Pin;
using TemplateParts::Stretch;

struct TextStyle {
    int fontSize = 36;
    engine::Color color = engine::Color::white();
    engine::TextAnchor anchor = engine::TextAnchor::MiddleCenter;
};
engine::Text* AddText(engine::RectTransform* rect, const std::string& text, const TextStyle& style);
// A text with a DLabel over it.
DLabel* AddLabel(engine::RectTransform* rect, const TextStyle& style);

struct ButtonStyle {
    engine::Vector2 size{300, 100};
    engine::Color background{0.22f, 0.52f, 0.93f, 1};
    TextStyle title;
};
// A DButton with a coloured background and a centred title, named name.
DButton* AddButton(engine::Transform* parent, const std::string& name, const ButtonStyle& style);
// A DLabel over the button's title, so that code and the language switch can set it.
DLabel* LabelOnTitle(DButton* button);
// The label shows the label key's text in the user's language, also after a language change.
DLabel* Localise(DLabel* label, const char* labelKey);

}  // namespace ScreenParts
