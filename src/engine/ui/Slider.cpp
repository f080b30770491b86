/*
 * Turns pointer positions and numbers set from code into one clamped value, and shows it by moving
 * the anchors of a fill and a handle rectangle. A drag runs through UpdateDrag and normalizedValue
 * into Set, which stores the result, redraws and then raises the event. New bounds or rounding
 * also pass through Set so that the stored value is fitted again, while a new direction or
 * rectangle only redraws.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/Mathf.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

RectTransform* Slider::fillRect() const { return m_FillRect.Get(); }
void Slider::fillRect(RectTransform* rect) {
    m_FillRect = rect;
    UpdateVisuals();
}
RectTransform* Slider::handleRect() const { return m_HandleRect.Get(); }
void Slider::handleRect(RectTransform* rect) {
    m_HandleRect = rect;
    UpdateVisuals();
}

void Slider::minValue(float value) {
    m_Min = value;
    Set(m_Value, true);
}
void Slider::maxValue(float value) {
    m_Max = value;
    Set(m_Value, true);
}
void Slider::wholeNumbers(bool value) {
    m_WholeNumbers = value;
    Set(m_Value, true);
}
void Slider::direction(Direction direction) {
    m_Direction = direction;
    UpdateVisuals();
}

// Accepts the bounds in either order: minimum 10 and maximum 0 still clamp to 0..10.
float Slider::ClampValue(float value) const {
    float v = Mathf::Clamp(value, std::min(m_Min, m_Max), std::max(m_Min, m_Max));
    return m_WholeNumbers ? std::round(v) : v;
}

float Slider::value() const { return ClampValue(m_Value); }

float Slider::normalizedValue() const {
    return m_Min == m_Max ? 0 : Mathf::InverseLerp(m_Min, m_Max, value());
}

void Slider::normalizedValue(float value) { this->value(Mathf::Lerp(m_Min, m_Max, value)); }

void Slider::Set(float input, bool notify) {
    const float next = ClampValue(input);
    // An unchanged value raises no event but is still redrawn, since the bounds may have moved:
    // value 5 falls from 0.5 to 0.25 of the track when the maximum goes from 10 to 20.
    if (m_Value == next) {
        UpdateVisuals();
        return;
    }
    m_Value = next;
    // State and visuals are updated before the event, so a listener reading the slider sees the
    // new value.
    UpdateVisuals();
    if (notify) m_OnValueChanged.Invoke(next);
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const int axis = Axis();
    const float n = normalizedValue();
    if (RectTransform* fill = fillRect()) {
        // Only the anchors along the sliding axis change. At n = 0.25 the fill spans 0 to 0.25, or
        // 0.75 to 1 when reversed.
        Vector2 lo = fill->anchorMin(), hi = fill->anchorMax();
        (axis == 0 ? lo.x : lo.y) = Reversed() ? 1 - n : 0;
        (axis == 0 ? hi.x : hi.y) = Reversed() ? 1 : n;
        RectLayout layout = fill->Layout();
        layout.anchorMin = lo;
        layout.anchorMax = hi;
        fill->Layout(layout);
    }
    if (RectTransform* handle = handleRect()) {
        Vector2 lo = handle->anchorMin(), hi = handle->anchorMax();
        float at = Reversed() ? 1 - n : n;
        (axis == 0 ? lo.x : lo.y) = at;
        (axis == 0 ? hi.x : hi.y) = at;
        RectLayout layout = handle->Layout();
        layout.anchorMin = lo;
        layout.anchorMax = hi;
        handle->Layout(layout);
    }
}

void Slider::UpdateDrag(const PointerEventData& eventData) {
    // The parent of the handle, or of the fill when there is no handle, is the track the pointer
    // is measured against.
    RectTransform* moving = handleRect() ? handleRect() : fillRect();
    auto* area = moving ? dynamic_cast<RectTransform*>(moving->parent()) : nullptr;
    if (!area) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(area, eventData.position,
                                                                  RectTransformUtility::EventCamera(area), local)) {
        return;
    }
    const Rect r = area->rect();
    const int axis = Axis();
    const float size = axis == 0 ? r.width : r.height;
    if (size <= 0) return;
    // Subtracting the rectangle's edge gives the distance along the track: with r.x = -100 and
    // width 200, local x = -50 gives 50 / 200 = 0.25. A pointer past either end stays at 0 or 1.
    float n = Mathf::Clamp01(((axis == 0 ? local.x - r.x : local.y - r.y)) / size);
    normalizedValue(Reversed() ? 1 - n : n);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    if (eventData.button == InputButton::Left && IsInteractable()) UpdateDrag(eventData);
}

void Slider::OnDrag(PointerEventData& eventData) {
    if (eventData.button == InputButton::Left && IsInteractable()) UpdateDrag(eventData);
}

void Slider::OnInitializePotentialDrag(PointerEventData& eventData) { eventData.useDragThreshold = false; }

}  // namespace engine
