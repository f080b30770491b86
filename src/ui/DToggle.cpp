/*
 * Keeps a toggle's label, colours and icons in step with its on state. A change runs
 * _OnValueChanged, which refreshes the display, tells the listeners and plays the sound, in that
 * order, so listeners find the new look in place. Awake and OnEnable refresh only, without event
 * or sound.
 */
#include "ui/DToggle.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "foundation/Locale.h"
#include "ui/AudioPlayer.h"

void DToggle::SetToggleComponent() {
    // This return keeps later calls, such as the one in each IsOn, from attaching the listener
    // again.
    if (m_ToggleElement) return;
    m_ToggleElement = GetComponent<engine::Toggle>();
    if (!m_ToggleElement) return;
    engine::Ref<DToggle> self(this);
    m_ToggleElement->onValueChanged().AddListener([self](bool) {
        if (self) self->_OnValueChanged();
    });
}

bool DToggle::IsOn() {
    SetToggleComponent();
    return m_ToggleElement && m_ToggleElement->isOn();
}

void DToggle::SetToggle(bool isOn) {
    // Asking for the state it already has changes nothing and stays silent; IsOn also finds the
    // element that SwitchToggle needs.
    if (isOn != IsOn()) SwitchToggle();
}

void DToggle::SwitchToggle() {
    if (m_ToggleElement) m_ToggleElement->isOn(!IsOn());
    _OnValueChanged();
}

void DToggle::SetInteractable(bool enable) {
    if (m_ToggleElement) m_ToggleElement->interactable(enable);
}

void DToggle::PlayOnSwitchSound() { AudioPlayer::Play(onSwitchAudioId); }

void DToggle::_OnValueChanged() {
    _UpdateUI();
    _onValueChangedAction.Invoke(this);
    PlayOnSwitchSound();
}

void DToggle::SetLocaleText() {
    if (!m_EnaleLocale) return;
    const std::string& key = IsOn() ? m_LocaleLabelKey_On : m_LocaleLabelKey_Off;
    if (key.empty()) return;
    const std::string text = Locale::t(key);
    // An empty translation keeps the text already shown.
    if (text.empty()) return;
    if (m_LabelTitle) m_LabelTitle->SetText(text);
    else if (auto* own = GetComponent<engine::Text>()) own->text(text);
}

void DToggle::SetAllLocaleText() {
    for (DToggle* toggle : FindObjectsOfType<DToggle>()) toggle->SetLocaleText();
}

void DToggle::_UpdateUI() {
    const bool on = IsOn();
    if (m_LabelTitle) {
        // With the locale on, the fixed labels are not used, even when the key for this state is
        // empty.
        if (m_EnaleLocale) SetLocaleText();
        else m_LabelTitle->SetText(on ? m_OnStateLabel : m_OffStateLabel);
    }
    if (m_UseOnOffStateColor) {
        if (m_ToggleElement && m_ToggleElement->targetGraphic())
            m_ToggleElement->targetGraphic()->color(on ? m_IconOnOffStateColors.OnColor : m_IconOnOffStateColors.OffColor);
        if (m_LabelTitle) m_LabelTitle->SetColor(on ? m_LabelOnOffStateColors.OnColor : m_LabelOnOffStateColors.OffColor);
    }
    for (const auto* icon : {&m_OnStateIcon, &m_OffStateIcon}) {
        if (!*icon) continue;
        // Only this refresh shows and hides the icon, without the element's own fading.
        if (m_ToggleElement && m_ToggleElement->graphic() == icon->Get()) m_ToggleElement->graphic(nullptr);
    }
    if (m_OnStateIcon) m_OnStateIcon->gameObject()->SetActive(on);
    if (m_OffStateIcon) m_OffStateIcon->gameObject()->SetActive(!on);
}

void DToggle::Awake() {
    SetToggleComponent();
    _UpdateUI();
}

// Catches up with texts or colours changed while the object was inactive.
void DToggle::OnEnable() { _UpdateUI(); }
