#pragma once

#include "engine/Vector.h"
#include "engine/core/Behaviour.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"

// Shows a picture in an image or raw image element and sizes the element to fit the picture into
// a bounding box: the picture's own size, a fixed size, another rectangle's size or the screen.
// With m_AutoClearTexture the texture an element showed is treated as the element's own and
// destroyed before the next picture is shown.
class DImageDisplayHandler : public engine::Behaviour {
public:
    enum class BoundingTarget { Size = 0, RectTransform = 1, Screen = 2 };
    enum class BoundingType { SetNativeSize = 0, WidthAndHeight = 1, Width = 2, Height = 3, FillAll = 4 };

    BoundingTarget m_BoundingTarget = BoundingTarget::Size;
    engine::Ref<engine::RectTransform> m_RectTransform;
    engine::Vector2 m_Size{512, 512};
    BoundingType m_BoundingType = BoundingType::SetNativeSize;
    float m_ScaleFactor = 1;
    bool m_AutoClearTexture = true;
    bool m_Rotated_90 = false;

    void SetImage(engine::Image* image, engine::Sprite* sprite);
    void SetImage(engine::Image* image, engine::Texture2D* texture);
    void SetRawImage(engine::RawImage* rawImage, engine::Sprite* sprite);
    // Any texture: a decoded picture, a render target, a camera feed.
    void SetRawImage(engine::RawImage* rawImage, engine::Texture* texture);
    // Sizing only, for content of this pixel size shown by other means.
    void SetImage(engine::Image* image, float width, float height);
    void SetRawImage(engine::RawImage* rawImage, float width, float height);

    void Clear(engine::Image* image);
    void Clear(engine::RawImage* rawImage);

    // The element's width and height, before any quarter turn, for a picture of tw x th pixels.
    engine::Vector2 _CalculateSize(float tw, float th) const;
    static engine::Ref<engine::Sprite> _TextureToSprite(engine::Texture2D* texture);

private:
    void _SetSize(engine::Image* image);
    void _SetSize(engine::RawImage* rawImage);
    void _ApplyScaleFactor(engine::Transform* transform) const;
    void Size(engine::Graphic* element, float tw, float th);
};
