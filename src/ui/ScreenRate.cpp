/*
 * Supplies the arithmetic for sizing by screen fractions: Scale finds the pixels per unit, which
 * Fill divides by, so neither component may be zero.
 */
#include "ui/ScreenRate.h"

#include <algorithm>

#include "engine/input/Screen.h"
#include "ui/DTopCanvas.h"

namespace ScreenRate {

engine::Vector2 Scale(const engine::RectTransform* canvasRectT) {
    if (canvasRectT) return {canvasRectT->localScale().x, canvasRectT->localScale().y};
    if (DTopCanvas* top = DTopCanvas::Instance()) return {top->ScaleX(), top->ScaleY()};
    return {1, 1};
}

engine::Vector2 Fill(float rateX, float rateY, int square, engine::Vector2 scale) {
    // Rates of 0.5 on 1920 by 1080 at scale 1.5 give 640 by 360; square 1 makes both 360, another
    // non-zero value both 640.
    float w = rateX * engine::Screen::width() / scale.x;
    float h = rateY * engine::Screen::height() / scale.y;
    if (square == 1) {
        w = h = std::min(w, h);
    } else if (square != 0) {
        w = h = std::max(w, h);
    }
    return {w, h};
}

void RecordDefault(engine::Vector2& recorded, const engine::RectTransform* rect) {
    // A length under 0.00001 counts as unset, so a later call cannot replace a recorded size.
    if (recorded.sqrMagnitude() < 1e-10f) recorded = rect->sizeDelta();
}

}  // namespace ScreenRate
