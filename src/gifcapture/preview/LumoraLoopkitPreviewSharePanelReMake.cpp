// The preview panel's re-make: the player's decoded frames encoded again with the panel's turn.
#include "gifcapture/preview/LumoraLoopkitPreviewSharePanel.h"

#include "engine/Debug.h"
#include "foundation/Config.h"
#include "foundation/DPlayerPref.h"
#include "foundation/Locale.h"
#include "gif/LoopkitTexturesToGIF.h"
#include "gifcapture/preview/TempFileName.h"
#include "imaging/files/FilePathName.h"
#include "imaging/texture/ImageResizeAndRotate.h"
#include "imaging/texture/ImageThumbnail.h"
#include "ui/DBubbleMessage.h"
#include "ui/DTopCanvas.h"

// Asks before re-encoding. The Yes button that leads to _ReMakeGIF exists only once loading has
// completed; until then the dialog is a plain notice with an Ok button. The panel may be gone by
// the time Yes is pressed, so the action tests its reference first.
void LumoraLoopkitPreviewSharePanel::OnButtonReMake() {
    DDialog* dialog = DDialog::Create(DTopCanvas::Instance() ? DTopCanvas::Instance()->transform() : transform());
    if (!dialog) return;
    const engine::Ref<LumoraLoopkitPreviewSharePanel> self(this);
    if (_isLoadCompleted) {
        dialog->Setup(Locale::t("LABEL_82"), Locale::t("LABEL_83"));
        dialog->AddButton(Locale::t("LABEL_Yes"), DButton::Action([self](DButton*) {
                              if (self) self->_ReMakeGIF();
                          }));
        dialog->AddButton(Locale::t("LABEL_No"));
    } else {
        dialog->Setup(Locale::t("LABEL_62"), Locale::t("LABEL_84"));
        dialog->AddButton(Locale::t("LABEL_Ok"));
    }
    dialog->Show();
}

// Turns the panel's quarter-turn counter into a rotation. The mask keeps the index within the four
// entries however far the counter has run: phase 5 gives index 1, Left. The result is also stored
// in _rastelRotation, which _ReMakeGIF reads afterwards.
ImageRotator::Rotation LumoraLoopkitPreviewSharePanel::EditRotation() {
    using Rotation = ImageRotator::Rotation;
    static constexpr Rotation kByPhase[] = {Rotation::None, Rotation::Left, Rotation::HalfCircle, Rotation::Right};
    _rastelRotation = kByPhase[_anglePhase & 3];
    return _rastelRotation;
}

