/*
 * Turns a sprite into one textured quad, sized in world units about its pivot and carried through
 * the object's matrix and the projection into pixels.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/Transform.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture2D.h"
#include "engine/render/TextureBinding.h"

namespace engine {

void SpriteRenderer::BuildCommands(const PixelProjection& projection, DrawBuffer& out) const {
    const Sprite* s = sprite();
    const Texture2D* texture = s ? s->texture() : nullptr;
    if (!texture || texture->width() <= 0 || texture->height() <= 0) return;
    const Rect r = s->rect();
    const float ppu = s->pixelsPerUnit() > 0 ? s->pixelsPerUnit() : 100.0f;
    // The pivot lands on the local origin: a rect 64 wide with pivot.x 32 at 100 pixels per unit
    // runs from -0.32 to 0.32.
    const float x0 = -s->pivot().x / ppu, y0 = -s->pivot().y / ppu;
    const float x1 = x0 + r.width / ppu, y1 = y0 + r.height / ppu;
    const float tw = static_cast<float>(texture->width()), th = static_cast<float>(texture->height());
    Rect uv{r.x / tw, r.y / th, r.width / tw, r.height / th};
    // A flip starts at the far edge with a negative size, so the corners stay put: x 0.25, width
    // 0.5 becomes x 0.75, width -0.5.
    if (m_FlipX) uv = {uv.xMax(), uv.y, -uv.width, uv.height};
    if (m_FlipY) uv = {uv.x, uv.yMax(), uv.width, -uv.height};

    const Matrix4x4& m = transform()->localToWorldMatrix();
    auto pixel = [&](float x, float y) {
        Vector3 p = projection.WorldToPixel(m.MultiplyPoint3x4({x, y, 0}));
        return Vector2{p.x, p.y};
    };
    DrawCommand& command = out.Add();
    command.AddQuad(pixel(x0, y0), pixel(x0, y1), pixel(x1, y1), pixel(x1, y0), uv, m_Color);
    command.texture = BindTexture(texture);
}

}  // namespace engine
