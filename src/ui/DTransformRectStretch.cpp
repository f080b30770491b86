/*
 * Pins rectangles to their parents' corners and insets them by margins, for its own list or for a
 * direct caller.
 */
#include "ui/DTransformRectStretch.h"

void DTransformRectStretch::SetStretch(engine::RectTransform* rect, float left, float right, float top, float bottom) {
    if (!rect) return;
    engine::RectLayout layout = rect->Layout();
    layout.anchorMin = {0, 0};
    layout.anchorMax = {1, 1};
    // Offsets are measured from the anchors set above. Positive margins point inward, so right 10
    // and top 20 give an offset of (-10, -20).
    layout.OffsetMax({-right, -top});
    layout.OffsetMin({left, bottom});
    rect->Layout(layout);
}

void DTransformRectStretch::OnEnable() {
    for (const engine::Ref<engine::RectTransform>& rect : m_RectTransforms) {
        if (rect) SetStretch(rect.Get(), m_Left, m_Right, m_Top, m_Bottom);
    }
    if (m_DestroyOnComplete) engine::Object::Destroy(this);
}
