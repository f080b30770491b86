/*
 * Sizes an element to the picture it is given. The calls that take a picture destroy the old
 * texture first if m_AutoClearTexture is on, assign the new one, then run _SetSize, which either
 * takes the element's native size or passes the texture's pixel size through Size to
 * _CalculateSize. The overloads with a width and height run just that last part. The scale factor
 * is applied on both paths and multiplies the fitted size on screen.
 */
#include "ui/DImageDisplayHandler.h"

#include "engine/input/Screen.h"

engine::Vector2 DImageDisplayHandler::_CalculateSize(float tw, float th) const {
    engine::Vector2 box;
    switch (m_BoundingTarget) {
        case BoundingTarget::Size: box = m_Size; break;
        case BoundingTarget::RectTransform:
            if (m_RectTransform) box = m_RectTransform->rect().size();
            break;
        case BoundingTarget::Screen:
            box = {static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())};
            break;
    }
    // A picture without a size has no ratio to fit by; it keeps its own size.
    if (tw <= 0 || th <= 0) return {tw, th};
    const float BW = box.x, BH = box.y, r = tw / th;
    const bool turned = m_Rotated_90;
    switch (m_BoundingType) {
        case BoundingType::WidthAndHeight:
            // BW / r is the height at full box width. For a 1024 x 512 picture in a 400 x 400 box,
            // r is 2 and 400 / 2 = 200 fits, so the size is 400 x 200. Were it above BH, the
            // height would be the limit.
            if (!turned) return BW / r > BH ? engine::Vector2{BH * r, BH} : engine::Vector2{BW, BW / r};
            // After a quarter turn the element's width lies along the box height. With r = 2 in a
            // 400 x 600 box, 400 * 2 = 800 exceeds 600, so the element is 600 x 300 and shows as
            // 300 x 600.
            return BW * r > BH ? engine::Vector2{BH, BH / r} : engine::Vector2{BW * r, BW};
        case BoundingType::Width:
            return turned ? engine::Vector2{BW * r, BW} : engine::Vector2{BW, BW / r};
        case BoundingType::Height:
            return turned ? engine::Vector2{BH, BH / r} : engine::Vector2{BH * r, BH};
        case BoundingType::FillAll:
            // The reversed comparison makes the picture cover the box and overhang one side: r = 2
            // in 400 x 400 gives 200 < 400, hence 800 x 400.
            if (!turned) return BW / r < BH ? engine::Vector2{BH * r, BH} : engine::Vector2{BW, BW / r};
            return BW * r < BH ? engine::Vector2{BH, BH / r} : engine::Vector2{BW * r, BW};
        case BoundingType::SetNativeSize:
            break;
    }
    return {tw, th};
}

engine::Ref<engine::Sprite> DImageDisplayHandler::_TextureToSprite(engine::Texture2D* texture) {
    if (!texture) return {};
    return engine::Sprite::Create(texture, {0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())},
                                  {0.5f, 0.5f}, 100.0f);
}

void DImageDisplayHandler::_ApplyScaleFactor(engine::Transform* transform) const {
    if (transform) transform->localScale({m_ScaleFactor, m_ScaleFactor, 1});
}

void DImageDisplayHandler::Size(engine::Graphic* element, float tw, float th) {
    if (engine::RectTransform* rt = element->rectTransform()) rt->sizeDelta(_CalculateSize(tw, th));
    _ApplyScaleFactor(element->transform());
}

void DImageDisplayHandler::_SetSize(engine::Image* image) {
    if (m_BoundingType == BoundingType::SetNativeSize) {
        image->SetNativeSize();
        _ApplyScaleFactor(image->transform());
        return;
    }
    // Without a sprite or texture the size passed on is 0 x 0, which _CalculateSize returns
    // unchanged, so the element collapses.
    const engine::Sprite* sprite = image->sprite();
    const engine::Texture2D* texture = sprite ? sprite->texture() : nullptr;
    // The whole texture's size, not the sprite's part of it.
    Size(image, texture ? static_cast<float>(texture->width()) : 0, texture ? static_cast<float>(texture->height()) : 0);
}

void DImageDisplayHandler::_SetSize(engine::RawImage* rawImage) {
    if (m_BoundingType == BoundingType::SetNativeSize) {
        rawImage->SetNativeSize();
        _ApplyScaleFactor(rawImage->transform());
        return;
    }
    const engine::Texture* texture = rawImage->texture();
    Size(rawImage, texture ? static_cast<float>(texture->width()) : 0, texture ? static_cast<float>(texture->height()) : 0);
}

void DImageDisplayHandler::SetImage(engine::Image* image, engine::Sprite* sprite) {
    if (!image) return;
    // Has to come before the assignment, because Clear destroys whatever the element shows at that
    // moment. With m_AutoClearTexture on, the new sprite must not use the texture already on
    // display.
    if (m_AutoClearTexture) Clear(image);
    image->sprite(sprite);
    _SetSize(image);
}

void DImageDisplayHandler::SetImage(engine::Image* image, engine::Texture2D* texture) {
    if (!image) return;
    if (m_AutoClearTexture) Clear(image);
    image->sprite(_TextureToSprite(texture).Get());
    _SetSize(image);
}

void DImageDisplayHandler::SetRawImage(engine::RawImage* rawImage, engine::Sprite* sprite) {
    // The raw image gets the sprite's whole texture, even if the sprite covers just a part of it.
    SetRawImage(rawImage, sprite ? static_cast<engine::Texture*>(sprite->texture()) : nullptr);
}

void DImageDisplayHandler::SetRawImage(engine::RawImage* rawImage, engine::Texture* texture) {
    if (!rawImage) return;
    if (m_AutoClearTexture) Clear(rawImage);
    rawImage->texture(texture);
    _SetSize(rawImage);
}

void DImageDisplayHandler::SetImage(engine::Image* image, float width, float height) {
    if (image) Size(image, width, height);
}

void DImageDisplayHandler::SetRawImage(engine::RawImage* rawImage, float width, float height) {
    if (rawImage) Size(rawImage, width, height);
}

void DImageDisplayHandler::Clear(engine::Image* image) {
    if (!image || !image->sprite() || !image->sprite()->texture()) return;
    engine::Object::Destroy(image->sprite()->texture());
    image->sprite(nullptr);
}

void DImageDisplayHandler::Clear(engine::RawImage* rawImage) {
    if (!rawImage || !rawImage->texture()) return;
    engine::Object::Destroy(rawImage->texture());
    rawImage->texture(nullptr);
}
