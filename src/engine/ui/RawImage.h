#pragma once

#include "engine/Rect.h"
#include "engine/graphics/Texture.h"
#include "engine/ui/Graphic.h"

namespace engine {

// Shows any texture (a camera's, a render target, a decoded picture) through a UV window; a
// window with a negative width or height mirrors the picture.
class RawImage : public Graphic {
public:
    Texture* texture() const { return m_Texture.Get(); }
    void texture(Texture* texture) { m_Texture = texture; }
    Rect uvRect() const { return m_UvRect; }
    void uvRect(Rect rect) { m_UvRect = rect; }

    Texture* mainTexture() const override { return texture(); }
    void SetNativeSize() override;
    void PopulateMesh(DrawCommand& command) const override;
    float preferredWidth() const override;
    float preferredHeight() const override;

private:
    Ref<Texture> m_Texture;
    Rect m_UvRect{0, 0, 1, 1};
};

}  // namespace engine
