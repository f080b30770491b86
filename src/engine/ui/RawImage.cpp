/*
 * Draws a texture as one quad over the rectangle, and takes its preferred size from the part of
 * the texture the UV window spans.
 */
#include "engine/ui/RawImage.h"

#include <cmath>

#include "engine/graphics/Texture.h"
#include "engine/ui/RectTransform.h"

namespace engine {

float RawImage::preferredWidth() const {
    const Texture* t = texture();
    return t ? t->width() * std::fabs(m_UvRect.width) : 0;
}

float RawImage::preferredHeight() const {
    const Texture* t = texture();
    return t ? t->height() * std::fabs(m_UvRect.height) : 0;
}

// Both anchors are brought together first, so the size delta is the whole size. A texture 256 wide
// with a window width of -0.5 becomes 128 wide.
void RawImage::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!texture() || !rt) return;
    rt->anchorMax(rt->anchorMin());
    rt->sizeDelta({std::round(preferredWidth()), std::round(preferredHeight())});
}

void RawImage::PopulateMesh(DrawCommand& command) const {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Rect r = rt->rect();
    command.AddQuad({r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}, m_UvRect,
                    color());
}

}  // namespace engine
