// The bar's set-up, sliding, closing, menu, share sites, mail and share sheet.
#include "library/share/SocialShareBar.h"

#include <filesystem>
#include <system_error>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenEngine.h"
#include "foundation/Locale.h"
#include "gif/Lkp.h"
#include "imaging/files/FilePathName.h"
#include "library/share/GifSocialShare.h"
#include "library/share/SaveManager.h"
#include "platform/share/ShareSheet.h"
#include "ui/DDialogManager.h"

namespace {

// Used for both directions, so Hide's callback comes this long after the call when there is a
// container.
constexpr float kSlideTime = 0.2f;
constexpr int kPanelFrameRate = 30;

}  // namespace

// "clips/wave.gif" gives "wave", the form of key the share-info store uses.
std::string SocialShareBar::_ShareKey() const { return std::filesystem::path(_gifPath).stem().string(); }

// Prepares the bar for a GIF file on the device: share info from an earlier upload is restored
// from the store, so its id and links are known again. A file the store does not know starts as
// not saved, with empty texts. The dialog entry added here is taken out again by Close.
void SocialShareBar::Setup(const std::string& gifPath, std::function<void()> onClose) {
    DDialogManager::AddDialog(gameObject(), true, kPanelFrameRate);
    if (m_DButtonMenu) m_DButtonMenu->m_MenuInOutAudioId = "di";
    _onClose = std::move(onClose);
    _gifPath = gifPath;

    const SaveManager::GifGalleryInfo info =
        SaveManager::GetSaveManager(m_SharedGif_StoreIdentifier).LoadGifGalleryInfo(_ShareKey());
    _isSaved = info.isSaved;
    _gifId = info.giphyGifId.value_or("");
    _gifUrl = info.giphyGifUrl.value_or("");
    _gifBitlyUrl = info.giphyGifBitlyUrl.value_or("");

    _KeepContainerPositions();

    if (m_DButtonMenu) m_DButtonMenu->Setup(true);
    _hasSavedInCurrentView = false;
    if (m_DBtnSave) m_DBtnSave->SetButtonState(DButton::ButtonState::Normal);
    if (m_DBtnInAppSave) m_DBtnInAppSave->SetButtonState(DButton::ButtonState::Normal);
    Show();
}

// Prepares the bar for a GIF of the service instead of a local file: id and links come from the
// given data, not from the store. The selected link serves both as the image and as the shared
// link. The player name lets MobileNativeShare find the frames already being played.
void SocialShareBar::SetGifDataAndShareInfo(const GifItemData& gifData, const std::string& selectedGifUrl,
                                            const std::string& shareTitle, const std::string& shareDescription,
                                            const std::string& gifPlayerName) {
    _gifId = gifData.m_GifId;
    _gifBitlyUrl = gifData.m_BitlyUrl;
    _gifUrl = selectedGifUrl;
    _gifPlayerName = gifPlayerName;
    _SetShareContent(shareTitle, shareDescription, selectedGifUrl, selectedGifUrl);
    if (m_DBtnSave) m_DBtnSave->SetButtonState(DButton::ButtonState::Normal);
    if (m_DBtnInAppSave) m_DBtnInAppSave->SetButtonState(DButton::ButtonState::Normal);
}

// The button calls onClose directly and not Close, so sliding the bar out and destroying it is
// left to the callback's owner. The callback is also kept in _onClose, which Close runs after its
// slide.
void SocialShareBar::SetCloseAction(std::function<void()> onClose) {
    _onClose = onClose;
    if (m_DBtnClose)
        m_DBtnClose->SetOnClickAction(DButton::Action([onClose](DButton*) {
            if (onClose) onClose();
        }));
}

void SocialShareBar::_KeepContainerPositions() {
    // The position is read just once, because during or after a slide the container is no longer
    // at its resting place and a second reading would move the bar for good. With a shown y of 40,
    // the hidden y is 40 - kHideDrop. While there is no container, the flag stays unset and a
    // later call tries again.
    if (_hasContainerPositions || !m_ContainerRT) return;
    _hasContainerPositions = true;
    const engine::Vector2 at = m_ContainerRT->anchoredPosition();
    _containerShowPos = {at.x, at.y, 0};
    _containerHidePos = _containerShowPos - engine::Vector3{0, kHideDrop, 0};
}

void SocialShareBar::Show(std::function<void()> onComplete) {
    // The library's bar is shown without a Setup.
    _KeepContainerPositions();
    _Animation(m_ContainerRT.Get(), _containerHidePos, _containerShowPos, std::move(onComplete));
}

void SocialShareBar::Hide(std::function<void()> onComplete) {
    _KeepContainerPositions();
    _Animation(m_ContainerRT.Get(), _containerShowPos, _containerHidePos, std::move(onComplete));
}

void SocialShareBar::_Animation(engine::RectTransform* target, engine::Vector3 start, engine::Vector3 end,
                                std::function<void()> onComplete) {
    // Callers such as Close wait for the callback to finish their work, so it runs even when there
    // is nothing to move.
    if (!target) {
        if (onComplete) onComplete();
        return;
    }
    const engine::Ref<engine::RectTransform> moved(target);
    // The container jumps to the start of the slide at once, wherever it was before.
    moved->anchoredPosition({start.x, start.y});
    engine::TweenParams params;
    params.duration = kSlideTime;
    params.ease = engine::Ease::InOutSine;
    params.onComplete = [moved, end, onComplete = std::move(onComplete)] {
        // The end position is set exactly before the callback runs, so the callback finds the
        // container at rest.
        if (moved) moved->anchoredPosition({end.x, end.y});
        if (onComplete) onComplete();
    };
    engine::TweenEngine::Value(engine::Ref<engine::Object>(this), start, end, params, [moved](engine::Vector3 at) {
        if (moved) moved->anchoredPosition({at.x, at.y});
    });
}

