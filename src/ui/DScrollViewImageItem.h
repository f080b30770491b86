#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/DImageDisplayHandler.h"

// One cell of the image grid: a picture fitted into the cell, a title and message lines, a click
// sound and callback, and growth while hovered. A texture it shows is its own.
class DScrollViewImageItem : public engine::Behaviour, public engine::IPointerEnterHandler, public engine::IPointerExitHandler {
public:
    enum class ImageDisplayType { Image = 0, RawImage = 1 };

    engine::Ref<engine::Button> m_Button;
    engine::Ref<engine::Image> m_Background;
    engine::Ref<engine::RectMask2D> m_RectMask2D;
    engine::Ref<engine::Text> m_Title;
    std::vector<engine::Ref<engine::Text>> m_Messages;
    ImageDisplayType m_ImageDisplayType = ImageDisplayType::Image;
    engine::Ref<engine::Image> m_Image;
    engine::Ref<engine::RawImage> m_RawImage;
    engine::Ref<engine::RectTransform> m_RectTransform;
    std::string m_OnClickAudioId;
    bool m_EnableHover = false;
    float m_OnHoverSize = 1.1f;
    std::function<void()> m_OnHoverBegin, m_OnHoverEnd;
    int m_CustomIndex = 0;
    std::string m_FilePath;
    std::function<void(DScrollViewImageItem*)> _onClickCallback;

    void Setup(std::function<void(DScrollViewImageItem*)> onClick);
    void SetOnClickCallback(std::function<void(DScrollViewImageItem*)> onClick) { _onClickCallback = std::move(onClick); }
    void OnClick();
    void PlayOnClickSound();
    engine::Text* SetTitle(const std::string& title);
    // Null, with a warning, for an index outside the message lines.
    engine::Text* SetMessage(const std::string& message, int index = 0);
    engine::RectTransform* SetLocalImage(engine::Texture2D* preview, const std::string& filePath, DImageDisplayHandler* handler);
    engine::RectTransform* SetTexture2D(engine::Texture2D* texture, DImageDisplayHandler* handler,
                                        ImageDisplayType type = ImageDisplayType::RawImage);
    engine::RawImage* SetTexture(engine::Texture* texture, DImageDisplayHandler* handler);
    engine::Image* SetSprite(engine::Sprite* sprite, DImageDisplayHandler* handler);
    void ResetDisplayImage(DImageDisplayHandler* handler);
    // Destroys the textures the item shows.
    void Clear();

    void OnPointerEnter(engine::PointerEventData& eventData) override;
    void OnPointerExit(engine::PointerEventData& eventData) override;
};
