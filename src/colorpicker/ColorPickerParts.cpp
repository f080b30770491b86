#include "colorpicker/ColorPickerParts.h"

#include "engine/ui/Image.h"
#include "ui/DTransformRectStretch.h"
#include "ui/templates/TemplateParts.h"

namespace ColorPickerParts {

using engine::Color;
using engine::RectTransform;
using engine::Vector2;

RectTransform* Place(engine::Transform* parent, const std::string& name, Vector2 size, Vector2 at) {
    RectTransform* rt = TemplateParts::Child(parent, name, size);
    rt->anchorMin({0.5f, 0});
    rt->anchorMax({0.5f, 0});
    rt->pivot({0, 0});
    rt->anchoredPosition(at);
    return rt;
}

engine::Text* AddText(engine::Transform* parent, const std::string& name, const std::string& text, int size, Color color) {
    RectTransform* rt = TemplateParts::Child(parent, name);
    DTransformRectStretch::SetStretch(rt, 6, 6);
    auto* label = rt->gameObject()->AddComponent<engine::Text>();
    label->text(text);
    label->fontSize(size);
    label->color(color);
    label->alignment(engine::TextAnchor::MiddleCenter);
    label->raycastTarget(false);
    return label;
}

DLabel* Caption(engine::Transform* parent, const std::string& key, int size, Color color) {
    engine::Text* text = AddText(parent, "Label", key, size, color);
    auto* label = text->gameObject()->AddComponent<DLabel>();
    label->title = text;
    label->m_EnaleLocale = true;
    label->m_LocaleLabelKey = key;
    return label;
}

engine::Button* AddButton(engine::Transform* parent, const std::string& name, Vector2 size, Vector2 at, const std::string& key,
                          bool localised) {
    RectTransform* rt = Place(parent, name, size, at);
    auto* image = rt->gameObject()->AddComponent<engine::Image>();
    image->color(kButtonColor);
    auto* button = rt->gameObject()->AddComponent<engine::Button>();
    button->targetGraphic(image);
    if (localised) Caption(rt, key, 30, Color::white());
    else AddText(rt, "Label", key, 34, Color::white());
    return button;
}

engine::Slider* AddSlider(engine::Transform* parent, Vector2 size, Vector2 at) {
    RectTransform* rt = Place(parent, "Slider", size, at);
    rt->gameObject()->AddComponent<engine::Image>()->color({0.35f, 0.36f, 0.4f, 1});
    RectTransform* fill = TemplateParts::Child(rt, "Fill");
    DTransformRectStretch::SetStretch(fill);
    auto* fillImage = fill->gameObject()->AddComponent<engine::Image>();
    fillImage->color({0.6f, 0.62f, 0.66f, 1});
    fillImage->raycastTarget(false);
    RectTransform* handle = TemplateParts::Child(rt, "Handle", {26, size.y + 16});
    auto* handleImage = handle->gameObject()->AddComponent<engine::Image>();
    handleImage->color(Color::white());
    auto* slider = rt->gameObject()->AddComponent<engine::Slider>();
    slider->targetGraphic(handleImage);
    slider->fillRect(fill);
    slider->handleRect(handle);
    slider->minValue(0);
    slider->maxValue(1);
    return slider;
}

}  // namespace ColorPickerParts
