#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/input/DeviceOrientation.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIEvent.h"
#include "ui/DButton.h"

// A menu of buttons that fly out of a main button and back, in one or two layers, placed by a
// layout type; opening fades them in, turns them upright for the device and pops their badges.
class DButtonMenu : public engine::Behaviour {
public:
    enum class ButtonPositionType {
        PresetPosition = 0,
        AroundWithAngleDistance = 1,
        ColumnByLayers = 2,
        RowByLayers = 3,
        StayAndScale = 4
    };

    bool m_AutoStart = true;
    bool m_CheckUIOrientation = true;
    ButtonPositionType m_BtnPositionType = ButtonPositionType::PresetPosition;
    engine::Ref<engine::Button> m_MainButton;
    bool m_MainButtonPositionShift = false;
    engine::Ref<engine::Transform> m_OverrideOriginTransform;
    std::vector<engine::Ref<DButton>> m_Buttons_L1, m_Buttons_L2;
    engine::Ref<engine::RectTransform> m_Layer1_RT, m_Layer2_RT;
    float m_Distance_L1 = 200;
    float m_Distance_L2 = 400;
    float m_AnimationTime = 0.2f;
    std::string m_MenuInOutAudioId = "menuInOut";
    engine::UIEvent<> m_OnMenuIn, m_OnMenuOut;
    bool IsShow = false;
    std::vector<engine::Vector3> targetGoEndPosList;
    std::vector<engine::Ref<engine::GameObject>> targetGoList;
    bool _hasSetup = false;

    // Once per menu.
    void Setup(bool hideButtonsAtStart = true);
    void ShowButtons();
    void HideButtons();
    void ShowButtonSwitch(std::function<void()> onComplete = {});
    void ShowButtonsInstantly();
    void HideButtonsInstantly();
    void PlayMenuInOutSound();
    static float _GetUIAngle(engine::DeviceOrientation orientation);

protected:
    void Start() override;

private:
    void _AnimationTo(bool isShow, std::function<void()> onComplete = {}, bool hasAnimation = true);
    void Step(float v, engine::Vector3 start, engine::Vector3 offset);
};
