#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/ui/Slider.h"
#include "ui/DLabel.h"

// A slider's value as text (prefix, fixed decimals, suffix), values set by code rounded to those
// decimals, a follower kept at the handle and a cue on every change.
class DSlider : public engine::Behaviour {
public:
    engine::Ref<engine::Slider> m_Slider;
    engine::Ref<DLabel> m_LabelTitle;
    engine::Ref<DLabel> m_LabelValue;
    std::string m_ValuePrefix;
    std::string m_ValueSuffix;
    int m_FloatNum = 0;
    std::string m_OnValueChangeAudioId = "di";
    engine::Ref<engine::GameObject> _followerGO;
    engine::Vector3 _followerLocalPosition;

    float GetValue() const { return m_Slider ? m_Slider->value() : 0; }
    void SetValue(float val);
    void OnValueChange(engine::Slider* slider);
    void SetFollowerObject(engine::GameObject* follower, engine::Vector3 localPosition);

protected:
    void Start() override;

private:
    std::string ValueText(float value) const;
    void PlaceFollower();
};
