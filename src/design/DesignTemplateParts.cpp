/*
 * Builds the captions, labelled buttons and sliders that the design templates share, by combining
 * the general template helpers with fixed choices for alignment, labels and size.
 */
#include "design/DesignTemplateParts.h"

#include "engine/core/GameObject.h"

namespace DesignTemplateParts {

// The text starts empty and left-aligned; the caller fills it in and changes the alignment where
// needed.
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
    // An empty function adds no listener, so a caller can pass {} and attach the action later.
    if (onClick) button->onClick().AddListener(std::move(onClick));
    // The label stretches over the whole block and so follows the button's size; its wording comes
    // from labelKey, not from the empty string given here.
    engine::Text* text = TemplateParts::StretchedText(image->transform(), "Label", "", {fontSize, textColor});
    TemplateParts::Localise(TemplateParts::LabelOver(text), labelKey);
    return button;
}

// The slider's size is taken from the look, so it has no size parameter of its own.
engine::Slider* HorizontalSlider(engine::Transform* parent, const std::string& name, engine::Vector2 at,
                                 const SliderLook& look, float minValue, float maxValue, bool wholeNumbers) {
    return TemplateParts::MakeSlider(TemplateParts::ChildAt(parent, name, look.size, at), look, minValue, maxValue,
                                     wholeNumbers);
}

}  // namespace DesignTemplateParts
