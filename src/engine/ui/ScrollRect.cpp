/*
 * Turns drags, wheel steps, scrollbar values and normalized positions into changes of the
 * content's anchoredPosition. The input handlers and LateUpdate ask CalculateOffset how far a move
 * would leave a gap in the view, then write through SetContentPosition, while SetNormalized writes
 * the position itself. LateUpdate runs the spring and the glide, samples the velocity during a
 * drag, and ends in AfterMove, which updates the scrollbars and raises onValueChanged. Axis 0 is x
 * and axis 1 is y throughout.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/Mathf.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Scrollbar.h"

namespace engine {
namespace {

float& At(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float At(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float Min(const Rect& r, int axis) { return axis == 0 ? r.xMin() : r.yMin(); }
float Max(const Rect& r, int axis) { return axis == 0 ? r.xMax() : r.yMax(); }
float Size(const Rect& r, int axis) { return axis == 0 ? r.width : r.height; }

// Pulling past an edge moves the content less the further it goes.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    // The result nears viewSize but never reaches it: with a view of 100, a pull of 100 gives
    // about 35 and a pull of 1000 about 85. The sign of the pull is kept.
    return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize * Mathf::Sign(overStretching);
}

}  // namespace

RectTransform* ScrollRect::content() const { return m_Content.Get(); }
void ScrollRect::content(RectTransform* content) { m_Content = content; }
RectTransform* ScrollRect::viewport() const {
    // The cast gives null when the object's transform is not a RectTransform, so users of the
    // viewport check it.
    return m_Viewport ? m_Viewport.Get() : dynamic_cast<RectTransform*>(transform());
}
void ScrollRect::viewport(RectTransform* viewport) { m_Viewport = viewport; }
Scrollbar* ScrollRect::horizontalScrollbar() const { return m_HorizontalBar.Get(); }
void ScrollRect::horizontalScrollbar(Scrollbar* bar) {
    m_HorizontalBar = bar;
    // Moving the bar scrolls the content through SetNormalized. AfterMove answers with
    // SetValueWithoutNotify, so the two do not call each other in a loop.
    if (bar) bar->onValueChanged().AddListener([this](float v) { SetNormalized(v, 0); });
}
Scrollbar* ScrollRect::verticalScrollbar() const { return m_VerticalBar.Get(); }
void ScrollRect::verticalScrollbar(Scrollbar* bar) {
    m_VerticalBar = bar;
    if (bar) bar->onValueChanged().AddListener([this](float v) { SetNormalized(v, 1); });
}

Rect ScrollRect::ViewBounds() const {
    RectTransform* view = viewport();
    return view ? view->rect() : Rect{};
}

// Takes the box around the content's four corners in viewport space, so rotated or scaled content
// is measured by its extent there. Without content or a viewport the result is a default Rect.
Rect ScrollRect::ContentBounds() const {
    RectTransform* c = content();
    RectTransform* view = viewport();
    if (!c || !view) return {};
    Vector3 corners[4];
    c->GetWorldCorners(corners);
    Vector2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    for (const Vector3& corner : corners) {
        Vector3 p = view->InverseTransformPoint(corner);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    // Content smaller than the view behaves as if it filled the view about its pivot.
    Rect bounds = Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
    const Rect view2 = ViewBounds();
    const Vector2 pivot = c->pivot();
    for (int axis = 0; axis < 2; ++axis) {
        // The missing length is shared out by the pivot: content 60 high in a view of 100 with
        // pivot y 1 grows by 40 at the bottom only, so it counts as resting at the top.
        float extra = Size(view2, axis) - Size(bounds, axis);
        if (extra <= 0) continue;
        float p = At(pivot, axis);
        if (axis == 0) bounds = Rect::MinMaxRect(bounds.xMin() - extra * p, bounds.yMin(), bounds.xMax() + extra * (1 - p), bounds.yMax());
        else bounds = Rect::MinMaxRect(bounds.xMin(), bounds.yMin() - extra * p, bounds.xMax(), bounds.yMax() + extra * (1 - p));
    }
    return bounds;
}

Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (m_Movement == MovementType::Unrestricted) return offset;
    const Rect content = ContentBounds(), view = ViewBounds();
    const bool enabled[2] = {m_Horizontal, m_Vertical};
    for (int axis = 0; axis < 2; ++axis) {
        if (!enabled[axis]) continue;
        // delta is added to the bounds as it is, without conversion. With a view of 0..100 and
        // content of -50..150, a delta of 70 puts the low edge at 20, so the offset is -20.
        float lo = Min(content, axis) + At(delta, axis), hi = Max(content, axis) + At(delta, axis);
        // ContentBounds is at least as large as the view, so a gap can open at one end only and
        // one branch is enough.
        if (lo > Min(view, axis)) At(offset, axis) = Min(view, axis) - lo;
        else if (hi < Max(view, axis)) At(offset, axis) = Max(view, axis) - hi;
    }
    return offset;
}

// An axis that is switched off keeps its current coordinate, whatever the caller worked out for
// it.
void ScrollRect::SetContentPosition(Vector2 position) {
    RectTransform* c = content();
    if (!c) return;
    Vector2 current = c->anchoredPosition();
    if (!m_Horizontal) position.x = current.x;
    if (!m_Vertical) position.y = current.y;
    if (position != current) c->anchoredPosition(position);
}

// Measures in the viewport's space, which stays put while the content moves under the cursor. On
// false, local must not be used.
bool ScrollRect::LocalCursor(Vector2 screen, Vector2& local) const {
    RectTransform* view = viewport();
    return view && RectTransformUtility::ScreenPointToLocalPointInRectangle(view, screen,
                                                                            RectTransformUtility::EventCamera(view), local);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& eventData) {
    // Pressing stops a glide even if no drag follows.
    if (eventData.button == InputButton::Left) m_Velocity = {0, 0};
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    if (eventData.button != InputButton::Left || !isActiveAndEnabled() || !content()) return;
    if (!LocalCursor(eventData.position, m_CursorStart)) return;
    // OnDrag works from these two starting points, not from the last event, so rounding does not
    // add up over a long drag.
    m_ContentStart = content()->anchoredPosition();
    m_Dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    if (!m_Dragging || eventData.button != InputButton::Left || !content()) return;
    Vector2 cursor;
    if (!LocalCursor(eventData.position, cursor)) return;
    Vector2 position = m_ContentStart + (cursor - m_CursorStart);
    // The bounds are measured where the content is now, so the wanted position is passed as a
    // difference from there.
    Vector2 offset = CalculateOffset(position - content()->anchoredPosition());
    position += offset;
    if (m_Movement == MovementType::Elastic) {
        const Rect view = ViewBounds();
        for (int axis = 0; axis < 2; ++axis) {
            // The offset has already put the content on the edge; this lets part of the pull back
            // in. Dragged 50 past the edge of a view of 100, it rests about 21.6 past it.
            if (At(offset, axis) != 0) At(position, axis) -= RubberDelta(At(offset, axis), Size(view, axis));
        }
    }
    SetContentPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& eventData) {
    if (eventData.button == InputButton::Left) m_Dragging = false;
}

void ScrollRect::OnScroll(PointerEventData& eventData) {
    if (!isActiveAndEnabled() || !content()) return;
    Vector2 delta = eventData.scrollDelta;
    // A positive wheel y lowers the content, which brings what lies above into view.
    delta.y *= -1;
    if (m_Vertical && !m_Horizontal) {
        // With a single axis enabled the stronger component drives it, so a sideways wheel still
        // scrolls a vertical list.
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    }
    if (m_Horizontal && !m_Vertical) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0;
    }
    Vector2 position = content()->anchoredPosition() + delta * m_ScrollSensitivity;
    // Elastic content may overshoot here; LateUpdate brings it back.
    if (m_Movement == MovementType::Clamped) position += CalculateOffset(position - content()->anchoredPosition());
    SetContentPosition(position);
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content();
    if (!c) return;
    const float dt = Time::unscaledDeltaTime();
    const Vector2 offset = CalculateOffset({0, 0});
    // During a drag the pointer alone places the content, so spring and glide wait for the
    // release.
    if (!m_Dragging && dt > 0 && (offset != Vector2{0, 0} || m_Velocity != Vector2{0, 0})) {
        Vector2 position = c->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            if (m_Movement == MovementType::Elastic && At(offset, axis) != 0) {
                // A critically damped return towards the edge over about the elasticity.
                float k = 1 - std::exp(-dt / std::max(m_Elasticity * 0.3f, 1e-4f));
                // The exponential makes the return independent of frame rate. With elasticity 0.1
                // and a frame of 1/60 s, k is about 0.43, so each frame closes 43% of the gap
                // left.
                At(position, axis) += At(offset, axis) * k;
                At(m_Velocity, axis) = 0;
            } else if (m_Inertia) {
                // The rate is the share of speed left after one second: at 0.135, a speed of 1000
                // falls to 135, however many frames that takes.
                At(m_Velocity, axis) *= std::pow(m_Deceleration, dt);
                // Decay alone would approach zero without end; the cutoff lets the content come to
                // rest.
                if (std::fabs(At(m_Velocity, axis)) < 1) At(m_Velocity, axis) = 0;
                At(position, axis) += At(m_Velocity, axis) * dt;
            } else {
                At(m_Velocity, axis) = 0;
            }
        }
        if (m_Movement == MovementType::Clamped) position += CalculateOffset(position - c->anchoredPosition());
        SetContentPosition(position);
    }
    // Must run before AfterMove, which overwrites m_PreviousPosition with the current one.
    if (m_Dragging && m_Inertia && dt > 0 && m_HasPrevious) {
        Vector2 moved = (c->anchoredPosition() - m_PreviousPosition) / dt;
        // Blending smooths uneven pointer movement: a frame of 1/60 s counts for a sixth, one of
        // 0.1 s or more replaces the old velocity. Holding still before the release lets the throw
        // die down.
        m_Velocity = Vector2::Lerp(m_Velocity, moved, std::min(dt * 10, 1.0f));
    }
    AfterMove();
}

void ScrollRect::AfterMove() {
    // Both callers have checked that there is content.
    const Vector2 position = content()->anchoredPosition();
    if (m_HasPrevious && position == m_PreviousPosition) return;
    // Stored before the listeners run, so a listener that sets the position again is compared with
    // this one.
    m_PreviousPosition = position;
    m_HasPrevious = true;
    const Vector2 normalized = normalizedPosition();
    // A notifying set would come back through SetNormalized, and a bar with steps would then pull
    // the content to its rounded value.
    if (Scrollbar* bar = horizontalScrollbar()) bar->SetValueWithoutNotify(normalized.x);
    if (Scrollbar* bar = verticalScrollbar()) bar->SetValueWithoutNotify(normalized.y);
    m_OnValueChanged.Invoke(normalized);
}

float ScrollRect::NormalizedAlong(int axis) const {
    const Rect content = ContentBounds(), view = ViewBounds();
    const float room = Size(content, axis) - Size(view, axis);
    if (room <= 0) return Min(view, axis) > Min(content, axis) ? 1.0f : 0.0f;
    // With a view of 0..100 and content of -60..240, room is 200 and the result 0.3. Content
    // pulled past an edge gives a value outside 0..1.
    return (Min(view, axis) - Min(content, axis)) / room;
}

float ScrollRect::horizontalNormalizedPosition() const { return NormalizedAlong(0); }
float ScrollRect::verticalNormalizedPosition() const { return NormalizedAlong(1); }

void ScrollRect::normalizedPosition(Vector2 value) {
    // The axes are placed one after the other, so listeners can be called twice, first with only x
    // changed.
    SetNormalized(value.x, 0);
    SetNormalized(value.y, 1);
}

void ScrollRect::SetNormalized(float value, int axis) {
    RectTransform* c = content();
    if (!c) return;
    const Rect content = ContentBounds(), view = ViewBounds();
    const float room = Size(content, axis) - Size(view, axis);
    // The inverse of NormalizedAlong: value 0.3 with room 200 and a view starting at 0 wants the
    // content to start at -60. The value is not clamped, and an axis switched off for dragging can
    // still be placed.
    const float wantMin = Min(view, axis) - value * room;
    const float shift = wantMin - Min(content, axis);
    // Ignoring tiny shifts keeps rounding noise from stopping a glide, since a real placement
    // clears the velocity on both axes.
    if (std::fabs(shift) < 0.01f) return;
    Vector2 position = c->anchoredPosition();
    At(position, axis) += shift;
    c->anchoredPosition(position);
    m_Velocity = {0, 0};
    AfterMove();
}

}  // namespace engine
