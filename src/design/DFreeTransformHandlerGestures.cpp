// The gizmo's gestures: per-frame steps, drags of its handles, the pinch and the size limits.
#include "design/DFreeTransformHandler.h"

#include <algorithm>
#include <cmath>

#include "design/DFreeTransformTarget.h"
#include "engine/Mathf.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace {

// Scale factors of 0 or less, and distances of 0 or less, would collapse or divide by nothing.
constexpr float kMinScaleFactor = 0.01f;
constexpr float kMinDistance = 0.1f;

// Compares the squared length, so a limit shorter than about 0.00001 counts as (0, 0), meaning
// none.
bool IsZero(engine::Vector2 v) { return v.x * v.x + v.y * v.y < 1e-10f; }

// Meant for divisors. A gesture that starts right on the frame's centre has distance 0, which
// becomes 0.1, so the factor is large but finite.
float Floored(float distance) { return std::max(distance, kMinDistance); }

engine::Vector3 Pointer() { return engine::Input::mousePosition(); }

}  // namespace

engine::Vector2 DFreeTransformHandler::SizeLimit(engine::Vector2 originSize, float fx, float fy) {
    // The corrected limits are written back to the members, so they stay corrected after this
    // call.
    m_MinSize = {std::max(m_MinSize.x, 0.0f), std::max(m_MinSize.y, 0.0f)};
    // A maximum below its minimum is raised to it, but an axis left unlimited stays unlimited.
    if (m_MaxSize.x > 0 && m_MaxSize.x < m_MinSize.x) m_MaxSize.x = m_MinSize.x;
    if (m_MaxSize.y > 0 && m_MaxSize.y < m_MinSize.y) m_MaxSize.y = m_MinSize.y;
    const float w0 = originSize.x, h0 = originSize.y;
    float w = (fx > 0 ? fx : kMinScaleFactor) * w0;
    float h = (fy > 0 ? fy : kMinScaleFactor) * h0;
    // Each axis is clamped only where its limit is set and its origin has a size; the clamp brings
    // back the origin's aspect ratio.
    if (!IsZero(m_MaxSize)) {
        // The height test below sees the height this step leaves. With a maximum of (500, 300), an
        // origin of 1000 by 800 first becomes 500 by 400, then 375 by 300.
        if (m_MaxSize.x > 0 && w0 > 0 && w > m_MaxSize.x) {
            w = m_MaxSize.x;
            h = m_MaxSize.x * h0 / Floored(w0);
        }
        if (m_MaxSize.y > 0 && h0 > 0 && h > m_MaxSize.y) {
            h = m_MaxSize.y;
            w = m_MaxSize.y * w0 / Floored(h0);
        }
    }
    // Runs after the maximum and so has the last word. With a maximum of (300, 0) and a minimum of
    // (0, 90), an origin of 400 by 100 shrinks to 300 by 75, then grows to 360 by 90.
    if (!IsZero(m_MinSize)) {
        if (m_MinSize.x > 0 && w0 > 0 && w < m_MinSize.x) {
            w = m_MinSize.x;
            h = m_MinSize.x * h0 / Floored(w0);
        }
        if (m_MinSize.y > 0 && h0 > 0 && h < m_MinSize.y) {
            h = m_MinSize.y;
            w = m_MinSize.y * w0 / Floored(h0);
        }
    }
    return {w, h};
}

// Covers corners and sides only. The rotate handle is left out because its drag turns the item
// without scaling it, and Update treats it separately.
bool DFreeTransformHandler::IsItemDraggedByHandle() const {
    for (const auto& corner : m_CornerDraggables)
        if (corner && corner->dragging()) return true;
    for (const auto& side : m_SideDraggables)
        if (side && side->dragging()) return true;
    return false;
}

