#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventData.h"
#include "engine/ui/RectTransform.h"

// A draggable that also knows taps (a short press, which can put the object back), limits on its
// local position, keeps the object's button from firing after a drag, and works on canvases drawn
// by a camera or in the world as well as on overlays.
class DDraggableUIAdvanced : public engine::Behaviour {
public:
    static inline bool draggingGlobal = false;
    static inline engine::Ref<engine::GameObject> draggingGlobalObject;

    engine::Ref<engine::GameObject> m_TargetUIObject;
    engine::Ref<engine::GameObject> m_MoveUIObject;
    bool m_LockX = false;
    bool m_LockY = false;
    float m_OnTapTimeBuffer = 0.3f;
    float currOnTapCountDown = 0;
    bool m_ResetPositionOnDragCancel = true;
    bool m_EnableLeftBoundary = false, m_EnableRightBoundary = false, m_EnableTopBoundary = false,
         m_EnableBottomBoundary = false;
    std::uint32_t m_LeftBoundary = 0, m_RightBoundary = 0, m_TopBoundary = 0, m_BottomBoundary = 0;
    engine::Ref<engine::Button> _button;

    bool dragging() const { return _dragging; }
    void dragging(bool value) { _dragging = value; }

    static void SetDraggable(engine::GameObject* target, bool isDraggable);
    void SetOnTapCallback(std::function<void()> callback, float onTapTimeBuffer = 0.3f);
    void SetOnDragStartCallback(std::function<void()> callback) { _onDragStart = std::move(callback); }
    // True when the gesture was a drag, false when it was a tap.
    void SetOnDragCompleteCallback(std::function<void(bool)> callback) { _onDragComplete = std::move(callback); }
    engine::Vector3 GetLastPosition() const { return _lastPosition; }
    engine::RectTransform* targetRT();
    engine::Canvas* ParentCanvas();

    bool isTouchDown = false;
    bool isTouchUp = true;
    float diffX = 0, diffY = 0;
    engine::Vector3 anchoredPos;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    bool Overlay();
    void RefreshAnchoredPos(engine::Vector2 pointer);
    void Press(engine::Vector2 pointer);
    void Release();
    void Follow(engine::Vector2 pointer);

    bool _dragging = false;
    engine::Ref<engine::RectTransform> _targetRT;
    engine::Ref<engine::Canvas> pCanvas;
    engine::PointerEventData cursor;
    std::vector<engine::RaycastResult> objectsHit;
    std::function<void()> _onTapAction, _onDragStart;
    std::function<void(bool)> _onDragComplete;
    engine::Vector3 _lastPosition;
};
