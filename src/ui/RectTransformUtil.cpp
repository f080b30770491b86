/*
 * Converts the pointer from screen pixels to container units and moves the origin to the centre.
 */
#include "ui/RectTransformUtil.h"

#include "engine/input/Input.h"
#include "engine/input/Screen.h"

engine::Vector3 RectTransformUtil::MousePointToAnchoredPosition(const engine::RectTransform* container) {
    if (!container) return {};
    const engine::Rect r = container->rect();
    const float w = r.width, h = r.height;
    const engine::Vector3 pointer = engine::Input::mousePosition();
    const float screenW = static_cast<float>(engine::Screen::width()), screenH = static_cast<float>(engine::Screen::height());
    // On a 1920 pixel wide screen with a container 1280 wide, the ratio is 1.5, so pointer x 1920
    // gives 1280 - 640 = 640 and x 960 gives 0.
    return {pointer.x / (screenW / w) - w * 0.5f, pointer.y / (screenH / h) - h * 0.5f, 0};
}
