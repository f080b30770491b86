#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/graphics/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/DUIStateColors.h"
#include "ui/UIAction.h"

// The button wrapper: title, icon and background coloured per state, a badge that pops in and
// out, ordered click actions that receive the button, and a cue played after them on every click.
class DButton : public engine::Behaviour {
public:
    enum class ButtonState { Normal = 0, Highlighted = 1, Pressed = 2, Disabled = 3 };
    using Action = UIAction<DButton*>;

    engine::Ref<engine::Text> title;
    DUIStateColors titleStateColors;
    engine::Ref<engine::Image> icon;
    DUIStateColors iconStateColors;
    engine::Ref<engine::Image> background;
    DUIStateColors backgroundStateColors;
    engine::Ref<engine::RectTransform> rectTransform;
    engine::Ref<engine::GameObject> badgeGo;
    std::string onClickAudioId = "di";
    UIActionList<DButton*> _onClickAction;
    float _titleOriginAlpha = 1, _iconOriginAlpha = 1, _backgroundOriginAlpha = 1;
    bool badgeEnabled = false;

    engine::Button* m_Button() const { return m_ButtonElement.Get(); }
    void m_Button(engine::Button* button) { m_ButtonElement = button; }

    // Finds the button element and wires the click handling, once.
    void SetButtonComponent();
    virtual void SetOnClickAction(Action action);
    // No action replaces the list by one action that does nothing.
    virtual void AddOnClickAction(Action action);
    virtual void RemoveOnClickAction(const Action& action);
    void PlayOnClickSound();
    // An empty text keeps the title.
    void SetTitle(const std::string& text);
    void SetIconImage(engine::Texture2D* texture);
    // The icon as a flat colour block stretched over its parent with the gaps.
    void SetIconImage(engine::Color color, float leftStretchGap = 0, float rightStretchGap = 0, float topStretchGap = 0,
                      float bottomStretchGap = 0);
    void SetButtonState(ButtonState btnState);
    void SetAlpha(float alpha);
    void SetBadgeEnable(bool isEnable, bool isAnimation);
    // Nothing while the badge is not enabled.
    void SetBadgeInOut(bool isShow, bool isAnimation);
    // The background's size; (0, 0) without one.
    engine::Vector2 buttonSize() const;

protected:
    void Awake() override;

private:
    void OnClicked();
    void BadgeAnimation(bool isShow);
    engine::Ref<engine::Button> m_ButtonElement;
    bool m_Wired = false;
};
