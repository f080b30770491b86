/*
 * Moves an object with the mouse by polling button 0 in Update. isTouchUp and isTouchDown form a
 * two-state machine: a press that hits the target records the offset to the pointer, and a release
 * ends the drag. While _dragging is set, each update places the object at the pointer plus that
 * offset.
 */
#include "ui/DDraggableUI.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "ui/UIRaycast.h"

void DDraggableUI::SetDraggable(engine::GameObject* target, bool isDraggable) {
    if (!target) return;
    auto* existing = target->GetComponent<DDraggableUI>();
    if (isDraggable && !existing) target->AddComponent<DDraggableUI>();
    if (!isDraggable && existing) Destroy(existing);
}

void DDraggableUI::OnEnable() {
    isTouchUp = true;
    isTouchDown = false;
    _dragging = false;
    if (!m_TargetUIObject) m_TargetUIObject = gameObject();
    if (!m_MoveUIObject) m_MoveUIObject = m_TargetUIObject;
}

void DDraggableUI::OnDisable() {
    _dragging = false;
    draggingGlobal = false;
}

void DDraggableUI::Update() {
    const engine::Vector3 pointer = engine::Input::mousePosition();
    if (isTouchUp) {
        if (engine::Input::GetMouseButtonDown(0)) {
            UIRaycast::At({pointer.x, pointer.y}, cursor, objectsHit);
            // The front hit alone is compared, so another object in front of the target keeps the
            // drag from starting.
            if (!objectsHit.empty() && objectsHit.front().gameObject == m_TargetUIObject.Get() && m_MoveUIObject) {
                _dragging = isTouchDown = true;
                isTouchUp = false;
                const engine::Vector3 at = m_MoveUIObject->transform()->position();
                // The offset stops a jump on press: object at 100, pointer at 130 gives -30, so a
                // pointer at 150 puts it at 120.
                diffX = at.x - pointer.x;
                diffY = at.y - pointer.y;
                if (_onDragStart) _onDragStart();
            }
        }
    } else if (isTouchDown && !engine::Input::GetMouseButton(0)) {
        _dragging = isTouchDown = draggingGlobal = false;
        isTouchUp = true;
        if (_onDragComplete) _onDragComplete();
    }
    if (_dragging && m_MoveUIObject) {
        draggingGlobal = true;
        engine::Transform* moved = m_MoveUIObject->transform();
        const engine::Vector3 at = moved->position();
        moved->position({m_LockX ? at.x : pointer.x + diffX, m_LockY ? at.y : pointer.y + diffY, at.z});
    }
}
