// The bar's save buttons: into the in-app gallery or a device album, from the local file, from the
// web GIF's player or by downloading it.
#include "library/share/SocialShareBar.h"

#include <exception>
#include <filesystem>
#include <span>
#include <system_error>

#include "engine/Debug.h"
#include "foundation/Locale.h"
#include "gif/Lkp.h"
#include "imaging/files/FilePathName.h"
#include "media/CommonPathName.h"
#include "media/CommonPermissionHandler.h"
#include "media/Medialoom.h"
#include "ui/DDialog.h"
#include "ui/DTopCanvas.h"

namespace {

// Shows the outcome of a save as a dialog without a title and with a single Back button. The
// fallback is its parent while there is no top canvas.
void ResultDialog(engine::Transform* fallback, const char* messageKey) {
    DTopCanvas* top = DTopCanvas::Instance();
    DDialog* dialog = DDialog::Create(top ? top->transform() : fallback);
    if (!dialog) return;
    dialog->Setup("", Locale::t(messageKey));
    dialog->AddButton(Locale::t("LABEL_Back"));
    dialog->Show();
}

// Shared by the file copy and the byte save, so both put their GIF into the same album.
std::string AlbumName() { return Common::CommonPathName::Instance().NativeGifFolderName; }

// The in-app gallery's file of that name, its folder made when missing.
std::string InAppGifPath(const std::string& name) {
    return FilePathName::Instance().GetSaveDirectory(false, Common::CommonPathName::Instance().GifFolderName, true) +
           "/" + name + ".gif";
}

}  // namespace

void SocialShareBar::Save_InAppGallery() { _Save(SaveDestination::InAppGallery); }

// The album needs a permission, so the confirmation dialog opens only once the answer is Granted;
// any other answer ends here without a message. The in-app gallery asks for none and goes to _Save
// directly.
void SocialShareBar::Save_DeviceGallery() {
    CommonPermissionHandler* permissions = CommonPermissionHandler::Instance();
    if (!permissions) return;
    const engine::Ref<SocialShareBar> self(this);
    permissions->RequestExternalSDPermission(
        true,
        [self](Medialoom::Permission answer) {
            if (self && answer == Medialoom::Permission::Granted) self->_Save(SaveDestination::DeviceGallery);
        },
        true);
}

// Nothing is written before the user answers Yes. The destination is captured by value and so
// reaches _SaveNow unchanged, however late the answer comes.
void SocialShareBar::_Save(SaveDestination destination) {
    DTopCanvas* top = DTopCanvas::Instance();
    DDialog* dialog = DDialog::Create(top ? top->transform() : transform());
    if (!dialog) return;
    const bool album = destination == SaveDestination::DeviceGallery;
    dialog->Setup("", Locale::t(album ? "LABEL_65" : "LABEL_66"));
    const engine::Ref<SocialShareBar> self(this);
    dialog->AddButton(Locale::t("LABEL_Yes"), DButton::Action([self, destination](DButton*) {
                          if (self) self->_SaveNow(destination);
                      }));
    dialog->AddButton(Locale::t("LABEL_No"));
    dialog->Show();
}

// Picks the source in a fixed order: the local file, then the bytes held by the GIF's player, then
// a download. The download is used only when no player is found.
void SocialShareBar::_SaveNow(SaveDestination destination) {
    const bool album = destination == SaveDestination::DeviceGallery;
    const std::string name = FilePathName::Instance().GetGifFileName();
    // A local GIF is saved from its file, also once it went through the GIF service.
    if (!_gifPath.empty()) {
        _SaveLocal(destination, name);
    } else if (std::shared_ptr<LoopkitPlayer> player = Lkp::HasInstance() && !_gifPlayerName.empty() ? Lkp::iGetPlayer(_gifPlayerName)
                                                                                    : nullptr) {
        const LoopkitPlayerComponent* component = player->playerComponent();
        if (const LoopkitPlayerComponent::Bytes bytes = component ? component->GetBytes() : nullptr; bytes && !bytes->empty()) {
            std::string saved;
            _SaveBytes(destination, name, *bytes, saved);
        }
    } else {
        _DownloadGif(destination, {}, true);
    }
    // Only the chosen destination's button is disabled, so the GIF can still be saved to the other
    // one.
    if (DButton* button = album ? m_DBtnSave.Get() : m_DBtnInAppSave.Get())
        button->SetButtonState(DButton::ButtonState::Disabled);
    _hasSavedInCurrentView = true;
}

