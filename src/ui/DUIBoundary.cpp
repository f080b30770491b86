/*
 * Moves a rectangle by just the distance it sticks out of its boundary, one axis at a time. The
 * end of a drag runs the member Set(), which hands the fields to the static one; that one can also
 * be called alone.
 */
#include "ui/DUIBoundary.h"

void DUIBoundary::Set() {
    if (gameObject()) Set(m_TargetUI.Get(), m_BoundaryRect.Get(), m_LimitX, m_LimitY, m_PaddingX, m_PaddingY);
}

void DUIBoundary::Set(engine::RectTransform* target, engine::RectTransform* boundary, bool limitX, bool limitY,
                      float paddingX, float paddingY) {
    if (!target || !boundary) return;
    const engine::Vector2 position = target->anchoredPosition();
    const engine::Vector2 size = target->rect().size();
    const engine::Vector2 anchorMin = target->anchorMin(), anchorMax = target->anchorMax(), pivot = target->pivot();
    const engine::Vector2 bounds = boundary->rect().size();
    engine::Vector2 moved = position;
    // Both corrections come from the position before the first, so a target larger than its
    // boundary gets both.
    auto limit = [](float a, float t, float padding, float n, float x, float p, float b, float& out) {
        const float low = a - t * 0.5f - padding;
        const float high = a + t * 0.5f + padding;
        // The boundary's low edge in anchored coordinates, shifted so that it compares with a
        // centred target whatever the pivot. With centred anchors and pivot, b 1000, t 200, a 450
        // and padding 10, edge is -500 and high is 560, so the target moves back 60 to 390.
        const float edge = (x - n) * b * -0.5f - n * b + (p - 0.5f) * t;
        if (low < edge) out += edge - low;
        if (high > edge + b) out -= high - b - edge;
    };
    if (limitX) limit(position.x, size.x, paddingX, anchorMin.x, anchorMax.x, pivot.x, bounds.x, moved.x);
    if (limitY) limit(position.y, size.y, paddingY, anchorMin.y, anchorMax.y, pivot.y, bounds.y, moved.y);
    target->anchoredPosition(moved);
}

void DUIBoundary::OnEndDrag(engine::PointerEventData&) {
    Set();
    if (m_DoubleCheck) Invoke("DoubleCheck", [this] { Set(); }, 0.1f);
}
