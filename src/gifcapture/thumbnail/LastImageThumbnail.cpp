// Showing, caching and loading the thumbnails.
#include "gifcapture/thumbnail/LastImageThumbnail.h"

#include <filesystem>

#include "engine/Debug.h"
#include "engine/tween/TweenEngine.h"
#include "foundation/Common.h"
#include "imaging/texture/ImageResizeAndRotate.h"
#include "media/AndroidCommon.h"
#include "media/CommonPathName.h"

namespace {

constexpr float kBorderGrowth = 4;
constexpr int kGifThumbnailSize = 100;
constexpr float kPopScale = 1.1f;

}  // namespace

// The border can outlive the picture: with visible false and alwayShowBorder true the image is
// hidden and an empty frame stays.
void LastImageThumbnail::_SetPictureVisible(bool visible, bool alwayShowBorder) {
    if (m_ThumbnailImage) m_ThumbnailImage->gameObject()->SetActive(visible);
    if (m_ThumbnailBorder) m_ThumbnailBorder->gameObject()->SetActive(visible || alwayShowBorder);
}

// Without a texture the picture is only hidden; the old sprite stays on the image until the next
// picture or OnDestroy clears it.
void LastImageThumbnail::SetThumbnail(engine::Texture2D* thumbnailTexture, bool doCache, bool alwayShowBorder) {
    if (!thumbnailTexture) {
        _SetPictureVisible(false, alwayShowBorder);
        return;
    }
    _SetPictureVisible(true, true);
    // Must run before the new sprite is set, since it destroys whatever sprite and texture the
    // image holds at that moment.
    _ClearThumbnail();
    if (!m_ThumbnailImage) return;
    m_ThumbnailImage->sprite(Common::ConvertTexture2DToSprite(thumbnailTexture, false).Get());
    m_ThumbnailImage->color(engine::Color::white());
    const engine::Vector2 size{static_cast<float>(thumbnailTexture->width()), static_cast<float>(thumbnailTexture->height())};
    m_ThumbnailImage->rectTransform()->sizeDelta(size);
    // The border is 4 units larger than the picture on both axes, so a 128 x 96 thumbnail gets a
    // 132 x 100 border.
    if (m_ThumbnailBorder) m_ThumbnailBorder->rectTransform()->sizeDelta(size + engine::Vector2{kBorderGrowth, kBorderGrowth});
    if (doCache) {
        // Creating the folder reports through the error code instead of throwing, so a storage
        // failure does not stop the picture from being shown.
        const std::string folder = Common::CommonPathName::Instance().LastSavedPhotoThumbnailPath();
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        Common::SaveImageToPath(thumbnailTexture, folder, m_ThumbnailFileName, true);
    }
    _Pop();
}

// The scale runs from 0 to 1.1 and onComplete sets it back to 1, so the picture ends at its true
// size.
void LastImageThumbnail::_Pop() {
    const engine::Ref<engine::Image> picture = m_ThumbnailImage;
    engine::TweenParams params;
    params.duration = 0.5f;
    params.delay = 0.2f;
    params.ease = engine::Ease::InBounce;
    params.onComplete = [picture] {
        if (picture) picture->transform()->localScale(engine::Vector3::one());
    };
    engine::TweenEngine::Value(engine::Ref<engine::Object>(this), 0.0f, kPopScale, params, [picture](float scale) {
        if (picture) picture->transform()->localScale({scale, scale, scale});
    });
}

void LastImageThumbnail::SetThumbnail(engine::Texture2D* originTexture, int thumbnailSize, bool doCache,
                                      bool alwayShowBorder) {
    engine::Ref<engine::Texture2D> resized =
        originTexture ? Rastel::ImageResizeAndRotate::ResizeAndRotate_GraphicsBlit(originTexture, thumbnailSize) : nullptr;
    // The bool second argument selects the overload that shows a texture as it is; an int there
    // would select this one again. A null origin arrives as null and hides the picture.
    SetThumbnail(resized.Get(), doCache, alwayShowBorder);
    // Destruction waits for the end of the frame: the caller may still encode the picture.
    if (originTexture) engine::Object::Destroy(originTexture);
}

void LastImageThumbnail::SetGifThumbnail(engine::Texture2D* originTexture, int thumbnailSize, bool alwayShowBorder) {
    // Caching is off because the cache writes to m_ThumbnailFileName, and a GIF would overwrite
    // the last photo's thumbnail.
    SetThumbnail(originTexture, thumbnailSize, false, alwayShowBorder);
}

void LastImageThumbnail::LoadLastThumbnail(bool alwayShowBorder) {
    const std::string path =
        Common::CommonPathName::Instance().LastSavedPhotoThumbnailPath() + "/" + m_ThumbnailFileName;
    engine::Ref<engine::Texture2D> picture = Common::GetImageByPath(path);
    // Not cached again, as the picture has just come from that very file. A null picture hides the
    // image.
    SetThumbnail(picture.Get(), false, alwayShowBorder);
}

void LastImageThumbnail::LoadLastGifThumbail(bool alwayShowBorder) {
    const std::string folder = Common::CommonPathName::Instance().GifGalleryDirectory + "/" + m_InAppGifGalleryFolderName;
    engine::Ref<engine::Texture2D> picture = Common::GetLastImageUnderDirectory(folder);
    SetGifThumbnail(picture.Get(), kGifThumbnailSize, alwayShowBorder);
}

void LastImageThumbnail::_ClearThumbnail() {
    if (!m_ThumbnailImage) return;
    if (engine::Sprite* sprite = m_ThumbnailImage->sprite()) {
        // The texture goes first because it is reached through the sprite.
        if (engine::Texture2D* texture = sprite->texture()) engine::Object::Destroy(texture);
        engine::Object::Destroy(sprite);
    }
    m_ThumbnailImage->sprite(nullptr);
}

void LastImageThumbnail::OnDestroy() { _ClearThumbnail(); }

void LastImageThumbnail::ShowGallery() { Common::AndroidCommon::OpenGallery(""); }