// Copies the file as it is, without decoding it or loading its bytes here. Each path ends in the
// one dialog below, which reads the flag: LABEL_43 for a copy made, LABEL_71 for a missing file,
// an exception or a failed copy.
void SocialShareBar::_SaveLocal(SaveDestination destination, const std::string& name) {
    // A copy that did not happen is reported as such, not as saved.
    bool copied = false;
    std::error_code error;
    // The overload with an error code reports a missing or unreadable path as false instead of
    // throwing; a folder gives false too.
    if (!std::filesystem::is_regular_file(_gifPath, error)) {
        engine::Debug::LogWarning("[SocialShareBar] There is no GIF file at " + _gifPath);
    } else if (destination == SaveDestination::DeviceGallery) {
        try {
            // An empty returned path counts as a failure. Exceptions are caught here so that the
            // result dialog still appears.
            copied = !Medialoom::CopyMedia(_gifPath, AlbumName(), name, ".gif", true).empty();
        } catch (const std::exception& failure) {
            engine::Debug::LogWarning(std::string("[SocialShareBar] ") + failure.what());
        }
    } else {
        copied = FilePathName::Instance().CopyFile(
            _gifPath, Common::CommonPathName::Instance().GifGalleryDirectory + "/" + name + ".gif", false);
        // Only a copy in the in-app gallery marks the GIF as saved and writes share info under the
        // new name; an album copy changes neither.
        if (copied) {
            _isSaved = true;
            _WriteShareInfo(name);
        }
    }
    ResultDialog(transform(), copied ? "LABEL_43" : "LABEL_71");
}

// Reports success through savedPath. A failed in-app write leaves it untouched, so callers pass in
// an empty string and read a filled one as saved.
void SocialShareBar::_SaveBytes(SaveDestination destination, const std::string& name,
                                const std::vector<std::uint8_t>& bytes, std::string& savedPath) {
    // A view of the caller's bytes, not a copy, so the vector must stay alive and unchanged until
    // the write is done.
    const std::span<const std::uint8_t> data(bytes);
    if (destination == SaveDestination::DeviceGallery) {
        savedPath = Medialoom::SaveBytes(data, AlbumName(), name, ".gif", true);
        return;
    }
    const std::string path = InAppGifPath(name);
    if (!FilePathName::Instance().WriteBytesToFile(path, data)) return;
    savedPath = path;
    _isSaved = true;
    _WriteShareInfo(name);
}

// Without a long link it returns at once, with neither a dialog nor a call to onComplete.
// Otherwise the result comes later from a routine on this bar, and onComplete receives the saved
// path, or an empty string on failure.
void SocialShareBar::_DownloadGif(SaveDestination destination, std::function<void(const std::string&)> onComplete,
                                  bool promptDialog) {
    if (_gifUrl.empty()) return;
    const engine::Ref<SocialShareBar> self(this);
    StartRoutine(FilePathName::Instance().LoadFileUWR(
        _gifUrl,
        [self, destination, onComplete, promptDialog](const std::vector<std::uint8_t>* bytes) {
            if (!self) return;
            std::string saved;
            // The file name is made when the bytes arrive, so the name _SaveNow prepared is not
            // used on this path. Null or empty bytes skip the save and leave the path empty, which
            // the dialog below reports as LABEL_71.
            if (bytes && !bytes->empty()) self->_SaveBytes(destination, FilePathName::Instance().GetGifFileName(), *bytes, saved);
            if (promptDialog) ResultDialog(self->transform(), saved.empty() ? "LABEL_71" : "LABEL_43");
            if (onComplete) onComplete(saved);
        },
        {}));
}
