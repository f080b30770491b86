#include "design/DesignTemplateParts.h"

#include "engine/core/GameObject.h"
#include "ui/DLabel.h"
#include "ui/DTransformRectStretch.h"
#include "ui/templates/TemplateParts.h"

namespace DesignTemplateParts {

engine::Image* Block(engine::Transform* parent, const std::string& name, engine::Vector2 size, engine::Vector2 at,
                     engine::Color color) {
    engine::RectTransform* rt = TemplateParts::Child(parent, name, size);
    rt->anchoredPosition(at);
    auto* image = rt->gameObject()->AddComponent<engine::Image>();
    image->color(color);
    return image;
}

engine::Text* Caption(engine::Transform* parent, const std::string& name, engine::Vector2 size, engine::Vector2 at,
                      int fontSize, engine::Color color) {
    engine::RectTransform* rt = TemplateParts::Child(parent, name, size);
    rt->anchoredPosition(at);
    auto* text = rt->gameObject()->AddComponent<engine::Text>();
    text->fontSize(fontSize);
    text->color(color);
    text->alignment(engine::TextAnchor::MiddleLeft);
    text->raycastTarget(false);
    return text;
}

engine::Button* LabelButton(engine::Transform* parent, const std::string& name, engine::Vector2 size,
                            engine::Vector2 at, engine::Color color, const std::string& labelKey, int fontSize,
                            engine::Color textColor, std::function<void()> onClick) {
    engine::Image* image = Block(parent, name, size, at, color);
    auto* button = image->gameObject()->AddComponent<engine::Button>();
    button->targetGraphic(image);
    if (onClick) button->onClick().AddListener(std::move(onClick));
    engine::RectTransform* labelRT = TemplateParts::Child(image->transform(), "Label");
    DTransformRectStretch::SetStretch(labelRT);
    auto* text = labelRT->gameObject()->AddComponent<engine::Text>();
    text->fontSize(fontSize);
    text->color(textColor);
    text->alignment(engine::TextAnchor::MiddleCenter);
    text->raycastTarget(false);
    auto* label = labelRT->gameObject()->AddComponent<DLabel>();
    label->title = text;
    label->m_EnaleLocale = true;
    label->m_LocaleLabelKey = labelKey;
    return button;
}

engine::Slider* HorizontalSlider(engine::Transform* parent, const std::string& name, engine::Vector2 at,
                                 const SliderLook& look, float minValue, float maxValue, bool wholeNumbers) {
    engine::Image* track = Block(parent, name, look.size, at, look.track);
    auto* slider = track->gameObject()->AddComponent<engine::Slider>();
    slider->targetGraphic(track);
    engine::RectTransform* fillArea = TemplateParts::Child(track->transform(), "Fill Area");
    DTransformRectStretch::SetStretch(fillArea);
    engine::Image* fill = Block(fillArea, "Fill", {0, 0}, {0, 0}, look.fill);
    fill->raycastTarget(false);
    engine::RectTransform* handleArea = TemplateParts::Child(track->transform(), "Handle Slide Area");
    DTransformRectStretch::SetStretch(handleArea);
    engine::Image* handle = Block(handleArea, "Handle", look.handleSize, {0, 0}, look.handle);
    slider->fillRect(fill->rectTransform());
    slider->handleRect(handle->rectTransform());
    slider->minValue(minValue);
    slider->maxValue(maxValue);
    slider->wholeNumbers(wholeNumbers);
    return slider;
}

}  // namespace DesignTemplateParts
