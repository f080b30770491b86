/*
 * Runs a drag as Press, Follow and Release, driven by Update from the state of mouse button 0. On
 * overlays the object moves in screen coordinates; on other canvases RefreshAnchoredPos must first
 * turn the pointer into a local point, which Press and Follow then use. A countdown started on
 * press tells a tap from a drag at release. The static draggingGlobalObject records which target
 * owns the gesture, and Release checks it before it reports anything.
 */
#include "ui/DDraggableUIAdvanced.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransformUtility.h"
#include "ui/DBlockLayerComponent.h"
#include "ui/UIRaycast.h"

void DDraggableUIAdvanced::SetDraggable(engine::GameObject* target, bool isDraggable) {
    if (!target) return;
    auto* existing = target->GetComponent<DDraggableUIAdvanced>();
    if (isDraggable && !existing) target->AddComponent<DDraggableUIAdvanced>();
    if (!isDraggable && existing) Destroy(existing);
}

void DDraggableUIAdvanced::SetOnTapCallback(std::function<void()> callback, float onTapTimeBuffer) {
    _onTapAction = std::move(callback);
    m_OnTapTimeBuffer = onTapTimeBuffer;
}

engine::RectTransform* DDraggableUIAdvanced::targetRT() {
    // Looked up once and kept while the reference is live, so a later change of m_MoveUIObject
    // does not by itself refresh it. ParentCanvas caches in the same way.
    if (!_targetRT && m_MoveUIObject) _targetRT = dynamic_cast<engine::RectTransform*>(m_MoveUIObject->transform());
    return _targetRT.Get();
}

engine::Canvas* DDraggableUIAdvanced::ParentCanvas() {
    if (!pCanvas && m_MoveUIObject) pCanvas = m_MoveUIObject->GetComponentInParent<engine::Canvas>();
    return pCanvas.Get();
}

bool DDraggableUIAdvanced::Overlay() {
    engine::Canvas* canvas = ParentCanvas();
    // An object with no canvas above it is treated as on an overlay, which selects the plain
    // screen-coordinate path.
    return !canvas || canvas->renderMode() == engine::RenderMode::ScreenSpaceOverlay;
}

void DDraggableUIAdvanced::OnEnable() {
    isTouchUp = true;
    isTouchDown = false;
    _dragging = false;
    if (!m_TargetUIObject) m_TargetUIObject = gameObject();
    if (!m_MoveUIObject) m_MoveUIObject = m_TargetUIObject;
    if (!_button && m_TargetUIObject) _button = m_TargetUIObject->GetComponent<engine::Button>();
}

void DDraggableUIAdvanced::OnDisable() {
    _dragging = false;
    draggingGlobal = false;
}

void DDraggableUIAdvanced::RefreshAnchoredPos(engine::Vector2 pointer) {
    auto* parent = transform()->parent() ? dynamic_cast<engine::RectTransform*>(transform()->parent()) : nullptr;
    // Without a RectTransform parent there is no local space to convert into, and anchoredPos
    // keeps its previous value.
    if (!parent) return;
    engine::Vector2 local;
    engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(
        parent, pointer, engine::RectTransformUtility::EventCamera(parent), local);
    anchoredPos = {local.x, local.y, 0};
}

void DDraggableUIAdvanced::Press(engine::Vector2 pointer) {
    if (!Overlay()) RefreshAnchoredPos(pointer);
    UIRaycast::At(pointer, cursor, objectsHit);
    // Hits that are neither draggables nor masks are passed over: a child graphic reaches its target.
    const auto first = std::find_if(objectsHit.begin(), objectsHit.end(), [](const engine::RaycastResult& hit) {
        return hit.gameObject->GetComponent<DDraggableUIAdvanced>() || hit.gameObject->GetComponent<DBlockLayerComponent>();
    });
    // The first draggable or mask must be this target, so a mask or another draggable in front of
    // it blocks the press.
    if (first == objectsHit.end() || first->gameObject != m_TargetUIObject.Get() || !m_MoveUIObject) return;
    draggingGlobalObject = m_TargetUIObject;
    _dragging = isTouchDown = true;
    isTouchUp = false;
    // Saved before Follow can move anything; a tap may put the object back here.
    _lastPosition = m_MoveUIObject->transform()->position();
    // The offset must be in the same space Follow uses: anchored units off an overlay, screen
    // units on one.
    if (!Overlay() && targetRT()) {
        const engine::Vector2 at = targetRT()->anchoredPosition();
        diffX = at.x - anchoredPos.x;
        diffY = at.y - anchoredPos.y;
    } else {
        diffX = _lastPosition.x - pointer.x;
        diffY = _lastPosition.y - pointer.y;
    }
    currOnTapCountDown = m_OnTapTimeBuffer;
    if (_onDragStart) _onDragStart();
}

