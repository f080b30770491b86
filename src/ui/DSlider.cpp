/*
 * Writes the slider's value to a label and keeps a follower object at the handle. Code sets values
 * through SetValue, changes of the slider arrive through the listener that Start attaches, and
 * both build their text with ValueText.
 */
#include "ui/DSlider.h"

#include <charconv>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "foundation/Common.h"
#include "ui/AudioPlayer.h"

std::string DSlider::ValueText(float value) const {
    return Common::NumToFloatString(value, "F" + std::to_string(m_FloatNum > 0 ? m_FloatNum : 0));
}

void DSlider::SetValue(float val) {
    const std::string text = ValueText(val);
    float rounded = val;
    // Rounds by reading the text back, so slider and label agree: with two decimals, 0.456 gives
    // "0.46" and then 0.46. If the text does not parse, the value stays unrounded.
    std::from_chars(text.data(), text.data() + text.size(), rounded);
    if (m_Slider) m_Slider->value(rounded);
    // Written here too, since before Start no listener does it.
    if (m_LabelValue) m_LabelValue->SetText(m_ValuePrefix + text + m_ValueSuffix);
}

void DSlider::OnValueChange(engine::Slider* slider) {
    PlaceFollower();
    if (m_LabelValue && slider) m_LabelValue->SetText(m_ValuePrefix + ValueText(slider->value()) + m_ValueSuffix);
    AudioPlayer::Play(m_OnValueChangeAudioId);
}

void DSlider::SetFollowerObject(engine::GameObject* follower, engine::Vector3 localPosition) {
    _followerGO = follower;
    _followerLocalPosition = localPosition;
    PlaceFollower();
}

void DSlider::PlaceFollower() {
    // The follower does not stay the handle's child, so each change has to place it anew.
    if (!_followerGO || !m_Slider || !m_Slider->handleRect()) return;
    // Placed as the handle's child, then handed back to our parent where it stands on screen.
    engine::Transform* follower = _followerGO->transform();
    follower->SetParent(m_Slider->handleRect(), true);
    follower->localPosition(_followerLocalPosition);
    follower->SetParent(transform()->parent(), true);
}

void DSlider::Start() {
    if (!m_Slider) m_Slider = GetComponent<engine::Slider>();
    if (!m_Slider) {
        Destroy(this);
        return;
    }
    engine::Ref<DSlider> self(this);
    m_Slider->onValueChanged().AddListener([self](float) {
        if (self) self->OnValueChange(self->m_Slider.Get());
    });
}
