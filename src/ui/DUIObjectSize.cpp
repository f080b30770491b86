/*
 * Sets an object's size from screen fractions, after an optional wait, then raises its event and
 * may remove itself. Each axis is decided on its own, with no regard to a picture's ratio.
 */
#include "ui/DUIObjectSize.h"

#include "engine/Debug.h"
#include "engine/core/Waits.h"
#include "ui/ScreenRate.h"

void DUIObjectSize::SetUI(float delay) { StartRoutine(Run(delay)); }

engine::Routine DUIObjectSize::Run(float delay) {
    if (delay > 0) co_await engine::WaitForSeconds{delay};
    Apply();
}

void DUIObjectSize::Apply() {
    rectTransform = dynamic_cast<engine::RectTransform*>(transform());
    engine::RectTransform* rt = rectTransform.Get();
    if (!rt) {
        engine::Debug::LogError("DUIObjectSize require RectTransform for this UI object");
        return;
    }
    // Must come before the size is written below, since an axis without a positive rate takes this
    // default.
    ScreenRate::RecordDefault(defaultSizeDelta, rt);
    const engine::Vector2 fill =
        ScreenRate::Fill(m_FillRateX, m_FillRateY, static_cast<int>(m_Square), ScreenRate::Scale(canvasRectT.Get()));
    engine::Vector2 size = rt->sizeDelta();
    size.x = m_FillRateX > 0 ? fill.x : defaultSizeDelta.x;
    size.y = m_FillRateY > 0 ? fill.y : defaultSizeDelta.y;
    rt->sizeDelta(size);
    m_OnExecuted.Invoke();
    if (m_ShouldDestroy) engine::Object::Destroy(this);
}
