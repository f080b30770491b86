// The preview panel's save, save-one-frame, upload and share buttons.
#include "gifcapture/preview/LumoraLoopkitPreviewSharePanel.h"

#include <filesystem>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "foundation/Common.h"
#include "foundation/Config.h"
#include "foundation/DPlayerPref.h"
#include "foundation/Locale.h"
#include "gifcapture/WebAddress.h"
#include "imaging/files/FilePathName.h"
#include "media/CommonPathName.h"
#include "media/CommonPermissionHandler.h"
#include "media/Medialoom.h"
#include "platform/Clipboard.h"
#include "platform/NetworkReachability.h"
#include "platform/UrlOpener.h"
#include "ui/AudioPlayer.h"
#include "ui/DBubbleMessage.h"
#include "ui/DTopCanvas.h"
#include "ui/DrovDemoAnimation.h"

namespace {

constexpr const char* kNoPhoneNumber = "19876543210";
// The delay before Cancel on the upload dialog becomes usable, unless a failed step makes it
// usable sooner.
constexpr float kCancelUsableAfter = 30;

// Dialogs go on the top canvas when there is one, and otherwise on the transform the caller
// supplies.
engine::Transform* DialogParent(engine::Transform* fallback) {
    DTopCanvas* top = DTopCanvas::Instance();
    return top ? top->transform() : fallback;
}

// The dialog is already shown when this returns, so callers may ignore the result. It is null when
// no dialog could be created.
DDialog* OneButtonDialog(engine::Transform* parent, const std::string& title, const std::string& message,
                         const std::string& button) {
    DDialog* dialog = DDialog::Create(DialogParent(parent));
    if (!dialog) return nullptr;
    dialog->Setup(title, message);
    dialog->AddButton(button);
    dialog->Show();
    return dialog;
}

std::string Description() { return "From " + engine::Application::ProductName(); }

}  // namespace

// Copies the GIF to the device's media folder in three steps: permission, a yes/no question, then
// the copy. The later steps run in callbacks, so the panel and the pressed button are held as
// references and tested again before use.
void LumoraLoopkitPreviewSharePanel::Save(DButton* button) {
    CommonPermissionHandler* permissions = CommonPermissionHandler::Instance();
    if (!permissions) {
        engine::Debug::LogWarning("[LumoraLoopkitPreviewSharePanel] No permission handler; nothing saved");
        return;
    }
    const engine::Ref<LumoraLoopkitPreviewSharePanel> self(this);
    const engine::Ref<DButton> pressed(button);
    permissions->RequestExternalSDPermission(
        true,
        [self, pressed](Medialoom::Permission answer) {
            // A refused permission ends the save here without a message.
            if (!self || answer != Medialoom::Permission::Granted) return;
            DDialog* dialog = DDialog::Create(DialogParent(self->transform()));
            if (!dialog) return;
            dialog->Setup("", Locale::t("LABEL_65"));
            dialog->AddButton(Locale::t("LABEL_Yes"), DButton::Action([self, pressed](DButton*) {
                                  if (!self) return;
                                  std::string saved;
                                  // A thrown error leaves the path empty, just like a copy that
                                  // returns nothing, so both meet in the single failure branch
                                  // below.
                                  try {
                                      saved = Medialoom::CopyMedia(self->gifPath,
                                                                   Common::CommonPathName::Instance().NativeGifFolderName,
                                                                   FilePathName::Instance().GetGifFileName(), ".gif", true);
                                  } catch (const std::exception& error) {
                                      engine::Debug::LogWarning(std::string("[LumoraLoopkitPreviewSharePanel] ") + error.what());
                                  }
                                  if (saved.empty()) {
                                      // The button stays usable so the user can try again.
                                      OneButtonDialog(self->transform(), "", Locale::t("LABEL_GifSaveFailed"),
                                                      Locale::t("LABEL_Ok"));
                                      return;
                                  }
                                  // The button is disabled only after a successful copy, which
                                  // keeps a second press from saving the same GIF again.
                                  if (pressed) pressed->SetButtonState(DButton::ButtonState::Disabled);
                                  DDialog* done = DDialog::Create(DialogParent(self->transform()));
                                  if (!done) return;
                                  done->Setup(Locale::t("LABEL_43"), "");
                                  done->Show();
                              }));
            dialog->AddButton(Locale::t("LABEL_No"));
            dialog->Show();
        },
        true);
}

