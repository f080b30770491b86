/*
 * Places and sizes a UI object in canvas units worked out from the screen. SetUI starts a routine
 * that waits if asked and then calls Apply, which centres the anchors, sets the position, sizes
 * the object through ApplySize and last raises the done event. Anchors come first because the
 * position is measured from them.
 */
#include "ui/DUIObjectPosition.h"

#include "engine/Debug.h"
#include "engine/core/Waits.h"
#include "engine/graphics/Texture.h"
#include "engine/input/Screen.h"
#include "ui/ScreenRate.h"

// A second call starts another run and does not cancel one still waiting.
void DUIObjectPosition::SetUI(float delay) { StartRoutine(Run(delay)); }

engine::Routine DUIObjectPosition::Run(float delay) {
    if (delay > 0) co_await engine::WaitForSeconds{delay};
    Apply();
}

engine::Vector2 DUIObjectPosition::PictureSize() {
    // The object's own components are looked up only when neither reference is assigned. A sprite
    // is preferred to a raw texture.
    if (!m_ProportionalRefImage && !m_ProportionalRefRawImage) {
        m_ProportionalRefImage = GetComponent<engine::Image>();
        m_ProportionalRefRawImage = GetComponent<engine::RawImage>();
    }
    if (engine::Image* image = m_ProportionalRefImage.Get(); image && image->sprite()) {
        return image->sprite()->rect().size();
    }
    if (engine::RawImage* raw = m_ProportionalRefRawImage.Get(); raw && raw->texture()) {
        return {static_cast<float>(raw->texture()->width()), static_cast<float>(raw->texture()->height())};
    }
    return {0, 0};
}

void DUIObjectPosition::Apply() {
    rectTransform = dynamic_cast<engine::RectTransform*>(transform());
    engine::RectTransform* rt = rectTransform.Get();
    if (!rt) {
        engine::Debug::LogError("DUIObjectPosition require RectTransform for this UI object");
        return;
    }
    if (m_ForceCenterMiddle) {
        engine::RectLayout layout = rt->Layout();
        layout.anchorMin = layout.anchorMax = {0.5f, 0.5f};
        rt->Layout(layout);
    }
    const engine::Vector2 scale = ScreenRate::Scale(canvasRectT.Get());
    if (m_EnablePosition) {
        const engine::Vector2 current = rt->anchoredPosition();
        // Screen pixels are divided by the canvas scale to give canvas units: width 1080, rate 0.5
        // and scale 2 give 135, plus the padding.
        float x = m_StaticX ? current.x : m_PaddingX + engine::Screen::width() * 0.5f * m_PositionRateX / scale.x;
        float y = m_StaticY ? current.y : m_PaddingY + engine::Screen::height() * 0.5f * m_PositionRateY / scale.y;
        rt->anchoredPosition({x, y});
    }
    if (m_EnableFillRate) ApplySize(scale);
    // Raised even when positioning and sizing are both off, but not when the rectangle is absent.
    // It precedes the removal so that listeners run while the component exists.
    m_OnPositionDone.Invoke();
    if (m_ShouldDestroy) engine::Object::Destroy(this);
}

void DUIObjectPosition::ApplySize(engine::Vector2 scale) {
    engine::RectTransform* rt = rectTransform.Get();
    ScreenRate::RecordDefault(defaultSizeDelta, rt);
    const engine::Vector2 picture = PictureSize();
    const bool hasPicture = picture.x > 0 && picture.y > 0;
    const engine::Vector2 fill = ScreenRate::Fill(m_FillRateX, m_FillRateY, static_cast<int>(m_Square), scale);
    const float pw = picture.x, ph = picture.y;

    if (m_Proportional && hasPicture) {
        // The width rate wins when both are set. A fill width of 400 with a 200 x 100 picture
        // gives 400 x 200.
        if (m_FillRateX > 0) rt->sizeDelta({fill.x, fill.x * ph / pw});
        else if (m_FillRateY > 0) rt->sizeDelta({fill.y * pw / ph, fill.y});
        else rt->sizeDelta(defaultSizeDelta);
    } else {
        engine::Vector2 size = rt->sizeDelta();
        size.x = m_FillRateX > 0 ? fill.x : defaultSizeDelta.x;
        size.y = m_FillRateY > 0 ? fill.y : defaultSizeDelta.y;
        rt->sizeDelta(size);
    }
    // Capping keeps the picture's ratio, so without a picture there is nothing to keep.
    if (m_ConstraintWH && hasPicture) {
        engine::Vector2 size = rt->sizeDelta();
        // Height is capped before width, and the second cap can only shrink the result further.
        // With a fill of 400 x 150, a 400 x 200 size becomes 300 x 150, which already fits the
        // width.
        if (size.y > fill.y && m_FillRateY > 0) size = {fill.y * pw / ph, fill.y};
        if (size.x > fill.x && m_FillRateX > 0) size = {fill.x, fill.x * ph / pw};
        rt->sizeDelta(size);
    }
}
