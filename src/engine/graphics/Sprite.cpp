/*
 * Makes sprites by checking a requested region against its texture and converting the pivot to
 * pixels. The constructor stores its arguments unchecked, so these guarantees hold just for
 * sprites made through Create.
 */
#include "engine/graphics/Sprite.h"

#include <string>

#include "engine/Debug.h"
#include "engine/graphics/Texture2D.h"

namespace engine {

Sprite::Sprite(Texture2D* texture, Rect rect, Vector2 pivotPixels, float pixelsPerUnit, Vector4 border)
    : m_Texture(texture), m_Rect(rect), m_Pivot(pivotPixels), m_PixelsPerUnit(pixelsPerUnit), m_Border(border) {}

Ref<Sprite> Sprite::Create(Texture2D* texture, Rect rect, Vector2 pivot, float pixelsPerUnit, Vector4 border) {
    if (!texture) {
        Debug::LogError("[Sprite] Create: no texture");
        return nullptr;
    }
    // Touching the far edge is allowed, so a rect covering the whole texture passes.
    if (rect.x < 0 || rect.y < 0 || rect.width < 0 || rect.height < 0 || rect.xMax() > texture->width() ||
        rect.yMax() > texture->height()) {
        Debug::LogError("[Sprite] Create: the rect lies outside the " + std::to_string(texture->width()) + "x" +
                        std::to_string(texture->height()) + " texture");
        return nullptr;
    }
    if (pixelsPerUnit <= 0) pixelsPerUnit = 100.0f;
    // The pivot scales with the rect: (0.5, 0.5) on a 64x32 rect is stored as (32, 16).
    return New<Sprite>(texture, rect, Vector2(pivot.x * rect.width, pivot.y * rect.height), pixelsPerUnit, border);
}

}  // namespace engine