void DFreeTransformHandler::Update() {
    if (!m_Enable || engine::Time::time() < _NextUpdateTime) return;
    // Set again on each active frame, which also undoes the switching off done by KeepFrameStill;
    // during a pinch UpdatePinch switches it off again further down.
    if (_editingFrameDraggable) _editingFrameDraggable->enabled(m_CanMove);
    if (_editingFrameDraggable && _editingFrameDraggable->dragging() && m_TrashBin) {
        m_TrashBin->color(CheckRaycast(m_TrashBin->gameObject(), false, false) ? m_TrashBinAreaColor_Hover
                                                                               : m_TrashBinAreaColor_Normal);
    }
    if (m_Support2FingerScale) {
        bool stopFrame = false;
        UpdatePinch(stopFrame);
        // On the frame that ends a pinch, nothing more may scale or turn the item.
        if (stopFrame) return;
    }
    if (IsItemDraggedByHandle() || _twoFingerTouched) {
        const bool rotateWithGesture = m_CanRotate && !_twoFingerTouched;
        // The rotate handle stands in for the pointer and must move first, since ApplyScale reads
        // its distance from the frame and Rotate its direction.
        if (rotateWithGesture && m_EditingHandle) m_EditingHandle->position(Pointer());
        if (m_CanScale) ApplyScale();
        if (rotateWithGesture) Rotate();
        return;
    }
    if (!m_EditingHandleDraggable || !m_EditingHandleDraggable->dragging()) {
        engine::RectTransform* frame = FrameRT();
        if (!frame) return;
        const int sx = frame->anchoredPosition().x > 0 ? -1 : 1;
        const int sy = frame->anchoredPosition().y > 0 ? -1 : 1;
        if (sx != _signX || sy != _signY) {
            _signX = sx;
            _signY = sy;
            PutHandleAtRest();
        }
        return;
    }
    // Reached only while the rotate handle itself is dragged, so the item turns and keeps its
    // size.
    Rotate();
}

void DFreeTransformHandler::UpdatePinch(bool& stopFrame) {
    if (engine::Input::touchCount() >= 2) {
        const float d = (engine::Input::GetTouch(0).position - engine::Input::GetTouch(1).position).magnitude();
        // The first frame with two touches records the size, the font size and the distance that
        // the rest of the pinch is measured against.
        if (!_twoFingerTouched) {
            if (_text) _originFontSize = _text->fontSize();
            if (m_TargetUIRectT) _sizeDelta = m_TargetUIRectT->sizeDelta();
            _twoFingerTouched = true;
            _twoFingerInitDistance = d;
        }
        // Measured from the start of the pinch, not from the last frame: fingers 200 apart at
        // first and 300 apart now give 1.5.
        _twoFingerScale = d / Floored(_twoFingerInitDistance);
        if (_editingFrameDraggable) _editingFrameDraggable->enabled(false);
        ShowHandle(false);
    } else if (_twoFingerTouched) {
        _twoFingerTouched = false;
        // Starts the lock-out that Update and SetFreeTransform both test. A pinch ending at time
        // 10 with the default delay keeps them waiting until 10.2.
        _NextUpdateTime = engine::Time::time() + _twoFingerScaledUpdateDelay;
        // Only text is left with a changed scale by a pinch; other items already had their size
        // written by ApplyScale.
        if (_isText) FinishTextScale();
        ShowHandle(true);
        stopFrame = true;
    }
}

// Works from the size recorded at the start of the gesture, so repeated frames do not compound.
// Text is stretched through its scale until the gesture ends, except in a side drag, which resizes
// its box; other items get a new size at once.
void DFreeTransformHandler::ApplyScale() {
    engine::RectTransform* item = m_TargetUIRectT.Get();
    engine::RectTransform* frame = FrameRT();
    if (!item || !frame) return;
    float fx = 1, fy = 1;
    const bool sideDrag = _sideDragLockScaleX || _sideDragLockScaleY;
    if (_isText || m_PreserveAspectRatio) {
        if (_twoFingerTouched) {
            fx = fy = _twoFingerScale;
        } else {
            const float distance = m_EditingHandle ? (m_EditingHandle->position() - frame->position()).magnitude() : 0;
            const float L = distance > 0 ? distance : kMinDistance;
            _len = L;
            // A pointer that started 100 from the frame's centre and is now 150 away gives 1.5, so
            // a 200 by 80 item becomes 300 by 120 when no limit applies.
            const float r = L / Floored(_startLen);
            if (_sideDragLockScaleX) {
                fx = m_PreserveAspectRatio ? r : 0;
                fy = r;
            } else {
                fx = r;
                fy = m_PreserveAspectRatio ? r : 0;
            }
        }
        if (_isText) {
            // A side drag changes the text box along one axis and leaves the letters alone. The
            // locked axis comes straight from _sizeDelta, so its factor is not used.
            if (sideDrag && !_twoFingerTouched) {
                item->sizeDelta(_sideDragLockScaleX ? engine::Vector2{_sizeDelta.x, fy * _sizeDelta.y}
                                                    : engine::Vector2{fx * _sizeDelta.x, _sizeDelta.y});
                frame->sizeDelta(item->sizeDelta() + engine::Vector2{kFramePadding, kFramePadding});
            } else {
                item->localScale({fx, fx, fx});
                const engine::Vector2 size = item->sizeDelta();
                // The item's own size is unchanged here, so the frame has to include the scale: a
                // 200 by 60 box at 1.5 on both axes needs a frame of 350 by 140.
                frame->sizeDelta({kFramePadding + fx * size.x, kFramePadding + fy * size.y});
            }
            return;
        }
    } else if (_twoFingerTouched) {
        fx = fy = _twoFingerScale;
    } else {
        const engine::Vector3 centre = frame->position();
        const engine::Vector3 handle = m_EditingHandle ? m_EditingHandle->position() : centre;
        // Each axis has its own factor, and a locked axis gets 1 and keeps its starting size.
        fx = _sideDragLockScaleX ? 1 : std::abs(centre.x - handle.x) / Floored(_startLenX);
        fy = _sideDragLockScaleY ? 1 : std::abs(centre.y - handle.y) / Floored(_startLenY);
    }
    item->sizeDelta(SizeLimit(_sizeDelta, fx, fy));
    frame->sizeDelta(item->sizeDelta() + engine::Vector2{kFramePadding, kFramePadding});
}

