#pragma once

#include <functional>

#include "engine/Vector.h"
#include "engine/core/Behaviour.h"
#include "engine/input/Gestures.h"

// A button on a collider in the 3D scene, fed by iTouch: finger down, up and move, tap, long tap,
// swipe, and a hover state that any finger-up on the screen ends.
class MButton : public engine::Behaviour {
public:
    bool dynamicSelect = false;
    bool enable = true;
    bool enableHover = true;
    bool enableLongTap = true;
    bool passThrough = false;
    bool _hover = false;
    bool enableSwipe = false;
    bool important = false;
    std::function<void(engine::Vector2)> onFingerDown, onFingerUp, onFingerMove;
    std::function<void(engine::SwipeDirection, float)> onSwipe;
    std::function<void()> onLeave, onTap, onLongTap;

    void FingerDown(engine::Vector2 position);
    void FingerUp(engine::Vector2 position);
    void FingerMove(engine::Vector2 position);
    void Tap();
    void LongTap();
    void Swipe(engine::SwipeDirection direction, float velocity);
    virtual void Hover();
    virtual void Leave();
    void _GlobaleFingerUp();
    // Unsets the finger, tap and long-tap actions (not swipe nor leave).
    void CleanEvents();
    void CleanFingerDown() { onFingerDown = {}; }
    void CleanFingerUp() { onFingerUp = {}; }
    void CleanFingerMove() { onFingerMove = {}; }
    void CleanTap() { onTap = {}; }
    void CleanLongTap() { onLongTap = {}; }

protected:
    void OnDestroy() override;

private:
    int m_GlobalUpListener = 0;
};