// The order matters: the bar leaves the dialog list first, slides out, reports to _onClose and is
// destroyed last. The reference is tested again after _onClose because that callback may itself
// have destroyed the bar.
void SocialShareBar::Close() {
    DDialogManager::RemoveDialog(gameObject(), false);
    const engine::Ref<SocialShareBar> self(this);
    Hide([self] {
        if (!self) return;
        if (self->_onClose) self->_onClose();
        if (self) engine::Object::Destroy(self->gameObject());
    });
}

void SocialShareBar::More() {
    // Taps during a running switch are ignored. The menu is tested before the flag is set, since
    // only the menu's callback clears the flag again.
    if (_isButtonMenuSwitching || !m_DButtonMenu) return;
    _isButtonMenuSwitching = true;
    const engine::Ref<SocialShareBar> self(this);
    m_DButtonMenu->ShowButtonSwitch([self] {
        if (self) self->_isButtonMenuSwitching = false;
    });
}

void SocialShareBar::_SetShareContent(const std::string& title, const std::string& description,
                                      const std::string& image, const std::string& shareUrl) {
    _title = title;
    _description = description;
    _image = image;
    _shareUrl = shareUrl;
}

// Writes the bar's current fields as the complete entry of the key, replacing an earlier one, so
// the id and links must be up to date before the call.
void SocialShareBar::_WriteShareInfo(const std::string& key) {
    SaveManager::GetSaveManager(m_SharedGif_StoreIdentifier)
        .SaveGifGalleryDict(key, _isSaved, _gifId, _gifUrl, _gifBitlyUrl);
}

void SocialShareBar::ShareGif_Giphy(std::int32_t platformEnumInt) {
    const auto site = static_cast<GifSocialShare::Social>(platformEnumInt);
    // LINE gets the short link when there is one; the other sites, and LINE without a short link,
    // get the share link.
    const std::string& link = site == GifSocialShare::Social::LineMe && !_gifBitlyUrl.empty() ? _gifBitlyUrl : _shareUrl;
    GifSocialShare().ShareTo(site, _title, _description, _image, link, GifSocialShare::kNoPhoneNumber, "");
}

void SocialShareBar::SendEmail() {
    // The recipient is left empty, so the mail opens with just a subject and a body.
    GifSocialShare().SendEmail("", _title, _description + "\n\n" + _shareUrl + "\n\n");
}

namespace {

// Hands the request on, with the frame written as the PNG file when there is one; without a
// picture the text and the link are shared alone.
void ShareWithFrame(platform::ShareRequest request, const std::filesystem::path& path, engine::Texture2D* frame) {
    // A frame that could not be written is treated like a missing one, so the text and link are
    // still shared.
    if (frame && FilePathName::Instance().WriteBytesToFile(path.string(), frame->EncodeToPNG())) {
        request.file = path;
        request.contentType = "image/png";
    } else {
        request.contentType = "text/plain";
    }
    platform::ShareSheet::Current()->Share(std::move(request));
}

}  // namespace

// Gives null at the first thing missing: a player name, the player, its frames or the first
// frame's texture. The caller then falls back to the file.
engine::Texture2D* SocialShareBar::_PlayerFirstFrame() const {
    if (_gifPlayerName.empty() || !Lkp::HasInstance()) return nullptr;
    std::shared_ptr<LoopkitPlayer> player = Lkp::iGetPlayer(_gifPlayerName);
    if (!player) return nullptr;
    const auto frames = player->gifTextures();
    if (!frames || frames->empty() || !frames->front()) return nullptr;
    return frames->front()->GetTexture2D().Get();
}

void SocialShareBar::MobileNativeShare() {
    const std::filesystem::path path = engine::Application::PersistentDataPath() / kShareImageFileName;
    std::error_code ignored;
    // The picture has the same file name for each share, so an earlier GIF's picture is removed
    // first. The error code form keeps a failed removal from throwing.
    std::filesystem::remove(path, ignored);

    platform::ShareRequest request;
    request.body = _description + "\n\n" + _gifUrl + "\n\n";
    request.link = _gifUrl;
    request.subject = _title;
    request.useChooser = true;
    request.chooserTitle = Locale::t("LABEL_98");
    // A frame the player already holds needs no decoding, so it is tried first.
    if (engine::Texture2D* frame = _PlayerFirstFrame()) return ShareWithFrame(std::move(request), path, frame);
    // A local GIF plays in a viewer of its own: its first frame is decoded from the file, when the
    // file is a GIF at all.
    if (_gifPath.empty() || !Lkp::GetGifInfo(_gifPath)) return ShareWithFrame(std::move(request), path, nullptr);
    // The callback holds copies of the request and the path and does not use the bar, so the share
    // can finish after the bar is gone. If decoding yields no texture, the text and link are
    // shared alone.
    Lkp::GetGifInfo(
        _gifPath,
        [request, path](const LoopkitPlayerComponent::FirstGifFrame& first) {
            engine::Texture2D* frame = first.gifTexture ? first.gifTexture->GetTexture2D().Get() : nullptr;
            ShareWithFrame(request, path, frame);
        },
        Lkp::Decoder::Loopkit_MultiThreaded);
}