// Pauses playback so that the picture stays on the chosen frame while the user decides, then
// resumes it after either answer if it was running before.
void LumoraLoopkitPreviewSharePanel::SaveThisFrame() {
    if (!m_Image || !m_Image->texture()) return;
    // An active Pause button is taken to mean that the GIF is playing. This must be read before
    // Pause() is called, since pausing can change it.
    const bool playing = m_DBtnPause && m_DBtnPause->gameObject()->activeSelf();
    Pause();
    DDialog* dialog = DDialog::Create(DialogParent(transform()));
    if (!dialog) return;
    const engine::Ref<LumoraLoopkitPreviewSharePanel> self(this);
    dialog->SetDraggable(true, false, false);
    dialog->Setup("", Locale::t("LABEL_64"));
    dialog->AddButton(Locale::t("LABEL_No"), DButton::Action([self, playing](DButton*) {
                          if (self && playing) self->Play();
                      }));
    dialog->AddButton(Locale::t("LABEL_Yes"), DButton::Action([self, playing](DButton*) {
                          if (!self) return;
                          // The texture was present when the dialog opened but is tested again,
                          // because it may have gone before Yes was pressed.
                          if (self->m_GifActivityActions.m_OnSaveSingleFrame && self->m_Image && self->m_Image->texture())
                              self->m_GifActivityActions.m_OnSaveSingleFrame(
                                  self->m_Image->texture(), Common::CommonPathName::Instance().NativePhotoFolderName);
                          if (self && playing) self->Play();
                      }));
    dialog->Show();
}

// The first flag picks the short link over the full one, and the second says that the link is only
// wanted by the callback. Facebook and Twitter get the short link; Pinterest and ShareGif_Giphy
// get the full one.
void LumoraLoopkitPreviewSharePanel::ShareToFacebook(DButton*) { _Share(GifShareTarget::Facebook, true, false); }
void LumoraLoopkitPreviewSharePanel::ShareToTwitter(DButton*) { _Share(GifShareTarget::Twitter_Mobile, true, false); }
void LumoraLoopkitPreviewSharePanel::ShareToPinterest(DButton*) { _Share(GifShareTarget::Pinterest, false, false); }
void LumoraLoopkitPreviewSharePanel::ShareGif_Giphy(int platform) {
    _Share(static_cast<GifShareTarget>(platform), false, false);
}

void LumoraLoopkitPreviewSharePanel::CopyGifLink() {
    const engine::Ref<LumoraLoopkitPreviewSharePanel> self(this);
    // The Facebook target has no effect here: with the copy flag set, _Share and _Upload never
    // hand the link to a platform and only run this callback.
    _Share(GifShareTarget::Facebook, false, true, [self](const GifSharing::GifGalleryInfo& info) {
        if (!self) return;
        if (auto clipboard = platform::Clipboard::Current()) clipboard->SetText(info.giphyGifUrl);
        DBubbleMessage::ShowBubble(Locale::t("LABEL_41"), self->transform(), self->transform()->parent(), 3, 350, 0, true);
    });
}

void LumoraLoopkitPreviewSharePanel::SendEmail() {
    // As with copying, the target is unused. The callback needs nothing from the panel, so it
    // captures no reference to it.
    _Share(GifShareTarget::Facebook, false, true, [](const GifSharing::GifGalleryInfo& info) {
        if (GifSharing* sharing = GifSharing::Current())
            sharing->SendEmail("", "Share a GIF", "\n" + info.giphyGifUrl + "\n\n" + Description());
    });
}

