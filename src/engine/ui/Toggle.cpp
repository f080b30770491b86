/*
 * Keeps an on/off state, shows it by fading a graphic and coordinates it with an optional group.
 * Clicks and submits pass through InternalToggle to Set, which may refuse the change, then tells
 * the group, updates the graphic and raises the event. A toggle is registered with its group only
 * while active and enabled.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

ToggleGroup* Toggle::group() const { return m_Group.Get(); }

void Toggle::group(ToggleGroup* group) {
    if (ToggleGroup* old = m_Group.Get()) old->UnregisterToggle(this);
    m_Group = group;
    // An inactive toggle only remembers the group; OnEnable registers it later.
    if (group && isActiveAndEnabled()) {
        group->RegisterToggle(this);
        if (m_IsOn) group->NotifyToggleOn(this);
    }
}

Graphic* Toggle::graphic() const { return m_Graphic.Get(); }
void Toggle::graphic(Graphic* graphic) {
    m_Graphic = graphic;
    ShowGraphic();
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* g = m_Group.Get()) {
        g->RegisterToggle(this);
        if (m_IsOn) g->NotifyToggleOn(this);
    }
    ShowGraphic();
}

void Toggle::OnDisable() {
    if (ToggleGroup* g = m_Group.Get()) g->UnregisterToggle(this);
    Selectable::OnDisable();
}

void Toggle::OnDestroy() {
    if (ToggleGroup* g = m_Group.Get()) g->UnregisterToggle(this);
}

void Toggle::ShowGraphic() {
    if (Graphic* g = m_Graphic.Get()) g->CrossFadeAlpha(m_IsOn ? 1.0f : 0.0f, 0, true);
}

void Toggle::Set(bool value, bool notify) {
    if (m_IsOn == value) return;
    ToggleGroup* g = m_Group.Get();
    // Refuses to turn off the last toggle that is on, unless the group allows an empty choice.
    if (g && isActiveAndEnabled() && !value && !g->allowSwitchOff() && !g->AnyTogglesOnBesides(this)) return;
    m_IsOn = value;
    // The others are turned off, with their events, before this toggle's own event is raised.
    if (g && isActiveAndEnabled() && value) g->NotifyToggleOn(this, notify);
    ShowGraphic();
    if (notify) m_OnValueChanged.Invoke(m_IsOn);
}

void Toggle::InternalToggle() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    isOn(!m_IsOn);
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button == InputButton::Left) InternalToggle();
}

void Toggle::OnSubmit(BaseEventData&) { InternalToggle(); }

}  // namespace engine
