#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "ui/DLabel.h"
#include "ui/DUIStateColors.h"
#include "ui/UIAction.h"

// The toggle wrapper: on and off captions (texts or label keys), on and off icons, colours by
// state, ordered change actions and a switch cue. When it wired its own listener to the toggle (no
// element set in the template), a change made by code runs the change handling twice: once from
// the element's report and once more itself.
class DToggle : public engine::Behaviour {
public:
    using Action = UIAction<DToggle*>;

    bool m_UseOnOffStateColor = false;
    DUIOnOffStateColors m_IconOnOffStateColors;
    engine::Ref<DLabel> m_LabelTitle;
    DUIOnOffStateColors m_LabelOnOffStateColors;
    std::string m_OnStateLabel = "ON";
    std::string m_OffStateLabel = "OFF";
    engine::Ref<engine::Image> m_OnStateIcon;
    engine::Ref<engine::Image> m_OffStateIcon;
    std::string onSwitchAudioId = "di";
    bool m_EnaleLocale = false;
    std::string m_LocaleLabelKey_On;
    std::string m_LocaleLabelKey_Off;
    UIActionList<DToggle*> _onValueChangedAction;

    engine::Toggle* m_Toggle() const { return m_ToggleElement.Get(); }
    void m_Toggle(engine::Toggle* toggle) { m_ToggleElement = toggle; }

    bool IsOn();
    void SetToggleComponent();
    // Nothing when the toggle already has that state.
    void SetToggle(bool isOn);
    void SwitchToggle();
    void SetInteractable(bool enable);
    void SetOnValueChangedAction(Action action) { _onValueChangedAction.Set(std::move(action)); }
    void AddOnValueChangedAction(Action action) { _onValueChangedAction.Add(std::move(action)); }
    void PlayOnSwitchSound();
    void SetLocaleText();
    static void SetAllLocaleText();

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void _OnValueChanged();
    void _UpdateUI();
    engine::Ref<engine::Toggle> m_ToggleElement;
};