void LumoraLoopkitPreviewSharePanel::OpenGiphyEditor() {
    const std::string address = DPlayerPref::LumoraGiphyEditorURL();
    // The editor opens only if it is switched on and its address is a web address; in the other
    // cases the user gets a notice.
    if (DPlayerPref::LumoraEnableGiphyEditor() && WebAddress::IsHttpOrHttps(address)) {
        if (auto opener = platform::UrlOpener::Current()) opener->Open(address);
        return;
    }
    OneButtonDialog(transform(), "", Locale::t("LABEL_78"), Locale::t("LABEL_Cancel"));
}

// An upload needs both the setting and a network. When no reachability reader exists, the answer
// is no, as if offline.
bool LumoraLoopkitPreviewSharePanel::_CanUpload() const {
    if (!DPlayerPref::LumoraEnableGiphyUpload()) return false;
    const auto reachability = platform::NetworkReachability::Current();
    return reachability && reachability->Read() != platform::Reachability::NotReachable;
}

// The file name without folder and extension identifies the stored links: "clips/a.gif" gives "a".
// Moving the file to another folder keeps its record, while renaming it loses it.
std::string LumoraLoopkitPreviewSharePanel::_ShareKey() const { return std::filesystem::path(gifPath).stem().string(); }

void LumoraLoopkitPreviewSharePanel::_ShareLink(GifShareTarget platform, const std::string& link) {
    if (GifSharing* sharing = GifSharing::Current())
        sharing->ShareTo(static_cast<int>(platform), "", Description(), link, link, kNoPhoneNumber, "");
}

// The common path of the share, copy and mail buttons. A link already stored for this GIF is used
// at once, and no upload takes place. Otherwise the user is asked to agree to an upload, and
// onComplete runs only after that has produced a usable record.
void LumoraLoopkitPreviewSharePanel::_Share(GifShareTarget platform, bool shareBitlyUrl, bool isCopyGifLink,
                                            std::function<void(const GifSharing::GifGalleryInfo&)> onComplete) {
    GifSharing* sharing = GifSharing::Current();
    _gifGalleryInfo = sharing ? sharing->LoadGifGalleryInfo(kShareInfoStore, _ShareKey()) : GifSharing::GifGalleryInfo{};
    const std::string& link = shareBitlyUrl ? _gifGalleryInfo.giphyGifBitlyUrl : _gifGalleryInfo.giphyGifUrl;
    // A stored link that is no web address counts as none: it is never handed on.
    if (WebAddress::IsHttpOrHttps(link)) {
        if (!isCopyGifLink) _ShareLink(platform, link);
        if (onComplete) onComplete(_gifGalleryInfo);
        return;
    }
    // Without a sharing object the info above is empty, so that case always ends up here and gets
    // the same notice as a disabled upload or a missing network.
    if (!sharing || !_CanUpload()) {
        OneButtonDialog(transform(), Locale::t("LABEL_75"), Locale::t("LABEL_73"), Locale::t("LABEL_Back"));
        return;
    }
    // A file exactly at the limit already counts as too large. The dialog still opens to show the
    // limit in red, but its Yes button is disabled, which leaves Cancel.
    const bool tooLarge = _fileSize >= Config::Core::MaxShareGifSize;
    std::string message = Locale::t("LABEL_24");
    if (tooLarge)
        message += Common::ColorText("\n\n( > " + std::to_string(static_cast<int>(Config::Core::MaxShareGifSize)) + "MB )",
                                     Common::GetCommonColor(Common::CommonColorEnum::DarkerRed));
    DDialog* dialog = DDialog::Create(DialogParent(transform()));
    if (!dialog) return;
    dialog->Setup(Locale::t("LABEL_23"), message);
    const engine::Ref<LumoraLoopkitPreviewSharePanel> self(this);
    dialog->AddButton(Locale::t("LABEL_Yes"),
                      DButton::Action([self, shareBitlyUrl, isCopyGifLink, platform, onComplete](DButton*) {
                          if (self) self->_Upload(shareBitlyUrl, isCopyGifLink, platform, onComplete);
                      }),
                      tooLarge ? DButton::ButtonState::Disabled : DButton::ButtonState::Normal);
    dialog->AddButton(Locale::t("LABEL_Cancel"));
    dialog->Show();
}