void LumoraLoopkitPreviewSharePanel::_ReMakeGIF() {
    // Both buttons stay disabled while the encoding runs. _OnReMakeFailed enables both again, and
    // _OnReMakeSaved enables Close.
    if (m_DBtnReMakeGif) m_DBtnReMakeGif->SetButtonState(DButton::ButtonState::Disabled);
    if (m_DBtnClose) m_DBtnClose->SetButtonState(DButton::ButtonState::Disabled);

    const std::shared_ptr<LoopkitPlayer> player = Player();
    const auto frames = player ? player->gifTextures() : nullptr;
    std::vector<engine::Ref<engine::Texture2D>> textures;
    if (frames)
        for (const auto& frame : *frames)
            if (frame)
                if (engine::Ref<engine::Texture2D> texture = frame->GetTexture2D()) textures.push_back(texture);
    // A missing player leaves the list empty, so the first test also keeps the second from
    // reaching through a null player.
    if (textures.empty() || !player->playerComponent()) {
        engine::Debug::LogWarning("[LumoraLoopkitPreviewSharePanel] No decoded frames to re-make");
        _OnReMakeFailed({});
        return;
    }
    const int width = player->width(), height = player->height();
    const float interval = player->playerComponent()->interval();

    // The file is written under a name with the temporary suffix; _OnReMakeSaved moves it to its
    // final name, so an unfinished file never carries that name.
    const std::string converterName = FilePathName::Instance().GetGifFileName() + Config::Core::TempFileNameSuffix;
    engine::Ref<LoopkitTexturesToGIF> converter = LoopkitTexturesToGIF::Create(converterName);
    converter->SetFileName(converterName);
    // This call must come before the thumbnail is made, because it also refreshes _rastelRotation,
    // which the thumbnail is turned by.
    converter->m_Rotation = EditRotation();
    // The thumbnail is a new texture that this re-make owns. The callback that ends the work
    // either passes it on to the panel or, if the panel is gone, destroys it.
    engine::Ref<engine::Texture2D> thumbnail = Rastel::ImageResizeAndRotate::ResizeAndRotate(
        textures.front().Get(), Config::Core::GifThumbnailSize, _rastelRotation);
    converter->m_AutoTransparent = m_DTogAutoTransparentDectect && m_DTogAutoTransparentDectect->IsOn();
    // The frames are the GIF's own decoded colours, turned: they fit the GIF's palettes again as
    // they are, so quantising them would only lose colour and time.
    converter->m_ExactColors = true;

    const engine::Ref<LumoraLoopkitPreviewSharePanel> self(this);
    // The frames stay the player's. The converter's own clear would destroy pictures that already
    // have the GIF's size, which these are, so it is never asked to clear: when it has called back
    // its object is destroyed, which only drops its registration.
    auto endConverter = [converter] {
        if (converter) engine::Object::Destroy(converter->gameObject());
    };
    converter->OnFileSaveFailed.Replace([self, thumbnail, endConverter](const std::string&) {
        endConverter();
        if (self) self->_OnReMakeFailed(thumbnail);
        else if (thumbnail) engine::Object::Destroy(thumbnail.Get());
    });
    // The quality argument falls as the setting rises: a setting of 1 gives 20 and a setting of 3
    // gives 10.
    converter->Save(
        textures, width, height, interval, 0, 25 - 5 * DPlayerPref::LumoraQualitySetting(),
        [self, thumbnail, endConverter](int, const std::string& path) {
            endConverter();
            if (self) self->_OnReMakeSaved(path, thumbnail);
            else if (thumbnail) engine::Object::Destroy(thumbnail.Get());
        },
        [self](int, float progress) {
            if (!self) return;
            self->_ShowProgress(progress);
            if (self->m_GifActivityActions.m_OnRemakeProgress) self->m_GifActivityActions.m_OnRemakeProgress(progress);
        },
        LoopkitTexturesToGIF::ResolutionHandle::ResizeKeepRatio, false, false, false);
    if (m_GifActivityActions.m_OnRemakeStart) m_GifActivityActions.m_OnRemakeStart();
}

// Takes over the thumbnail and destroys it on both ways out. A path without the temporary suffix
// comes back unchanged from WithoutTempSuffix and needs no move.
void LumoraLoopkitPreviewSharePanel::_OnReMakeSaved(const std::string& path, engine::Ref<engine::Texture2D> thumbnail) {
    const std::string finalPath = TempFileName::WithoutTempSuffix(path);
    if (finalPath != path && !FilePathName::Instance().MoveFile(path, finalPath, true)) {
        if (thumbnail) engine::Object::Destroy(thumbnail.Get());
        // The thumbnail has just been destroyed, so an empty reference is passed to keep it from
        // being destroyed twice.
        _OnReMakeFailed({});
        return;
    }
    if (thumbnail) {
        // The thumbnail is filed under the final path, so this has to follow the move. Its pixels
        // were already turned in _ReMakeGIF, hence no rotation here.
        Rastel::ImageThumbnail::SaveThumbnail_Texture2D(finalPath, Config::Core::GifThumbnailFolderName, thumbnail.Get(),
                                                        Config::Core::GifThumbnailSize, Rastel::Enum::Rotation::None,
                                                        Rastel::Enum::ImageFormat::PNG);
        engine::Object::Destroy(thumbnail.Get());
    }
    _ResetProgressLater();
    if (m_GifActivityActions.m_OnRemakeSaved) m_GifActivityActions.m_OnRemakeSaved(finalPath, _onClose);
    if (m_DBtnClose) m_DBtnClose->SetButtonState(DButton::ButtonState::Normal);
}

// The common end of every failed re-make. An empty thumbnail is allowed, for failures before one
// was made or after it was destroyed.
void LumoraLoopkitPreviewSharePanel::_OnReMakeFailed(engine::Ref<engine::Texture2D> thumbnail) {
    if (thumbnail) engine::Object::Destroy(thumbnail.Get());
    if (m_DBtnReMakeGif) m_DBtnReMakeGif->SetButtonState(DButton::ButtonState::Normal);
    if (m_DBtnClose) m_DBtnClose->SetButtonState(DButton::ButtonState::Normal);
    if (m_ImageProgress) m_ImageProgress->fillAmount(0);
    DBubbleMessage::ShowBubble(Locale::t("LABEL_GifRemakeFailed"), transform(), transform()->parent());
}
