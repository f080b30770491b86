/*
 * Assembles the picker's buttons, captions and sliders from TemplateParts helpers. AddButton and
 * AddSlider get their position from Place and add their control to the object it returns. Captions
 * are made by AddText, with Caption laying a localised label over the result.
 */
#include "colorpicker/ColorPickerParts.h"

#include "engine/ui/Image.h"
#include "ui/templates/TemplateParts.h"

namespace ColorPickerParts {

using engine::Color;
using engine::RectTransform;
using engine::Vector2;

RectTransform* Place(engine::Transform* parent, const std::string& name, Vector2 size, Vector2 at) {
    RectTransform* rt = TemplateParts::Child(parent, name, size);
    // Both anchors are the parent's bottom centre and the pivot is the child's own lower-left
    // corner, so a child 200 wide needs x = -100 to stand in the middle.
    rt->anchorMin({0.5f, 0});
    rt->anchorMax({0.5f, 0});
    rt->pivot({0, 0});
    rt->anchoredPosition(at);
    return rt;
}

engine::Text* AddText(engine::Transform* parent, const std::string& name, const std::string& text, int size, Color color) {
    return TemplateParts::StretchedText(parent, name, text, {size, color}, 6);
}

DLabel* Caption(engine::Transform* parent, const std::string& key, int size, Color color) {
    // The key is the text's first content and also what Localise is given to look up.
    return TemplateParts::Localise(TemplateParts::LabelOver(AddText(parent, "Label", key, size, color)), key);
}

engine::Button* AddButton(engine::Transform* parent, const std::string& name, Vector2 size, Vector2 at, const std::string& key,
                          bool localised) {
    RectTransform* rt = Place(parent, name, size, at);
    engine::Image* image = TemplateParts::Fill(rt, kButtonColor);
    auto* button = rt->gameObject()->AddComponent<engine::Button>();
    button->targetGraphic(image);
    if (localised) Caption(rt, key, 30, Color::white());
    else AddText(rt, "Label", key, 34, Color::white());
    return button;
}

engine::Slider* AddSlider(engine::Transform* parent, Vector2 size, Vector2 at) {
    RectTransform* rt = Place(parent, "Slider", size, at);
    TemplateParts::Fill(rt, {0.35f, 0.36f, 0.4f, 1});
    RectTransform* fill = TemplateParts::StretchedChild(rt, "Fill");
    // The fill takes no touches, so a press on it goes to the bar behind it.
    TemplateParts::Fill(fill, {0.6f, 0.62f, 0.66f, 1})->raycastTarget(false);
    // The handle stands 16 units taller than the bar: a bar 24 high gets a handle of 26 x 40.
    RectTransform* handle = TemplateParts::Child(rt, "Handle", {26, size.y + 16});
    engine::Image* handleImage = TemplateParts::Fill(handle, Color::white());
    auto* slider = rt->gameObject()->AddComponent<engine::Slider>();
    // The handle's image, not the bar's, is the graphic that shows the slider's state.
    slider->targetGraphic(handleImage);
    slider->fillRect(fill);
    slider->handleRect(handle);
    slider->minValue(0);
    slider->maxValue(1);
    return slider;
}

}  // namespace ColorPickerParts