void DFreeTransformHandler::Rotate() {
    engine::RectTransform* frame = FrameRT();
    if (!frame || !m_EditingHandle) return;
    _angle = AngleInDeg(frame->position(), m_EditingHandle->position(), false);
    const engine::Vector3 angles = frame->localEulerAngles();
    // Adds only the turn made since the gesture began. A frame that started at 10 degrees, with
    // the handle going from 45 to 75, ends at 40, so grabbing the handle causes no jump.
    frame->localEulerAngles({angles.x, angles.y, _angle - _startAngle_Handle + _startAngle_Frame});
}

void DFreeTransformHandler::RecordGestureStart() {
    engine::RectTransform* frame = FrameRT();
    if (!frame || !m_EditingHandle) return;
    _startAngle_Frame = frame->localEulerAngles().z;
    // Moved to the pointer before the angle and distances are taken, so the gesture begins with a
    // factor of 1 and no turn, wherever the handle was resting.
    m_EditingHandle->position(Pointer());
    _startAngle_Handle = AngleInDeg(frame->position(), m_EditingHandle->position(), false);
    const engine::Vector3 delta = m_EditingHandle->position() - frame->position();
    _startLen = delta.magnitude();
    _startLenX = std::abs(delta.x);
    _startLenY = std::abs(delta.y);
    if (m_TargetUIRectT) _sizeDelta = m_TargetUIRectT->sizeDelta();
    if (_text) _originFontSize = _text->fontSize();
    // The dragged corner or side moves the rotate handle, which now stands for the finger itself.
    for (const auto& corner : m_CornerDraggables)
        if (corner && corner->dragging()) corner->diffX = corner->diffY = 0;
    for (const auto& side : m_SideDraggables)
        if (side && side->dragging()) side->diffX = side->diffY = 0;
}

void DFreeTransformHandler::OnHandleDragStart() { RecordGestureStart(); }

void DFreeTransformHandler::KeepFrameStill() {
    // The frame's draggable takes presses on the handles above it too; a handle's drag is not a move.
    DDraggableUIAdvanced* frameDrag = _editingFrameDraggable.Get();
    if (!frameDrag || !frameDrag->dragging() || !FrameRT()) return;
    FrameRT()->position(frameDrag->GetLastPosition());
    frameDrag->enabled(false);
}

void DFreeTransformHandler::OnCornerDragStart() {
    // Has to come first, because the gesture's angle and distances are measured from the frame's
    // position.
    KeepFrameStill();
    RecordGestureStart();
    // Hiding the handle does not stop its use: Update keeps moving it to the pointer and the
    // gesture keeps reading its position.
    ShowHandle(false);
}

void DFreeTransformHandler::OnSideDragStart() {
    KeepFrameStill();
    // Lets ApplyScale treat the axes separately during the drag; OnSideDragEnd turns it on again.
    m_PreserveAspectRatio = false;
    for (std::size_t i = 0; i < m_SideDraggables.size(); ++i) {
        if (!m_SideDraggables[i] || !m_SideDraggables[i]->dragging()) continue;
        // The order of m_SideDraggables decides the axis: entries 0 and 2 change the height, 1 and
        // 3 the width. Reordering the list swaps what the handles do.
        const bool heightOnly = i % 2 == 0;
        _sideDragLockScaleX = heightOnly;
        _sideDragLockScaleY = !heightOnly;
        break;
    }
    RecordGestureStart();
    ShowHandle(false);
}

