#include "gifcapture/CaptureUIParts.h"

#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "ui/DLabel.h"
#include "ui/DTransformRectStretch.h"
#include "ui/templates/TemplateParts.h"

namespace CaptureUIParts {
namespace {

constexpr int kCaptionSize = 30;
const engine::Color kCheckColor{0.22f, 0.52f, 0.93f, 1};
const engine::Color kToggleBack{0.2f, 0.21f, 0.24f, 0.9f};

engine::Text* Caption(engine::Transform* parent, const std::string& key) {
    engine::Text* text = Label(parent, "Title", key, kCaptionSize);
    auto* label = text->gameObject()->AddComponent<DLabel>();
    label->title = text;
    label->m_EnaleLocale = true;
    label->m_LocaleLabelKey = key;
    return text;
}

}  // namespace

engine::RectTransform* Place(engine::Transform* parent, const std::string& name, engine::Vector2 size,
                             engine::Vector2 anchor, engine::Vector2 at) {
    engine::RectTransform* rt = TemplateParts::Child(parent, name, size);
    rt->anchorMin(anchor);
    rt->anchorMax(anchor);
    rt->pivot({0.5f, 0.5f});
    rt->anchoredPosition(at);
    return rt;
}

engine::RectTransform* Fill(engine::Transform* parent, const std::string& name) {
    engine::RectTransform* rt = TemplateParts::Child(parent, name);
    DTransformRectStretch::SetStretch(rt);
    return rt;
}

engine::Image* Panel(engine::Transform* parent, const std::string& name, engine::Color color) {
    auto* image = Fill(parent, name)->gameObject()->AddComponent<engine::Image>();
    image->color(color);
    return image;
}

engine::Text* Label(engine::Transform* parent, const std::string& name, const std::string& text, int fontSize,
                    engine::TextAnchor alignment) {
    engine::RectTransform* rt = Fill(parent, name);
    auto* label = rt->gameObject()->AddComponent<engine::Text>();
    label->text(text);
    label->fontSize(fontSize);
    label->color(engine::Color::white());
    label->alignment(alignment);
    label->raycastTarget(false);
    return label;
}

DButton* Button(engine::RectTransform* rect, const std::string& labelKey, engine::Color color) {
    auto* image = rect->gameObject()->AddComponent<engine::Image>();
    image->color(color);
    rect->gameObject()->AddComponent<engine::Button>()->targetGraphic(image);
    auto* button = rect->gameObject()->AddComponent<DButton>();
    button->background = image;
    button->rectTransform = rect;
    button->backgroundStateColors.NormalColor = color;
    button->backgroundStateColors.HighlightedColor = color;
    button->backgroundStateColors.PressedColor = {color.r * 0.8f, color.g * 0.8f, color.b * 0.8f, color.a};
    button->backgroundStateColors.DisabledColor = {0.45f, 0.47f, 0.5f, color.a};
    button->title = Caption(rect, labelKey);
    const engine::Color caption = engine::Color::white();
    button->titleStateColors.NormalColor = button->titleStateColors.HighlightedColor = caption;
    button->titleStateColors.PressedColor = caption;
    button->titleStateColors.DisabledColor = {1, 1, 1, 0.5f};
    return button;
}

DToggle* Toggle(engine::RectTransform* rect, const std::string& labelKey, bool on) {
    auto* back = rect->gameObject()->AddComponent<engine::Image>();
    back->color(kToggleBack);
    auto* toggle = rect->gameObject()->AddComponent<engine::Toggle>();
    toggle->targetGraphic(back);
    engine::RectTransform* mark = Place(rect, "Checkmark", {36, 36}, {0, 0.5f}, {32, 0});
    auto* check = mark->gameObject()->AddComponent<engine::Image>();
    check->color(kCheckColor);
    check->raycastTarget(false);
    toggle->graphic(check);
    engine::RectTransform* caption = Fill(rect, "Caption");
    caption->offsetMin({60, 0});
    Caption(caption, labelKey)->alignment(engine::TextAnchor::MiddleLeft);
    toggle->SetIsOnWithoutNotify(on);
    auto* wrapper = rect->gameObject()->AddComponent<DToggle>();
    wrapper->m_Toggle(toggle);
    return wrapper;
}

}  // namespace CaptureUIParts
