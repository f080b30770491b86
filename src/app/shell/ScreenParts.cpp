/*
 * Builds interface objects in small steps: a child rectangle on the UI layer, a text on it, then
 * the label or button component that drives that text. AddButton joins these steps into a finished
 * button. LabelOnTitle works on such a button and Localise on a label, so a translated button is
 * made in the order button, label, key.
 */
#include "app/shell/ScreenParts.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "ui/DButton.h"
#include "ui/DLabel.h"
#include "ui/templates/TemplateParts.h"

namespace ScreenParts {

engine::RectTransform* Child(engine::Transform* parent, const std::string& name, engine::Vector2 size) {
    return TemplateParts::ChildOnLayer(parent, name, size, kUILayer);
}

engine::Text* AddText(engine::RectTransform* rect, const std::string& text, const TextStyle& style) {
    auto* widget = rect->gameObject()->AddComponent<engine::Text>();
    widget->text(text);
    widget->fontSize(style.fontSize);
    widget->color(style.color);
    widget->alignment(style.anchor);
    widget->supportRichText(true);
    // The text takes no pointer hits, so a title lying over a button leaves the tap to the
    // background.
    widget->raycastTarget(false);
    return widget;
}

DLabel* AddLabel(engine::RectTransform* rect, const TextStyle& style) {
    engine::Text* text = AddText(rect, "", style);
    auto* label = rect->gameObject()->AddComponent<DLabel>();
    label->title = text;
    return label;
}

DButton* AddButton(engine::Transform* parent, const std::string& name, const ButtonStyle& style) {
    engine::RectTransform* rect = Child(parent, name, style.size);
    engine::Image* background = Fill(rect, style.background);
    // The engine button and the DButton sit on one object and share this background image.
    rect->gameObject()->AddComponent<engine::Button>()->targetGraphic(background);
    auto* button = rect->gameObject()->AddComponent<DButton>();
    button->background = background;
    button->rectTransform = rect;
    button->backgroundStateColors.NormalColor = style.background;
    button->backgroundStateColors.HighlightedColor = style.background;
    // Pressing darkens the colour to 80 percent and keeps its alpha: the default blue part of 0.93
    // becomes 0.744.
    button->backgroundStateColors.PressedColor = {style.background.r * 0.8f, style.background.g * 0.8f,
                                                  style.background.b * 0.8f, style.background.a};
    // The disabled alpha is 0.5 whatever alpha the style asked for.
    button->backgroundStateColors.DisabledColor = {style.background.r, style.background.g, style.background.b, 0.5f};
    button->titleStateColors.NormalColor = button->titleStateColors.HighlightedColor = style.title.color;
    button->titleStateColors.PressedColor = style.title.color;
    button->titleStateColors.DisabledColor = {style.title.color.r, style.title.color.g, style.title.color.b, 0.5f};
    engine::RectTransform* titleRect = Child(rect, "Title");
    Stretch(titleRect);
    button->title = AddText(titleRect, "", style.title);
    return button;
}

// Needs a button whose title is already set, as AddButton leaves it. Each call adds another
// DLabel, so call it once per button.
DLabel* LabelOnTitle(DButton* button) {
    auto* label = button->title->gameObject()->AddComponent<DLabel>();
    label->title = button->title.Get();
    return label;
}

// Sets only the flag and the key; the text itself is not written here.
DLabel* Localise(DLabel* label, const char* labelKey) {
    label->m_EnaleLocale = true;
    label->m_LocaleLabelKey = labelKey;
    return label;
}

}  // namespace ScreenParts
