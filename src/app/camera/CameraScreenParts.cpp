/*
 * Builds the camera screen's icon buttons, sliders, toggles and captions out of the TemplateParts
 * primitives. Every builder creates its object under the given parent, styles it from
 * CameraScreenStyle and returns the component that a caller positions or wires further.
 * AddIconButton and AddSlider also connect a callback, which may be empty. For a slider, a change
 * goes from the engine slider to the DSlider and then to the caller's callback.
 */
#include "app/camera/CameraScreenParts.h"

#include "app/camera/CameraScreenStyle.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"

namespace S = CameraScreenStyle;

namespace CameraScreenParts {

IconButton AddIconButton(engine::Transform* parent, const std::string& name, engine::Vector2 size,
                         std::function<void()> onClick) {
    IconButton made;
    made.button = TemplateParts::AddButton(parent, name, {size, S::kButton, S::kSmallCaption});
    // The title's anchors span the lowest 45% of the button, 58.5 units of one 130 high, which
    // leaves the upper part to the icon.
    made.button->title->rectTransform()->anchorMin({0, 0});
    made.button->title->rectTransform()->anchorMax({1, 0.45f});
    engine::RectTransform* iconRect = TemplateParts::UIChild(made.button->rectTransform.Get(), "Icon", S::kTopIcon);
    iconRect->anchoredPosition({0, S::kTopIconY});
    made.icon = TemplateParts::Fill(iconRect, S::kIcon);
    // Touches on the icon have to fall through to the button beneath it.
    made.icon->raycastTarget(false);
    made.button->icon = made.icon;
    made.caption = made.button->title.Get();
    // An empty std::function throws when called, so without a callback no action is set.
    if (onClick) made.button->SetOnClickAction([onClick = std::move(onClick)](DButton*) { onClick(); });
    return made;
}

DSlider* AddSlider(engine::Transform* parent, const std::string& name, engine::Vector2 size, float minValue,
                   float maxValue, std::function<void(engine::Slider*)> onChange) {
    engine::RectTransform* track = TemplateParts::UIChild(parent, name, size);
    const TemplateParts::SliderLook look{size, S::kSliderHandleSize, S::kSliderTrack, S::kSliderFill, S::kSliderHandle,
                                         false};
    engine::Slider* slider = TemplateParts::MakeSlider(track, look, minValue, maxValue, true);
    auto* dSlider = track->gameObject()->AddComponent<DSlider>();
    dSlider->m_Slider = slider;
    engine::Ref<DSlider> self(dSlider);
    engine::Ref<engine::Slider> control(slider);
    // The new value passed in is ignored, as both receivers take the slider itself. The DSlider is
    // updated first, so onChange runs after it has handled the change. Nothing happens if either
    // reference has become null.
    slider->onValueChanged().AddListener([self, control, onChange = std::move(onChange)](float) {
        if (!self || !control) return;
        self->OnValueChange(control.Get());
        if (onChange) onChange(control.Get());
    });
    return dSlider;
}

// Takes no callback, unlike the button and slider builders: a caller that needs changes gets them
// through the returned DToggle or the Toggle on the same object. The toggle starts on.
DToggle* AddToggle(engine::Transform* parent, const std::string& name, engine::Vector2 size, const char* labelKeyOn,
                   const char* labelKeyOff) {
    engine::RectTransform* rect = TemplateParts::UIChild(parent, name, size);
    engine::Image* background = TemplateParts::Fill(rect, S::kButton);
    auto* toggle = rect->gameObject()->AddComponent<engine::Toggle>();
    toggle->targetGraphic(background);
    toggle->isOn(true);
    engine::RectTransform* labelRect = TemplateParts::UIChild(rect, "Label");
    TemplateParts::Stretch(labelRect);
    auto* dToggle = rect->gameObject()->AddComponent<DToggle>();
    dToggle->m_LabelTitle = TemplateParts::AddLabel(labelRect, S::kSmallCaption);
    dToggle->m_EnaleLocale = true;
    dToggle->m_LocaleLabelKey_On = labelKeyOn;
    dToggle->m_LocaleLabelKey_Off = labelKeyOff;
    return dToggle;
}

engine::Text* AddCaption(engine::Transform* parent, const std::string& name, engine::Vector2 size,
                         const TemplateParts::TextStyle& style, const std::string& text) {
    return TemplateParts::AddText(TemplateParts::UIChild(parent, name, size), text, style);
}

}  // namespace CameraScreenParts
