/*
 * Declares a slider whose value, range and direction are read and written through overloaded
 * accessors of the same name. The writers that affect the value share one private path, Set, which
 * takes a flag for raising the event. The visuals are derived from the value and direction, so
 * they hold no state of their own here.
 */
#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class RectTransform;

// A value between minValue and maxValue set by pressing or dragging along it. Setting value from
// code raises onValueChanged at once when the value changes, as dragging does.
class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

    float minValue() const { return m_Min; }
    void minValue(float value);
    float maxValue() const { return m_Max; }
    void maxValue(float value);
    bool wholeNumbers() const { return m_WholeNumbers; }
    void wholeNumbers(bool value);
    float value() const;
    void value(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    float normalizedValue() const;
    void normalizedValue(float value);
    Direction direction() const { return m_Direction; }
    void direction(Direction direction);
    RectTransform* fillRect() const;
    void fillRect(RectTransform* rect);
    RectTransform* handleRect() const;
    void handleRect(RectTransform* rect);
    UIEvent<float>& onValueChanged() { return m_OnValueChanged; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;

protected:
    void OnEnable() override;

private:
    // The one place that writes m_Value; it raises the event only when the fitted value differs
    // from the stored one and notify is true.
    void Set(float value, bool notify);
    float ClampValue(float value) const;
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& eventData);
    // 0 selects x and width, 1 selects y and height.
    int Axis() const { return m_Direction == Direction::LeftToRight || m_Direction == Direction::RightToLeft ? 0 : 1; }
    // True when the value grows towards the lower coordinate, so positions are mirrored as 1 - n.
    bool Reversed() const { return m_Direction == Direction::RightToLeft || m_Direction == Direction::TopToBottom; }

    float m_Min = 0;
    float m_Max = 1;
    bool m_WholeNumbers = false;
    // Already clamped and rounded when Set stores it; value() applies the same fitting again on
    // reading.
    float m_Value = 0;
    Direction m_Direction = Direction::LeftToRight;
    Ref<RectTransform> m_FillRect;
    Ref<RectTransform> m_HandleRect;
    UIEvent<float> m_OnValueChanged;
};

}  // namespace engine