// Runs the upload as a chain: send the file, look up the record for the returned id, store its
// links, then share. A failure in either request only makes Cancel usable, so the dialog stays
// until the user closes it.
void LumoraLoopkitPreviewSharePanel::_Upload(bool shareBitlyUrl, bool isCopyGifLink, GifShareTarget platform,
                                             std::function<void(const GifSharing::GifGalleryInfo&)> onComplete) {
    GifSharing* sharing = GifSharing::Current();
    if (!sharing) return;
    DDialog* wait = DDialog::Create(DialogParent(transform()));
    if (!wait) return;
    wait->Setup(Locale::t("LABEL_37"), " . . . . . . ");
    // Cancel starts disabled and is the dialog's only button, which is why letCancel addresses it
    // as index 0.
    wait->AddButton(Locale::t("LABEL_Cancel"), {}, DButton::ButtonState::Disabled);
    wait->TweenMessage(2, 0, 0, engine::LoopMode::PingPong, [] { AudioPlayer::Play("di"); });
    wait->Show();
    _uploadDialog = wait;
    const engine::Ref<DDialog> waitRef(wait);
    auto letCancel = [waitRef] {
        if (waitRef) waitRef->ModifyButton(0, nullptr, DButton::ButtonState::Highlighted);
    };
    // The timer stops nothing. It only lets the user leave the dialog, and an upload that finishes
    // later still stores its links.
    DrovDemoAnimation::Wait(kCancelUsableAfter, letCancel);

    const engine::Ref<LumoraLoopkitPreviewSharePanel> self(this);
    // The key is taken before the upload starts, so the links are filed under the GIF that was
    // sent even if gifPath changes meanwhile.
    const std::string key = _ShareKey();
    sharing->Upload(
        gifPath,
        [self, waitRef, key, letCancel, shareBitlyUrl, isCopyGifLink, platform, onComplete](const std::string& gifId) {
            GifSharing* sharing = GifSharing::Current();
            if (!sharing) return letCancel();
            sharing->GetByIds(
                {gifId},
                [self, waitRef, key, shareBitlyUrl, isCopyGifLink, platform,
                 onComplete](const std::vector<GifSharing::GifRecord>& records) {
                    GifSharing* sharing = GifSharing::Current();
                    // A record without a full web address is not stored, and onComplete is not run
                    // for it; the dialog just closes.
                    if (sharing && !records.empty() && WebAddress::IsHttpOrHttps(records[0].originalUrl)) {
                        const GifSharing::GifRecord& record = records[0];
                        // A short address that is not a web address is stored as empty, so that it
                        // can't be mistaken for a link later.
                        const std::string bitly =
                            WebAddress::IsHttpOrHttps(record.bitlyGifUrl) ? record.bitlyGifUrl : std::string();
                        // Storing comes before the test of the panel, so the links are kept even
                        // if the panel was closed during the upload.
                        sharing->SaveGifGalleryDict(kShareInfoStore, key, true, record.id, record.originalUrl, bitly);
                        if (self) {
                            // The info is read back from the store, so the panel holds the same
                            // data that the next _Share will load.
                            self->_gifGalleryInfo = sharing->LoadGifGalleryInfo(kShareInfoStore, key);
                            const std::string& link = shareBitlyUrl ? self->_gifGalleryInfo.giphyGifBitlyUrl
                                                                    : self->_gifGalleryInfo.giphyGifUrl;
                            if (!isCopyGifLink && WebAddress::IsHttpOrHttps(link)) self->_ShareLink(platform, link);
                            if (onComplete) onComplete(self->_gifGalleryInfo);
                        }
                    }
                    if (waitRef) waitRef->Close();
                },
                letCancel);
        },
        letCancel);
}
