#pragma once

#include "engine/Rect.h"
#include "engine/core/Behaviour.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class RectTransform;
class Scrollbar;

// Moves its content inside the viewport by dragging and scrolling, with inertia after a release
// and, for elastic movement, a spring back past the edges. onValueChanged reports the normalized
// position (0 left or bottom, 1 right or top) whenever the content moved.
class ScrollRect : public Behaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

    RectTransform* content() const;
    void content(RectTransform* content);
    // Its own rectangle when none is set.
    RectTransform* viewport() const;
    void viewport(RectTransform* viewport);
    bool horizontal() const { return m_Horizontal; }
    void horizontal(bool value) { m_Horizontal = value; }
    bool vertical() const { return m_Vertical; }
    void vertical(bool value) { m_Vertical = value; }
    MovementType movementType() const { return m_Movement; }
    void movementType(MovementType type) { m_Movement = type; }
    float elasticity() const { return m_Elasticity; }
    void elasticity(float value) { m_Elasticity = value; }
    bool inertia() const { return m_Inertia; }
    void inertia(bool value) { m_Inertia = value; }
    float decelerationRate() const { return m_Deceleration; }
    void decelerationRate(float value) { m_Deceleration = value; }
    float scrollSensitivity() const { return m_ScrollSensitivity; }
    void scrollSensitivity(float value) { m_ScrollSensitivity = value; }
    Vector2 velocity() const { return m_Velocity; }
    void velocity(Vector2 value) { m_Velocity = value; }
    Scrollbar* horizontalScrollbar() const;
    void horizontalScrollbar(Scrollbar* bar);
    Scrollbar* verticalScrollbar() const;
    void verticalScrollbar(Scrollbar* bar);
    UIEvent<Vector2>& onValueChanged() { return m_OnValueChanged; }

    Vector2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
    void normalizedPosition(Vector2 value);
    float horizontalNormalizedPosition() const;
    void horizontalNormalizedPosition(float value) { SetNormalized(value, 0); }
    float verticalNormalizedPosition() const;
    void verticalNormalizedPosition(float value) { SetNormalized(value, 1); }
    void StopMovement() { m_Velocity = {0, 0}; }

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnScroll(PointerEventData& eventData) override;

protected:
    void LateUpdate() override;

private:
    // Content and view in the viewport's space.
    Rect ContentBounds() const;
    Rect ViewBounds() const;
    // How far the content must move to stop leaving a gap in the view, if it moved by delta.
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentPosition(Vector2 position);
    float NormalizedAlong(int axis) const;
    void SetNormalized(float value, int axis);
    void AfterMove();
    bool LocalCursor(Vector2 screen, Vector2& local) const;

    Ref<RectTransform> m_Content;
    Ref<RectTransform> m_Viewport;
    bool m_Horizontal = true;
    bool m_Vertical = true;
    MovementType m_Movement = MovementType::Elastic;
    float m_Elasticity = 0.1f;
    bool m_Inertia = true;
    float m_Deceleration = 0.135f;
    float m_ScrollSensitivity = 1;
    Vector2 m_Velocity;
    Ref<Scrollbar> m_HorizontalBar;
    Ref<Scrollbar> m_VerticalBar;
    UIEvent<Vector2> m_OnValueChanged;

    bool m_Dragging = false;
    Vector2 m_CursorStart;
    Vector2 m_ContentStart;
    Vector2 m_PreviousPosition;
    bool m_HasPrevious = false;
};

}  // namespace engine