void DDraggableUIAdvanced::Release() {
    _dragging = isTouchDown = draggingGlobal = false;
    isTouchUp = true;
    // Undoes the disabling done in Follow, and comes before the ownership test so that an early
    // return cannot leave the button off.
    if (_button) _button->enabled(true);
    if (draggingGlobalObject != m_TargetUIObject) return;
    // Time alone decides, not distance. With a buffer of 0.3, a release after 0.1 seconds leaves
    // about 0.2 and is a tap; after 0.5 the countdown has run out and it is a drag.
    if (currOnTapCountDown > 0) {
        currOnTapCountDown = 0;
        if (m_ResetPositionOnDragCancel && m_MoveUIObject) m_MoveUIObject->transform()->position(_lastPosition);
        if (_onTapAction) _onTapAction();
        if (_onDragComplete) _onDragComplete(false);
    } else if (_onDragComplete) {
        _onDragComplete(true);
    }
    draggingGlobalObject = nullptr;
}

void DDraggableUIAdvanced::Follow(engine::Vector2 pointer) {
    draggingGlobal = true;
    // The button stays enabled during the tap window, so a short press can still reach it.
    if (_button && _button->enabled() && currOnTapCountDown <= 0) _button->enabled(false);
    if (!m_MoveUIObject) return;
    if (!Overlay() && targetRT()) {
        const engine::Vector2 at = targetRT()->anchoredPosition();
        targetRT()->anchoredPosition({m_LockX ? at.x : anchoredPos.x + diffX, m_LockY ? at.y : anchoredPos.y + diffY});
    } else {
        engine::Transform* moved = m_MoveUIObject->transform();
        const engine::Vector3 at = moved->position();
        moved->position({m_LockX ? at.x : pointer.x + diffX, m_LockY ? at.y : pointer.y + diffY, at.z});
    }
    if (!(m_EnableLeftBoundary || m_EnableRightBoundary || m_EnableTopBoundary || m_EnableBottomBoundary)) return;
    engine::Transform* moved = m_MoveUIObject->transform();
    engine::Vector3 local = moved->localPosition();
    // Limits apply in local space after the move. If they cross, the later one wins: left 100 and
    // right 50 give x = 50, and bottom likewise wins over top.
    if (m_EnableLeftBoundary) local.x = std::max(local.x, static_cast<float>(m_LeftBoundary));
    if (m_EnableRightBoundary) local.x = std::min(local.x, static_cast<float>(m_RightBoundary));
    if (m_EnableTopBoundary) local.y = std::min(local.y, static_cast<float>(m_TopBoundary));
    if (m_EnableBottomBoundary) local.y = std::max(local.y, static_cast<float>(m_BottomBoundary));
    moved->localPosition(local);
}

void DDraggableUIAdvanced::Update() {
    if (currOnTapCountDown > 0) currOnTapCountDown -= engine::Time::deltaTime();
    const engine::Vector3 mouse = engine::Input::mousePosition();
    const engine::Vector2 pointer{mouse.x, mouse.y};
    if (isTouchUp) {
        if (engine::Input::GetMouseButtonDown(0)) Press(pointer);
    } else if (isTouchDown) {
        // Refreshed before Follow so that the object uses this frame's pointer; Press does its own
        // refresh.
        if (!Overlay()) RefreshAnchoredPos(pointer);
        if (!engine::Input::GetMouseButton(0)) Release();
    }
    // Follow already runs in the frame of the press. Release clears _dragging first, so a position
    // restored by a tap is not overwritten here.
    if (_dragging) Follow(pointer);
}
