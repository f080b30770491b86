#pragma once

#include "engine/Object.h"
#include "engine/Rect.h"
#include "engine/Vector.h"
#include "engine/graphics/Texture2D.h"

namespace engine {


// A region of a texture drawn as an image. The border (left, bottom, right, top, in pixels) marks
// the edges that stay unscaled when the image is sliced.
class Sprite : public Object {
public:
    // pivot is normalised over rect ((0.5, 0.5) is the centre). Null, with a logged error, for no
    // texture or a rect outside the texture.
    static Ref<Sprite> Create(Texture2D* texture, Rect rect, Vector2 pivot, float pixelsPerUnit = 100.0f,
                              Vector4 border = Vector4::zero());

    // Null once the texture was destroyed.
    Texture2D* texture() const { return m_Texture.Get(); }
    Rect rect() const { return m_Rect; }
    Rect textureRect() const { return m_Rect; }
    // In pixels from the rect's lower-left corner.
    Vector2 pivot() const { return m_Pivot; }
    float pixelsPerUnit() const { return m_PixelsPerUnit; }
    Vector4 border() const { return m_Border; }

    Sprite(Texture2D* texture, Rect rect, Vector2 pivotPixels, float pixelsPerUnit, Vector4 border);

private:
    Ref<Texture2D> m_Texture;
    Rect m_Rect;
    Vector2 m_Pivot;
    float m_PixelsPerUnit;
    Vector4 m_Border;
};

}  // namespace engine
