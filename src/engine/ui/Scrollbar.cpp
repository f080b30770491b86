/*
 * Keeps a value as it was set, reads it clamped and stepped, and shows it through the handle's
 * anchors on its parent, the track. A drag goes the other way: DragTo turns the pointer's place on
 * the track into a value and sets it as code would, listeners included.
 */
#include "engine/ui/Scrollbar.h"

#include <cmath>

#include "engine/Mathf.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

RectTransform* Scrollbar::handleRect() const { return m_HandleRect.Get(); }
void Scrollbar::handleRect(RectTransform* rect) {
    m_HandleRect = rect;
    UpdateVisuals();
}

void Scrollbar::size(float size) {
    m_Size = Mathf::Clamp01(size);
    UpdateVisuals();
}

void Scrollbar::numberOfSteps(int steps) {
    m_Steps = steps;
    Set(m_Value, true);
}

void Scrollbar::direction(Direction direction) {
    m_Direction = direction;
    UpdateVisuals();
}

float Scrollbar::Stepped(float value) const {
    float v = Mathf::Clamp01(value);
    // With 5 steps, 0.6 becomes round(2.4) / 4 = 0.5. A count of 0 or 1 leaves the value
    // continuous.
    if (m_Steps > 1) v = std::round(v * (m_Steps - 1)) / (m_Steps - 1);
    return v;
}

float Scrollbar::value() const { return Stepped(m_Value); }

void Scrollbar::Set(float input, bool notify) {
    const float previous = value();
    m_Value = input;
    UpdateVisuals();
    // Stepped values are compared, so moving within one step stays silent.
    if (notify && value() != previous) m_OnValueChanged.Invoke(value());
}

void Scrollbar::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

void Scrollbar::UpdateVisuals() {
    RectTransform* handle = handleRect();
    if (!handle) return;
    const int axis = Axis();
    // The handle's start travels over what its size leaves free: value 0.5 with size 0.2 spans the
    // anchors 0.4 to 0.6.
    float start = value() * (1 - m_Size);
    if (Reversed()) start = 1 - start - m_Size;
    RectLayout layout = handle->Layout();
    (axis == 0 ? layout.anchorMin.x : layout.anchorMin.y) = start;
    (axis == 0 ? layout.anchorMax.x : layout.anchorMax.y) = start + m_Size;
    handle->Layout(layout);
}

void Scrollbar::DragTo(Vector2 screenPoint) {
    RectTransform* handle = handleRect();
    auto* track = handle ? dynamic_cast<RectTransform*>(handle->parent()) : nullptr;
    if (!track) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(track, screenPoint,
                                                                  RectTransformUtility::EventCamera(track), local)) {
        return;
    }
    const Rect r = track->rect();
    const int axis = Axis();
    const float length = (axis == 0 ? r.width : r.height) * (1 - m_Size);
    // A handle that fills the track has nowhere to go, and the division below needs a length.
    if (length <= 0) return;
    const Vector2 handleCorner = local - m_GrabOffset - r.position();
    // Goes from the handle's centre to its near edge. On a track of 200 with size 0.2, a pointer
    // at 100 gives 100 - 20 = 80 of 160, so 0.5.
    const float along = (axis == 0 ? handleCorner.x : handleCorner.y) - (axis == 0 ? r.width : r.height) * m_Size * 0.5f;
    float v = Mathf::Clamp01(along / length);
    value(Reversed() ? 1 - v : v);
}

void Scrollbar::OnPointerDown(PointerEventData& eventData) { Selectable::OnPointerDown(eventData); }

void Scrollbar::OnBeginDrag(PointerEventData& eventData) {
    m_GrabOffset = {0, 0};
    RectTransform* handle = handleRect();
    if (!handle) return;
    Vector2 local;
    if (RectTransformUtility::ScreenPointToLocalPointInRectangle(handle, eventData.pressPosition,
                                                                 RectTransformUtility::EventCamera(handle), local)) {
        // Uses the press position, so the grabbed point stays under the pointer instead of the
        // handle's centre jumping to it.
        m_GrabOffset = local - handle->rect().center();
    }
}

void Scrollbar::OnDrag(PointerEventData& eventData) {
    if (eventData.button == InputButton::Left && IsInteractable()) DragTo(eventData.position);
}

void Scrollbar::OnInitializePotentialDrag(PointerEventData& eventData) { eventData.useDragThreshold = false; }

}  // namespace engine
