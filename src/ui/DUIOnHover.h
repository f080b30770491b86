#pragma once

#include <functional>

#include "engine/core/Behaviour.h"

// A hover flag and callback that the camera screen's touch router keeps up to date while a finger
// rests on the object.
class DUIOnHover : public engine::Behaviour {
public:
    std::function<void()> m_OnHover;
    bool _isOnHover = false;

    void SetOnHoveringCallback(std::function<void()> callback) { m_OnHover = std::move(callback); }
    void OnHover(bool isOnHover) { _isOnHover = isOnHover; }
    bool IsOnHover() const { return _isOnHover; }

protected:
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
};
