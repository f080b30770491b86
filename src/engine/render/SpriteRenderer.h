#pragma once

#include "engine/Color.h"
#include "engine/render/Renderer.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture2D.h"

namespace engine {

// Draws a sprite in the world: its picture's size in pixels over its pixels per unit, placed
// about the sprite's pivot at the object's position.
class SpriteRenderer : public Renderer {
public:
    Sprite* sprite() const { return m_Sprite.Get(); }
    void sprite(Sprite* sprite) { m_Sprite = sprite; }
    Color color() const { return m_Color; }
    void color(Color color) { m_Color = color; }
    bool flipX() const { return m_FlipX; }
    void flipX(bool flip) { m_FlipX = flip; }
    bool flipY() const { return m_FlipY; }
    void flipY(bool flip) { m_FlipY = flip; }

    void BuildCommands(const PixelProjection& projection, DrawBuffer& out) const override;

private:
    Ref<Sprite> m_Sprite;
    Color m_Color = Color::white();
    bool m_FlipX = false;
    bool m_FlipY = false;
};

}  // namespace engine
