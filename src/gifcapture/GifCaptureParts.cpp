/*
 * Assembles the capture screens' controls from plain UI objects: every control is a background
 * image with child objects on top, plus the engine component and, where there is one, the
 * project's wrapper component on the same object. AddSlider builds on AddSliderControl and adds
 * the wrapper and a value label. Decorative images that lie over a control have raycasts turned
 * off, so touches reach the control beneath. The returned pointers refer to components of objects
 * placed under the given parent.
 */
#include "gifcapture/GifCaptureParts.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "ui/templates/TemplateParts.h"

namespace GifCaptureParts {

DButton* AddButton(engine::Transform* parent, const std::string& name, engine::Vector2 size, engine::Color background,
                   const TextStyle& title) {
    return TemplateParts::AddButton(parent, name, {size, background, title, 0.4f});
}

engine::Slider* AddSliderControl(engine::Transform* parent, const std::string& name, const SliderStyle& style, float min,
                                 float max, bool wholeNumbers, float value) {
    // The track is the slider's own object, while fill and handle each sit in a stretched child
    // area. The slider can then move those two rects while the areas keep the track's size.
    engine::RectTransform* rect = UIChild(parent, name, style.size);
    Fill(rect, style.track);
    engine::RectTransform* fillArea = UIChild(rect, "Fill Area");
    Stretch(fillArea);
    engine::RectTransform* fill = UIChild(fillArea, "Fill");
    Stretch(fill);
    Fill(fill, style.fill)->raycastTarget(false);
    engine::RectTransform* handleArea = UIChild(rect, "Handle Slide Area");
    Stretch(handleArea);
    engine::RectTransform* handle = UIChild(handleArea, "Handle", {style.handleSize, style.handleSize});
    engine::Image* handleImage = Fill(handle, style.handle);
    auto* slider = rect->gameObject()->AddComponent<engine::Slider>();
    slider->fillRect(fill);
    slider->handleRect(handle);
    slider->targetGraphic(handleImage);
    slider->minValue(min);
    slider->maxValue(max);
    slider->wholeNumbers(wholeNumbers);
    // The value goes in last, once the range and whole-number mode are in place, and without
    // notifying, so building a slider doesn't look like a change by the user.
    slider->SetValueWithoutNotify(value);
    return slider;
}

DSlider* AddSlider(engine::Transform* parent, const std::string& name, const SliderStyle& style, float min, float max,
                   bool wholeNumbers, float value) {
    engine::Slider* slider = AddSliderControl(parent, name, style, min, max, wholeNumbers, value);
    auto* rect = static_cast<engine::RectTransform*>(slider->transform());
    auto* dSlider = rect->gameObject()->AddComponent<DSlider>();
    dSlider->m_Slider = slider;
    dSlider->m_OnValueChangeAudioId = "";
    // Tall enough for its text whatever the track's height.
    engine::RectTransform* valueRect = UIChild(rect, "Value", {120, static_cast<float>(style.value.fontSize) * 2});
    // Anchored to the middle of the track's right edge and shifted 130 outwards, so the text stays
    // beside the track at any slider width.
    Pin(valueRect, {1, 0.5f}, {130, 0});
    dSlider->m_LabelValue = TemplateParts::AddLabel(valueRect, style.value);
    return dSlider;
}

DSlideButton* AddSelector(engine::Transform* parent, const std::string& name, const SelectorStyle& style,
                          const std::vector<std::string>& captions, const std::function<void(int)>& onSegment) {
    const int count = static_cast<int>(captions.size());
    // The row is one step wide per caption, so half a gap remains at either end: three captions at
    // step 250 give 750.
    engine::RectTransform* row = UIChild(parent, name, {style.step * static_cast<float>(count), style.segment.y});
    auto* selector = row->gameObject()->AddComponent<DSlideButton>();
    // Centres the segments on the row. For four captions at step 160 the first is at -160 * 3 / 2
    // = -240, and the rest follow at -80, 80 and 240. With no captions the loop is skipped.
    const float first = -style.step * static_cast<float>(count - 1) / 2;
    for (int i = 0; i < count; ++i) {
        engine::RectTransform* segment = UIChild(row, "Segment" + std::to_string(i), style.segment);
        segment->anchoredPosition({first + style.step * static_cast<float>(i), 0});
        engine::Image* image = Fill(segment, style.background);
        auto* button = segment->gameObject()->AddComponent<engine::Button>();
        button->targetGraphic(image);
        selector->buttons.emplace_back(button);
        // Buttons and offsets are filled in step, so entry i of both belongs to segment i. An
        // offset of 40 below the centre of a 64-high segment puts an 8-high marker 4 units under
        // its edge.
        selector->positionOffsets.push_back({0, -style.markerBelow, 0});
        // The callback and index are captured by value because the listener outlives both this
        // call and the loop variable.
        if (onSegment) selector->AddButtonOnClick(i, [onSegment, i] { onSegment(i); });
        const std::string& caption = captions[static_cast<std::size_t>(i)];
        // True only when the prefix stands at the very start: "LABEL_47" is a key, "PNG" is plain
        // text. Plain captions get a null key and are set directly afterwards.
        const bool isKey = caption.rfind("LABEL_", 0) == 0;
        DLabel* label = UILabel(segment, "Text", style.segment, style.text, isKey ? caption.c_str() : nullptr);
        if (!isKey) label->SetText(caption);
    }
    engine::RectTransform* marker = UIChild(row, "Selected", style.markerSize);
    selector->selected = Fill(marker, style.marker);
    selector->selected->raycastTarget(false);
    selector->animationTime = style.time;
    selector->triggerEventOnStart = false;
    selector->m_OnButtonClickAudioId = "";
    return selector;
}

DToggle* AddToggle(engine::Transform* parent, const std::string& name, engine::Vector2 size, engine::Color off,
                   engine::Color on) {
    engine::RectTransform* rect = UIChild(parent, name, size);
    engine::Image* image = Fill(rect, off);
    auto* toggle = rect->gameObject()->AddComponent<engine::Toggle>();
    toggle->targetGraphic(image);
    auto* dToggle = rect->gameObject()->AddComponent<DToggle>();
    dToggle->m_Toggle(toggle);
    dToggle->m_UseOnOffStateColor = true;
    dToggle->m_IconOnOffStateColors.OnColor = on;
    dToggle->m_IconOnOffStateColors.OffColor = off;
    // The knob shows while on; the box itself always shows, in the colour of the state.
    engine::RectTransform* knob = UIChild(rect, "Knob", {size.y * 0.6f, size.y * 0.6f});
    knob->anchoredPosition({size.x / 4, 0});
    engine::Image* knobImage = Fill(knob, engine::Color::white());
    knobImage->raycastTarget(false);
    dToggle->m_OnStateIcon = knobImage;
    dToggle->onSwitchAudioId = "";
    return dToggle;
}

}  // namespace GifCaptureParts
