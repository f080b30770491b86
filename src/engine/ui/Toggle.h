#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class ToggleGroup;

// An on/off control. Setting isOn from code raises onValueChanged at once, as a tap does; in a
// group that allows no empty choice, tapping the toggle that is on leaves it on.
class Toggle : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    bool isOn() const { return m_IsOn; }
    void isOn(bool value) { Set(value, true); }
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }
    ToggleGroup* group() const;
    void group(ToggleGroup* group);
    // Shown while on (the check mark).
    Graphic* graphic() const;
    void graphic(Graphic* graphic);
    UIEvent<bool>& onValueChanged() { return m_OnValueChanged; }

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSubmit(BaseEventData& eventData) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class ToggleGroup;
    void Set(bool value, bool notify);
    void InternalToggle();
    void ShowGraphic();

    bool m_IsOn = true;
    Ref<ToggleGroup> m_Group;
    Ref<Graphic> m_Graphic;
    UIEvent<bool> m_OnValueChanged;
};

}  // namespace engine
