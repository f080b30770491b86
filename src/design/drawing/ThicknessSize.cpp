/*
 * Marks a thickness button as chosen through its picture's alpha alone: 0.5 when selected, 1
 * otherwise. The rest of the colour is read and written back unchanged.
 */
#include "design/drawing/ThicknessSize.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace Nimbo::Vellic::Logic {

void ThicknessSize::EnableSelection() { SetAlpha(0.5f); }

void ThicknessSize::DisableSelection() { SetAlpha(1); }

void ThicknessSize::SetAlpha(float alpha) {
    auto* image = GetComponent<engine::Image>();
    if (!image) return;
    engine::Color c = image->color();
    c.a = alpha;
    image->color(c);
}

}  // namespace Nimbo::Vellic::Logic