void DFreeTransformHandler::OnCornerDragEnd() {
    PutHandleAtRest();
    ShowHandle(true);
    engine::RectTransform* item = m_TargetUIRectT.Get();
    // Only an item with a DFreeTransformTarget gets the final step, which turns a text's scale
    // into a font size or clamps another item's size.
    if (!item || !item->gameObject()->GetComponent<DFreeTransformTarget>()) return;
    if (_isText) {
        FinishTextScale();
        return;
    }
    _sizeDelta = item->sizeDelta();
    item->sizeDelta(SizeLimit(_sizeDelta, 1, 1));
    SetFrameToItemSize();
}

void DFreeTransformHandler::OnSideDragEnd() {
    PutHandleAtRest();
    ShowHandle(true);
    engine::RectTransform* item = m_TargetUIRectT.Get();
    if (item && item->gameObject()->GetComponent<DFreeTransformTarget>()) {
        // A text box keeps the size the drag gave it, and its font size does not change.
        if (!_isText) {
            _sizeDelta = item->sizeDelta();
            item->sizeDelta(SizeLimit(_sizeDelta, 1, 1));
        }
        SetFrameToItemSize();
    }
    // Reset outside the test above, so that a drag ending without an item cannot leave an axis
    // locked for the next gesture.
    m_PreserveAspectRatio = true;
    _sideDragLockScaleX = _sideDragLockScaleY = false;
}

// Turns the temporary scale into real sizes. With no size limit, a 200 by 60 box with font size 40
// at scale 1.5 becomes 300 by 90 with font size 60 at scale 1.
void DFreeTransformHandler::FinishTextScale() {
    engine::RectTransform* item = m_TargetUIRectT.Get();
    if (!item || !_text) return;
    const engine::Vector3 s = item->localScale();
    item->localScale({1, 1, 1});
    _sizeDelta = item->sizeDelta();
    item->sizeDelta(SizeLimit(_sizeDelta, s.x, s.y));
    // The font size is cut to a whole number and then clamped apart from the box: at scale 0.5 a
    // size of 40 gives 20, which the default minimum raises to 30.
    _text->fontSize(engine::Mathf::Clamp(static_cast<int>(s.x * static_cast<float>(_originFontSize)), m_MinFontSize,
                                         m_MaxFontSize));
    SetFrameToItemSize();
}

void DFreeTransformHandler::PutHandleAtRest() {
    if (m_EditingHandle) m_EditingHandle->anchoredPosition({m_HandleOffsetX, m_HandleOffsetY});
}

void DFreeTransformHandler::ShowHandle(bool show) {
    if (m_EditingHandle) m_EditingHandle->gameObject()->SetActive(show);
}

void DFreeTransformHandler::OnFrameDragComplete(bool) {
    // The frame's draggable also takes presses meant for the handles, so the end of a corner or
    // side drag over the bin must not count as a drop.
    if (IsItemDraggedByHandle() || !m_TrashBin || !m_TargetUIRectT) return;
    if (!CheckRaycast(m_TrashBin->gameObject(), false, false)) return;
    // Update colours the bin only while the frame is being dragged, so the hover colour has to be
    // cleared here.
    m_TrashBin->color(m_TrashBinAreaColor_Normal);
    // The gizmo neither deletes the item nor ends the edit; that is left to the callback.
    if (_onDropInTrashBin) _onDropInTrashBin(m_TargetUIRectT->gameObject());
}

void DFreeTransformHandler::WireHandles() {
    // The callbacks hold a checked reference and not a bare pointer, so a handle that reports
    // after the gizmo is gone does nothing.
    engine::Ref<DFreeTransformHandler> self(this);
    for (const auto& corner : m_CornerDraggables) {
        if (!corner) continue;
        corner->SetOnDragStartCallback([self] { if (self) self->OnCornerDragStart(); });
        corner->SetOnDragCompleteCallback([self] { if (self) self->OnCornerDragEnd(); });
    }
    for (const auto& side : m_SideDraggables) {
        if (!side) continue;
        side->SetOnDragStartCallback([self] { if (self) self->OnSideDragStart(); });
        side->SetOnDragCompleteCallback([self] { if (self) self->OnSideDragEnd(); });
    }
    if (m_EditingHandleDraggable) {
        m_EditingHandleDraggable->SetOnDragStartCallback([self] { if (self) self->OnHandleDragStart(); });
        m_EditingHandleDraggable->SetOnDragCompleteCallback([self](bool) { if (self) self->PutHandleAtRest(); });
    }
}
