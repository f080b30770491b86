/*
 * Holds handles to the registered toggles and turns the others off when one comes on. Toggle::Set
 * calls in here twice: before switching off, to ask whether another toggle is on, and after
 * switching on, to clear the rest. Queries work on a fresh list of the toggles that still exist.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace engine {

std::vector<Toggle*> ToggleGroup::Live() const {
    std::vector<Toggle*> live;
    for (const Ref<Toggle>& t : m_Toggles) {
        if (t) live.push_back(t.Get());
    }
    return live;
}

void ToggleGroup::RegisterToggle(Toggle* toggle) {
    if (!toggle) return;
    for (const Ref<Toggle>& t : m_Toggles) {
        if (t.Get() == toggle) return;
    }
    m_Toggles.push_back(toggle);
}

void ToggleGroup::UnregisterToggle(Toggle* toggle) {
    // Handles whose toggle is gone are swept out in the same pass.
    m_Toggles.erase(std::remove_if(m_Toggles.begin(), m_Toggles.end(),
                                   [toggle](const Ref<Toggle>& t) { return !t || t.Get() == toggle; }),
                    m_Toggles.end());
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool sendCallback) {
    // Handles, not pointers: a change listener may destroy another toggle of the group.
    const std::vector<Ref<Toggle>> toggles = m_Toggles;
    for (const Ref<Toggle>& t : toggles) {
        // Checked at each step, because an earlier listener may have destroyed this toggle or
        // turned it off.
        if (!t || t.Get() == toggle || !t->isOn()) continue;
        // Writes the state directly, so the switch-off rule in Toggle::Set is not consulted.
        t->m_IsOn = false;
        t->ShowGraphic();
        if (sendCallback) t->onValueChanged().Invoke(false);
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    auto live = Live();
    return std::any_of(live.begin(), live.end(), [](Toggle* t) { return t->isOn(); });
}

bool ToggleGroup::AnyTogglesOnBesides(const Toggle* toggle) const {
    auto live = Live();
    return std::any_of(live.begin(), live.end(), [toggle](Toggle* t) { return t != toggle && t->isOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> on;
    for (Toggle* t : Live()) {
        if (t->isOn()) on.push_back(t);
    }
    return on;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    const bool allowed = m_AllowSwitchOff;
    // Without this, Set would refuse to turn off the last toggle that is on.
    m_AllowSwitchOff = true;
    for (Toggle* t : Live()) {
        if (sendCallback) t->isOn(false);
        else t->SetIsOnWithoutNotify(false);
    }
    m_AllowSwitchOff = allowed;
}

}  // namespace engine
