/*
 * Connects the chroma-key panel's controls to its owner's callbacks and keeps the strength text
 * and colour swatch current. Start listens to whichever controls are set, and each listener looks
 * up the owner's callback when it fires, so the owner may set or replace callbacks after Start.
 * Listeners hold a Ref and test it, since a control could outlive the panel.
 */
#include "camera/filters/ChromaKeyComponent.h"

#include <cmath>
#include <string>

#include "camera/filters/TintSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace {

// The slider's value as the runtime the panel was made for prints a float: whole numbers plain.
std::string ValueText(float value) {
    // 50.0 prints as "50". The bound keeps the cast well inside the range of long long.
    if (value == std::floor(value) && std::fabs(value) < 1e9f) return std::to_string(static_cast<long long>(value));
    // Six decimals are printed, then trimmed: "12.500000" becomes "12.5". The point stops the
    // trimming, so zeros before it survive, and is dropped if it ends up last.
    std::string text = std::to_string(value);
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

}  // namespace

void ChromaKeyComponent::Start() {
    engine::Ref<ChromaKeyComponent> self(this);
    if (slider_Strength) {
        slider_Strength->onValueChanged().AddListener([self](float) {
            if (self && self->slider_Strength) self->OnSliderStrengthValueChanged(self->slider_Strength.Get());
        });
    }
    if (btn_ChromaOnOff) {
        btn_ChromaOnOff->onClick().AddListener([self] {
            if (self && self->m_OnChromaOnOffClicked) self->m_OnChromaOnOffClicked();
        });
    }
    if (btn_EditBackground) {
        btn_EditBackground->onClick().AddListener([self] {
            if (self && self->m_OnEditBackgroundClicked) self->m_OnEditBackgroundClicked();
        });
    }
    if (m_ColorPicker) {
        // Copied once here because the callback below reports only later changes.
        if (img_CurrentColor) img_CurrentColor->color(m_ColorPicker->CurrentColor());
        m_ColorPicker->AddOnColorChangeCallback([self](engine::Color colour) {
            if (self && self->img_CurrentColor) self->img_CurrentColor->color(colour);
        });
    }
}

void ChromaKeyComponent::OnSliderStrengthValueChanged(engine::Slider* slider) {
    engine::Ref<ChromaKeyComponent> self(this);
    if (m_OnSliderStregthValueChanged) m_OnSliderStregthValueChanged(slider);
    // The owner's callback may have closed the panel.
    if (!self || !slider) return;
    if (txt_StrengthValue) txt_StrengthValue->text(ValueText(slider->value()) + "%");
}

void ChromaKeyComponent::EditBackgroundClicked() {
    if (m_OnEditBackgroundClicked) m_OnEditBackgroundClicked();
}

void ChromaKeyComponent::ChromaOnOffClicked() {
    if (m_OnChromaOnOffClicked) m_OnChromaOnOffClicked();
}
