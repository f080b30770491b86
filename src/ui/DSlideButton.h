#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIEvent.h"

// A segmented selector: a row of buttons with one marker that slides to the chosen button, and a
// completion event when it arrives.
class DSlideButton : public engine::Behaviour {
public:
    bool _duiObjectPositionFix = false;
    bool triggerEventOnStart = true;
    bool _noSelectCompleteEventOnStart_Once = false;
    std::vector<engine::Ref<engine::Button>> buttons;
    std::vector<engine::Vector3> positionOffsets;
    engine::Ref<engine::Image> selected;
    int selectedIndex = 0;
    float animationTime = 0;
    std::string m_OnButtonClickAudioId = "di";
    engine::UIEvent<> onSelectCompleteEvent;
    std::function<void(int)> _onSelectComplete;
    bool _firstStart = true;
    engine::Ref<engine::Transform> _btnTransform;

    // Select and raise the button's click event; indexes outside the buttons are ignored.
    void SetSelection(int buttonIndex);
    void SetSelection(engine::Button* button);
    void SetSelection_WithoutOnClickEvent(int buttonIndex);
    void SetSelection_WithoutOnClickEvent(engine::Button* button);
    void SetLastSelection();
    void SetLastSelection_WithoutOnClickEvent();
    bool IsSelectedButton(const engine::Button* button) const;
    void AddButtonOnClick(int buttonIndex, std::function<void()> callback);
    void AddButtonOnClick(engine::Button* button, std::function<void()> callback);
    void SetOnSelectComplete(std::function<void(int)> callback) { _onSelectComplete = std::move(callback); }
    // The selection step; every button's click runs it.
    void OnButtonClick(engine::Button* button);
    void OnSelectComplete();

protected:
    void Start() override;

private:
    void _SetSelection(engine::Button* button, bool invokeButtonClickEvent);
    engine::Button* At(int index) const;
    engine::Ref<engine::Button> m_LastSelected;
};
