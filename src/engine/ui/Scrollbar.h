/*
 * Declares a bar that can be dragged by the user or driven by code such as ScrollRect. Both value
 * setters meet in Set and differ only in whether listeners are told, so an owner that mirrors its
 * own position here uses the silent one.
 */
#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class RectTransform;

// A handle of a given size sliding along a track; value 0..1. Setting value from code raises
// onValueChanged at once when it changes.
class Scrollbar : public Selectable, public IDragHandler, public IBeginDragHandler, public IInitializePotentialDragHandler {
public:
    enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

    float value() const;
    void value(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    float size() const { return m_Size; }
    void size(float size);
    int numberOfSteps() const { return m_Steps; }
    void numberOfSteps(int steps);
    Direction direction() const { return m_Direction; }
    void direction(Direction direction);
    RectTransform* handleRect() const;
    void handleRect(RectTransform* rect);
    UIEvent<float>& onValueChanged() { return m_OnValueChanged; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;

protected:
    void OnEnable() override;

private:
    void Set(float value, bool notify);
    float Stepped(float value) const;
    void UpdateVisuals();
    void DragTo(Vector2 screenPoint);
    // 0 slides along x, 1 along y.
    int Axis() const { return m_Direction == Direction::LeftToRight || m_Direction == Direction::RightToLeft ? 0 : 1; }
    // True where value 0 lies at the right or the top end.
    bool Reversed() const { return m_Direction == Direction::RightToLeft || m_Direction == Direction::TopToBottom; }

    // Kept as set, possibly outside 0..1 or between steps; value() corrects it on reading.
    float m_Value = 0;
    // The handle's share of the track, clamped to 0..1 by the setter.
    float m_Size = 0.2f;
    int m_Steps = 0;
    Direction m_Direction = Direction::LeftToRight;
    Ref<RectTransform> m_HandleRect;
    // From the handle's centre to the point where it was grabbed; set when a drag begins and
    // subtracted in DragTo.
    Vector2 m_GrabOffset;
    UIEvent<float> m_OnValueChanged;
};

}  // namespace engine
