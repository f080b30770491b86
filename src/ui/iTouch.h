#pragma once

#include <exception>
#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/input/Gestures.h"
#include "engine/render/Camera.h"
#include "ui/MButton.h"

// Hands the gesture recogniser's finger events to MButtons on colliders: a ray through each camera
// of its list picks the buttons under the finger, nearest world z first. An important button takes
// an event alone; a pass-through button lets it go on to the next one behind. Only the first
// finger reaches buttons; the others raise only the global down and up events.
class iTouch : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::Camera>> cameras;
    std::vector<engine::Ref<MButton>> _pickedMButtons, _lastPickedMButtons, _fingerDownMButtons;
    bool _enable = true;

    static inline engine::Ref<iTouch> _instance;
    static inline engine::Event<engine::Vector2> onGlobalFingerDown;
    static inline engine::Event<engine::Vector2> onGlobalFingerMove;
    static inline engine::Event<> onGlobalFingerUp;
    static inline bool importantTouch = false;
    // Whether a failure of that kind was logged already: A finger-down and swipe, B finger-up,
    // C finger-move, D long press, G picking. Later ones are dropped.
    static inline bool sentExceptionA = false, sentExceptionB = false, sentExceptionC = false, sentExceptionD = false,
                       sentExceptionG = false;
    static void ThrowException(const std::exception& exception);

    void FG_OnFingerDown(int fingerIndex, engine::Vector2 position);
    void FG_OnFingerMove(int fingerIndex, engine::Vector2 position);
    void FG_OnFingerUp(int fingerIndex, engine::Vector2 position, float timeHeldDown);
    void FG_OnFingerLongTap(engine::Vector2 position);
    void FG_OnSwipe(engine::Vector2 startPosition, engine::SwipeDirection direction, float velocity);
    // True when an important button took the event.
    bool TouchEventHandler(const std::function<void(MButton*)>& action, engine::Vector2 point);
    static std::vector<engine::Ref<MButton>> PickMButtons(engine::Camera* camera, engine::Vector2 point);
    static void ClearFingerDown();
    static bool enable();
    static void enable(bool value);
    bool IsAcceptableFinger(int fingerIndex) const { return fingerIndex <= 0; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // Runs work, logging its first failure of the kind; false when it failed.
    static bool Guarded(bool& sent, const std::function<void()>& work);
    std::vector<int> m_Listeners;
};
