#pragma once

#include <vector>

#include "engine/core/Behaviour.h"

namespace engine {

class Toggle;

// At most one of its toggles is on; with allowSwitchOff false, once one is on one stays on.
class ToggleGroup : public Behaviour {
public:
    bool allowSwitchOff() const { return m_AllowSwitchOff; }
    void allowSwitchOff(bool value) { m_AllowSwitchOff = value; }

    void RegisterToggle(Toggle* toggle);
    void UnregisterToggle(Toggle* toggle);
    // Turns every other toggle off.
    void NotifyToggleOn(Toggle* toggle, bool sendCallback = true);
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    void SetAllTogglesOff(bool sendCallback = true);
    bool AnyTogglesOnBesides(const Toggle* toggle) const;

private:
    std::vector<Toggle*> Live() const;
    bool m_AllowSwitchOff = false;
    std::vector<Ref<Toggle>> m_Toggles;
};

}  // namespace engine
