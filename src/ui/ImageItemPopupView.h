#pragma once

#include "engine/core/Behaviour.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "ui/DImageDisplayHandler.h"

// The enlarged view of one grid item over a dimmed backdrop (the image on its own root). It fades
// in over 0.35 s; only then does its close button work. A loaded texture is its own.
class ImageItemPopupView : public engine::Behaviour {
public:
    engine::Ref<engine::Image> m_Image;
    engine::Ref<engine::RawImage> m_RawImage;
    engine::Ref<engine::Button> m_Button;
    engine::Ref<DImageDisplayHandler> m_ImageDisplayHandler;
    engine::Ref<engine::RectTransform> m_RectTransform;

    void Setup(engine::Sprite* sprite);
    void Setup(engine::Texture2D* texture);
    void _Setup();
};
