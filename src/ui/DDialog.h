#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/text/TextTypes.h"
#include "engine/tween/TweenEngine.h"
#include "engine/ui/Image.h"
#include "ui/DButton.h"
#include "ui/DLabel.h"

// The app's message box: a title, a message and buttons on a panel that scales in with a short
// elastic bounce and out when a button is pressed. Built in four calls: Create, Setup, AddButton per
// button, Show. It sizes itself to the screen's shape, is registered with the dialog registry while
// shown and destroys itself when closed.
class DDialog : public engine::Behaviour {
public:
    enum class DialogImageType { None = 0, PlayAds = 1, Coins = 2, Souls = 3 };

    bool hasRotateAnimation = false;
    bool checkUIOrientation = true;
    engine::Ref<engine::Image> blockLayer;
    engine::Ref<engine::Image> background;
    engine::Ref<engine::Image> bg_Border;
    engine::Ref<DLabel> labelTitle;
    engine::Ref<DLabel> labelMessage;
    float dialogScaleOverride = 1;
    std::vector<engine::Ref<DButton>> buttons;
    int _maxButtonColumn = 0;
    bool wideFillButton = false;
    static inline std::function<void()> OnCreateCallback;
    static inline std::function<void()> OnDestroyCallback;
    bool _isTweenMessage = false;
    float _tweenMessageTime = 0;
    float _tweenMessageStartDelay = 0;
    float _tweenMessageEndDelay = 0;
    engine::LoopMode _tweenMessageLoopType = engine::LoopMode::None;
    std::function<void()> _tweenMessageOnComplete;
    std::function<void()> onCloseAction;
    float _adjustRatio = 1;
    bool _isAnimating = false;

    static DDialog* Create(engine::Transform* parentT = nullptr);
    void Setup(const std::string& title = "", const std::string& message = "",
               engine::TextAnchor messageAnchor = engine::TextAnchor::UpperCenter);
    void _SetTitle(const std::string& title);
    void _SetMessage(const std::string& message, engine::TextAnchor messageAnchor = engine::TextAnchor::UpperCenter);
    // As the two above, then a new layout: for a dialog already shown.
    void SetTitle(const std::string& title);
    void SetMessage(const std::string& message, engine::TextAnchor messageAnchor = engine::TextAnchor::UpperCenter);
    // Arms the typewriter reveal of the message for the next Show.
    void TweenMessage(float time, float startDelay = 0, float endDelay = 0,
                      engine::LoopMode loopType = engine::LoopMode::None, std::function<void()> onComplete = {});
    void SetImage(DialogImageType) {}
    void SetOnCloseAction(std::function<void()> onClose) { onCloseAction = std::move(onClose); }
    // A press runs the caller's action, then closes the dialog; a press while it closes does nothing.
    void AddButton(const std::string& title, DButton::Action onClick = {},
                   DButton::ButtonState btnState = DButton::ButtonState::Normal);
    // A null title leaves the title; the state is always set (Normal unless given).
    void ModifyButton(int index, const std::string* title = nullptr,
                      DButton::ButtonState btnState = DButton::ButtonState::Normal);
    void SetDraggable(bool enable, bool lockX = false, bool lockY = false);
    void SetPosition(engine::Vector2 dialogPosition);
    int maxButtonColumn() const { return _maxButtonColumn; }
    void maxButtonColumn(int columns) { _maxButtonColumn = columns; }
    float dialogBgWidth() const;
    void dialogBgWidth(float width);
    void Show();
    void Close();
    static void TestDialogButton(int btnCount, int maxButtonColumn, bool wideFillButton = false);

    // The templates of the dialog and of its buttons.
    static void RegisterTemplates();

protected:
    void OnDestroy() override;

private:
    void _AdjustSize();
    // Returns the layout's lowest y (negative), which sets the panel's height.
    float SetComponentPosition();
    void _SetupDialogUI();
    void StartReveal(const std::string& message);
    bool m_Closing = false;
    bool m_CloseWhenShown = false;
};
