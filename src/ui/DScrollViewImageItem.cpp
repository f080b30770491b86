/*
 * Fills a cell in two steps: Setup hides the picture, title and message elements, then each setter
 * switches on the element it fills. A setter called before Setup would have its element hidden
 * again. Textures reach an element only through the handler, while SetSprite assigns its sprite
 * itself. Picture setters return the element they used, or null when the cell lacks it.
 * ResetDisplayImage repeats the fitting for the picture already shown.
 */
#include "ui/DScrollViewImageItem.h"

#include <filesystem>

#include "engine/Debug.h"
#include "engine/core/GameObject.h"
#include "ui/AudioPlayer.h"

void DScrollViewImageItem::Setup(std::function<void(DScrollViewImageItem*)> onClick) {
    // The cast gives null for a plain transform, in which case only the scale is reset; that reset
    // also undoes growth left by a hover.
    m_RectTransform = dynamic_cast<engine::RectTransform*>(transform());
    if (m_RectTransform) m_RectTransform->anchoredPosition({0, 0});
    transform()->localScale(engine::Vector3::one());
    if (m_Image) m_Image->gameObject()->SetActive(false);
    if (m_RawImage) m_RawImage->gameObject()->SetActive(false);
    if (m_Title) m_Title->gameObject()->SetActive(false);
    for (const auto& message : m_Messages)
        if (message) message->gameObject()->SetActive(false);
    _onClickCallback = std::move(onClick);
}

void DScrollViewImageItem::OnClick() {
    PlayOnClickSound();
    // Comes last, so nothing here touches the item after a callback that may remove it.
    if (_onClickCallback) _onClickCallback(this);
}

void DScrollViewImageItem::PlayOnClickSound() { AudioPlayer::Play(m_OnClickAudioId); }

engine::Text* DScrollViewImageItem::SetTitle(const std::string& title) {
    if (!m_Title) return nullptr;
    m_Title->gameObject()->SetActive(true);
    m_Title->text(title);
    return m_Title.Get();
}

engine::Text* DScrollViewImageItem::SetMessage(const std::string& message, int index) {
    // An unassigned line counts as missing too: with two lines, -1, 2 and an empty slot 0 all end
    // in the warning.
    if (index < 0 || index >= static_cast<int>(m_Messages.size()) || !m_Messages[index]) {
        engine::Debug::LogWarning("Fail to set message text at index: " + std::to_string(index) +
                                  ", please check if the prefab is correctly set.");
        return nullptr;
    }
    m_Messages[index]->gameObject()->SetActive(true);
    m_Messages[index]->text(message);
    return m_Messages[index].Get();
}

engine::RectTransform* DScrollViewImageItem::SetLocalImage(engine::Texture2D* preview, const std::string& filePath,
                                                           DImageDisplayHandler* handler) {
    m_FilePath = filePath;
    gameObject()->Name(std::filesystem::path(filePath).filename().string());
    return SetTexture2D(preview, handler, ImageDisplayType::RawImage);
}

engine::RectTransform* DScrollViewImageItem::SetTexture2D(engine::Texture2D* texture, DImageDisplayHandler* handler,
                                                          ImageDisplayType type) {
    m_ImageDisplayType = type;
    if (type == ImageDisplayType::RawImage) {
        if (!m_RawImage) return nullptr;
        m_RawImage->gameObject()->SetActive(true);
        if (handler) handler->SetRawImage(m_RawImage.Get(), static_cast<engine::Texture*>(texture));
        return m_RawImage->rectTransform();
    }
    if (!m_Image) return nullptr;
    m_Image->gameObject()->SetActive(true);
    if (handler) handler->SetImage(m_Image.Get(), texture);
    return m_Image->rectTransform();
}

engine::RawImage* DScrollViewImageItem::SetTexture(engine::Texture* texture, DImageDisplayHandler* handler) {
    m_ImageDisplayType = ImageDisplayType::RawImage;
    if (!m_RawImage) return nullptr;
    m_RawImage->gameObject()->SetActive(true);
    if (handler) handler->SetRawImage(m_RawImage.Get(), texture);
    return m_RawImage.Get();
}

engine::Image* DScrollViewImageItem::SetSprite(engine::Sprite* sprite, DImageDisplayHandler* handler) {
    m_ImageDisplayType = ImageDisplayType::Image;
    if (!m_Image) return nullptr;
    m_Image->gameObject()->SetActive(true);
    m_Image->sprite(sprite);
    // The sprite is already in place, so the handler gets just a size: the sprite's own rect, so
    // 64 by 32 cut from a 1024 by 1024 sheet is fitted as 64 by 32.
    if (handler && sprite) handler->SetImage(m_Image.Get(), sprite->rect().width, sprite->rect().height);
    return m_Image.Get();
}

void DScrollViewImageItem::ResetDisplayImage(DImageDisplayHandler* handler) {
    if (!handler) return;
    // The plain image wins when both elements are active, which can happen because no setter hides
    // the other one.
    if (m_Image && m_Image->gameObject()->activeSelf()) handler->SetImage(m_Image.Get(), m_Image->sprite());
    else if (m_RawImage && m_RawImage->gameObject()->activeSelf()) handler->SetRawImage(m_RawImage.Get(), m_RawImage->texture());
}

void DScrollViewImageItem::Clear() {
    if (m_Image && m_Image->sprite() && m_Image->sprite()->texture()) {
        // The texture is reached through the sprite, so it has to be destroyed before the sprite
        // is let go.
        Destroy(m_Image->sprite()->texture());
        m_Image->sprite(nullptr);
    }
    if (m_RawImage && m_RawImage->texture()) Destroy(m_RawImage->texture());
}

void DScrollViewImageItem::OnPointerEnter(engine::PointerEventData&) {
    if (!m_EnableHover) return;
    // Scales from one, not from the current size, so repeated enters stay at 1.1 instead of
    // growing to 1.21.
    transform()->localScale(engine::Vector3::one() * m_OnHoverSize);
    if (m_OnHoverBegin) m_OnHoverBegin();
}

void DScrollViewImageItem::OnPointerExit(engine::PointerEventData&) {
    if (!m_EnableHover) return;
    transform()->localScale(engine::Vector3::one());
    if (m_OnHoverEnd) m_OnHoverEnd();
}
