#include "design/DesignTemplateParts.h"

#include "engine/core/GameObject.h"

namespace DesignTemplateParts {

engine::Text* Caption(engine::Transform* parent, const std::string& name, engine::Vector2 size, engine::Vector2 at,
                      int fontSize, engine::Color color) {
    return TemplateParts::AddText(TemplateParts::ChildAt(parent, name, size, at), "",
                                  {fontSize, color, engine::TextAnchor::MiddleLeft});
}

engine::Button* LabelButton(engine::Transform* parent, const std::string& name, engine::Vector2 size,
                            engine::Vector2 at, engine::Color color, const std::string& labelKey, int fontSize,
                            engine::Color textColor, std::function<void()> onClick) {
    engine::Image* image = Block(parent, name, size, at, color);
    auto* button = image->gameObject()->AddComponent<engine::Button>();
    button->targetGraphic(image);
    if (onClick) button->onClick().AddListener(std::move(onClick));
    engine::Text* text = TemplateParts::StretchedText(image->transform(), "Label", "", {fontSize, textColor});
    TemplateParts::Localise(TemplateParts::LabelOver(text), labelKey);
    return button;
}

engine::Slider* HorizontalSlider(engine::Transform* parent, const std::string& name, engine::Vector2 at,
                                 const SliderLook& look, float minValue, float maxValue, bool wholeNumbers) {
    engine::Image* track = Block(parent, name, look.size, at, look.track);
    auto* slider = track->gameObject()->AddComponent<engine::Slider>();
    slider->targetGraphic(track);
    engine::RectTransform* fillArea = TemplateParts::StretchedChild(track->transform(), "Fill Area");
    engine::Image* fill = Block(fillArea, "Fill", {0, 0}, {0, 0}, look.fill);
    fill->raycastTarget(false);
    engine::RectTransform* handleArea = TemplateParts::StretchedChild(track->transform(), "Handle Slide Area");
    engine::Image* handle = Block(handleArea, "Handle", look.handleSize, {0, 0}, look.handle);
    slider->fillRect(fill->rectTransform());
    slider->handleRect(handle->rectTransform());
    slider->minValue(minValue);
    slider->maxValue(maxValue);
    slider->wholeNumbers(wholeNumbers);
    return slider;
}

}  // namespace DesignTemplateParts
