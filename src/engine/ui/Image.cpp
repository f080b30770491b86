/*
 * Turns a sprite and the fill settings into an ImageShape, which BuildImageGeometry makes into
 * polygons. The override sprite, when set, is used throughout in place of the plain one. Pixel
 * sizes become local units through pixelsPerUnit, so native size, preferred size and slice borders
 * scale alike.
 */
#include "engine/ui/Image.h"

#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// A sprite of 200 pixels per unit on a canvas with a reference of 100 gives 2, so 64 pixels span
// 32 units. The result is above zero even for bad settings, since callers divide by it.
float Image::pixelsPerUnit() const {
    const Sprite* s = overrideSprite();
    float reference = 100;
    if (const Canvas* c = canvas()) reference = c->referencePixelsPerUnit();
    float ppu = s ? s->pixelsPerUnit() : 100;
    return reference > 0 && ppu > 0 ? ppu / reference : 1;
}

Texture* Image::mainTexture() const {
    const Sprite* s = overrideSprite();
    return s ? s->texture() : nullptr;
}

void Image::SetNativeSize() {
    const Sprite* s = overrideSprite();
    RectTransform* rt = rectTransform();
    if (!s || !rt) return;
    Vector2 size = s->rect().size() / pixelsPerUnit();
    // With both anchors together, sizeDelta is the size itself and not an addition to a stretched
    // parent span.
    rt->anchorMax(rt->anchorMin());
    rt->sizeDelta(size);
}

float Image::preferredWidth() const {
    const Sprite* s = overrideSprite();
    if (!s) return 0;
    // A sliced picture can shrink until only its borders are left, so those are its preferred
    // width.
    if (m_Type == Type::Sliced || m_Type == Type::Tiled) return (s->border().x + s->border().z) / pixelsPerUnit();
    return s->rect().width / pixelsPerUnit();
}

float Image::preferredHeight() const {
    const Sprite* s = overrideSprite();
    if (!s) return 0;
    if (m_Type == Type::Sliced || m_Type == Type::Tiled) return (s->border().y + s->border().w) / pixelsPerUnit();
    return s->rect().height / pixelsPerUnit();
}

void Image::PopulateMesh(DrawCommand& command) const {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    ImageShape shape;
    shape.rect = rt->rect();
    shape.type = m_Type;
    shape.fillMethod = m_FillMethod;
    shape.fillOrigin = m_FillOrigin;
    shape.fillClockwise = m_FillClockwise;
    shape.fillAmount = m_FillAmount;
    shape.fillCenter = m_FillCenter;
    shape.color = color();
    const Sprite* s = overrideSprite();
    const Texture2D* texture = s ? s->texture() : nullptr;
    if (texture && texture->width() > 0 && texture->height() > 0) {
        const float tw = static_cast<float>(texture->width()), th = static_cast<float>(texture->height());
        const Rect sr = s->rect();
        // The sprite's pixel window becomes fractions of the whole texture; the borders below are
        // needed both in local units and as such fractions.
        shape.uv = {sr.x / tw, sr.y / th, sr.width / tw, sr.height / th};
        const Vector4 b = s->border();
        const float ppu = pixelsPerUnit();
        shape.border = {b.x / ppu, b.y / ppu, b.z / ppu, b.w / ppu};
        shape.uvBorder = {b.x / tw, b.y / th, b.z / tw, b.w / th};
        if (m_PreserveAspect && (m_Type == Type::Simple || m_Type == Type::Filled) && sr.height > 0 &&
            shape.rect.height > 0) {
            // Fit the picture inside the rectangle about the pivot's side of it.
            const float pictureRatio = sr.width / sr.height, rectRatio = shape.rect.width / shape.rect.height;
            const Vector2 pivot = rt->pivot();
            Rect& r = shape.rect;
            // A square picture in a 200 by 100 rectangle takes the second branch: w is 100, and a
            // pivot of 0.5 moves x by 50 to centre it.
            if (pictureRatio > rectRatio) {
                float h = r.width / pictureRatio;
                r.y += (r.height - h) * pivot.y;
                r.height = h;
            } else {
                float w = r.height * pictureRatio;
                r.x += (r.width - w) * pivot.x;
                r.width = w;
            }
        }
    } else if (m_Type == Type::Sliced || m_Type == Type::Tiled) {
        // Without a texture there are no borders to slice by, so a plain coloured quad is drawn.
        shape.type = Type::Simple;
    }
    BuildImageGeometry(shape, command);
}

}  // namespace engine
