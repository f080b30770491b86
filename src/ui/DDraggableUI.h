#pragma once

#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/EventData.h"

// Press on the target and the moved object follows the pointer until release. The canvas is
// taken to be a screen overlay, whose world units are screen pixels.
class DDraggableUI : public engine::Behaviour {
public:
    static inline bool draggingGlobal = false;

    engine::Ref<engine::GameObject> m_TargetUIObject;
    engine::Ref<engine::GameObject> m_MoveUIObject;
    bool m_LockX = false;
    bool m_LockY = false;

    bool dragging() const { return _dragging; }
    void dragging(bool value) { _dragging = value; }

    // Adds one when there is none, or destroys the one there is.
    static void SetDraggable(engine::GameObject* target, bool isDraggable);
    void SetOnDragStartCallback(std::function<void()> callback) { _onDragStart = std::move(callback); }
    void SetOnDragCompleteCallback(std::function<void()> callback) { _onDragComplete = std::move(callback); }

    bool isTouchDown = false;
    bool isTouchUp = true;
    float diffX = 0, diffY = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    bool _dragging = false;
    std::function<void()> _onDragStart, _onDragComplete;
    engine::PointerEventData cursor;
    std::vector<engine::RaycastResult> objectsHit;
};
