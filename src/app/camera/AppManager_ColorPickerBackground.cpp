// The camera screen's background picture: a picture or GIF from the device or from the in-app
// GIF gallery in place of the live preview, its reset, and the one-image editor over it.
#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

#include "app/camera/AppManager_ColorPicker.h"
#include "app/camera/PickedFileCopy.h"
#include "camera/LenscoreCanvasCameraSwitch.h"
#include "camera/LenscoreManager.h"
#include "design/SimpleImageEdit.h"
#include "engine/AsciiCase.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "foundation/Locale.h"
#include "gif/Lkp.h"
#include "imaging/files/FilePathName.h"
#include "media/CommonPermissionHandler.h"
#include "media/Medialoom.h"
#include "ui/DDialog.h"
#include "ui/DDraggableUI.h"

namespace fs = std::filesystem;

namespace {

using Self = engine::Ref<AppManager_ColorPicker>;
using Problem = PickedFileCopy::Problem;

// The result keeps the leading dot and is lower-cased, so "Cat.PNG" gives ".png". A name without
// an extension gives an empty string, which fails both checks below.
std::string LowerExtension(const std::string& path) { return engine::AsciiCase::ToLower(fs::path(path).extension().string()); }

bool IsGifPath(const std::string& path) { return LowerExtension(path) == ".gif"; }

// Compares exactly, so the caller must pass what LowerExtension returns: ".JPG" or "jpg" without
// its dot would be turned down.
bool IsAcceptedExtension(const std::string& extension) {
    return extension == ".jpg" || extension == ".jpeg" || extension == ".png" || extension == ".gif";
}

// Gives the locale key, not the text; TellBackgroundProblem translates it. None maps to an empty
// key, so callers compare against None before they report.
const char* MessageKey(Problem problem) {
    switch (problem) {
    case Problem::None: return "";
    case Problem::Gone: return "LABEL_BackgroundGone";
    case Problem::Damaged: return "LABEL_BackgroundDamaged";
    case Problem::TooLarge: return "LABEL_BackgroundTooLarge";
    case Problem::NotWritten: return "LABEL_BackgroundNotCopied";
    }
    return "";
}

void SetActive(engine::GameObject* go, bool active) {
    if (go) go->SetActive(active);
}

// Switches the button's parent rather than the button, so whatever else sits under that parent
// appears and disappears with it. A button without a parent is left alone.
void SetParentActive(engine::Button* button, bool active) {
    if (button && button->transform()->parent()) button->transform()->parent()->gameObject()->SetActive(active);
}

} // namespace

// The gallery message leads to the in-app GIF gallery and returns; other messages go through
// permission, the device picker and the extension check to OnBackgroundPicked. The answers arrive
// later, so each callback tests its reference to this screen before using it.
void AppManager_ColorPicker::SetBackgroundImage(const std::string& message) {
    if (message == kBackgroundGalleryMessage) {
        ShowGifGallery({}, kBackgroundGalleryMessage);
        return;
    }
    const Self self(this);
    auto afterPermission = [self](Medialoom::Permission answer) {
        // Limited access is enough to pick an image. A refusal ends here without a dialog.
        if (!self || (answer != Medialoom::Permission::Granted && answer != Medialoom::Permission::Limited)) return;
        Medialoom::PickImage(
            [self](const std::optional<std::string>& picked) {
                if (!self) return;
                // An absent or empty path means nothing was picked and has its own message. The
                // extension is tested next, before the file is read or copied.
                if (!picked || picked->empty()) return self->TellBackgroundProblem("LABEL_85");
                if (!IsAcceptedExtension(LowerExtension(*picked))) return self->TellBackgroundProblem("LABEL_86");
                self->OnBackgroundPicked(*picked);
            },
            Locale::t("LABEL_90"), "image/*", false, "_Temp", false);
    };
    // Both branches receive the same callback, so the steps after the answer do not depend on
    // which one asked.
    if (CommonPermissionHandler* handler = CommonPermissionHandler::Instance())
        handler->RequestExternalSDPermission(true, afterPermission, false);
    else Medialoom::RequestPermission(afterPermission);
}

// The copy has a fixed name plus the pick's extension: "Cat.PNG" becomes "_Temp.png" in the save
// directory. A later PNG therefore replaces it, while a GIF goes to "_Temp.gif".
void AppManager_ColorPicker::OnBackgroundPicked(const std::string& pickedPath) {
    const std::string extension = LowerExtension(pickedPath);
    const fs::path copy = fs::path(FilePathName::Instance().GetSaveDirectory(true)) / ("_Temp" + extension);
    // The pick is checked whole before it replaces the copy, which a playing GIF background may
    // still be reading; a picture is decoded once, by the check, and shown from there.
    if (extension == ".gif") {
        if (const Problem problem = PickedFileCopy::CopyGif(pickedPath, copy.string()); problem != Problem::None)
            return TellBackgroundProblem(MessageKey(problem));
        return _SetBgImageByPath(copy.string());
    }
    engine::Ref<engine::Texture2D> picture;
    // The lambda fills the local picture by reference, and the lines below read it as soon as Copy
    // returns, so the check has to run inside that call.
    const Problem problem = PickedFileCopy::Copy(pickedPath, copy.string(), [&picture](std::span<const std::uint8_t> bytes) {
        picture = engine::New<engine::Texture2D>(1, 1);
        return picture->LoadImage(bytes) ? Problem::None : Problem::Damaged;
    });
    // The texture is created before decoding, so a failed decode still leaves one behind. Nothing
    // has taken it over yet, hence it is destroyed here before the problem is told.
    if (problem != Problem::None) {
        if (picture) engine::Object::Destroy(picture.Get());
        return TellBackgroundProblem(MessageKey(problem));
    }
    ShowBackgroundPicture(picture);
}

// Expects a locale key. If no dialog can be created the message is dropped, and the background
// stays as it was.
void AppManager_ColorPicker::TellBackgroundProblem(const std::string& messageKey) {
    DDialog* dialog = DDialog::Create(transform());
    if (!dialog) return;
    dialog->Setup("", Locale::t(messageKey), engine::TextAnchor::UpperCenter);
    dialog->AddButton(Locale::t("LABEL_Ok"));
    dialog->Show();
}

// Shows a file as the background, by extension. For a GIF the bytes are read only for the check,
// since the player is given the path and not the buffer. Both branches finish their checks before
// ClearBackgroundGif or the rig's reset runs.
void AppManager_ColorPicker::_SetBgImageByPath(const std::string& filePath) {
    LenscoreManager* rig = lenscoreManager();
    if (!rig || !rig->m_BgImage) return;
    // A file gone or damaged since it was picked leaves the background as it is.
    if (IsGifPath(filePath)) {
        std::vector<std::uint8_t> bytes;
        Problem problem = PickedFileCopy::Read(filePath, bytes);
        if (problem == Problem::None) problem = PickedFileCopy::CheckGif(bytes);
        if (problem != Problem::None) return TellBackgroundProblem(MessageKey(problem));
        return PlayBackgroundGif(filePath);
    }
    engine::Ref<engine::Texture2D> picture = FilePathName::Instance().LoadImage(filePath);
    std::error_code error;
    // The error_code overload of exists does not throw. A file that is there but did not load is
    // reported as damaged; one that is missing, or cannot be queried, is reported as gone.
    if (!picture) return TellBackgroundProblem(MessageKey(fs::exists(filePath, error) ? Problem::Damaged : Problem::Gone));
    ShowBackgroundPicture(picture);
}

// Uses the rig and its background image without testing them, so a caller must have done so, as
// _SetBgImageByPath does.
void AppManager_ColorPicker::PlayBackgroundGif(const std::string& gifPath) {
    LenscoreManager* rig = lenscoreManager();
    // The player goes before the rig's reset: what the reset destroys as a custom sprite is the
    // player's own display.
    ClearBackgroundGif();
    rig->ResetBackgroundImage();
    Lkp::iSetAdvancedPlayerDecodeSettings(Lkp::Decoder::Loopkit_MultiThreaded, -1,
                                          Lkp::FramePickingMethod::ContinuousFromBeginning, true);
    // The player decodes and plays from its own object's frames, so that object must be active;
    // until the first frame the image lies under the live preview, which covers it.
    rig->m_BgImage->gameObject()->SetActive(true);
    Lkp::iPlayGif(gifPath, rig->m_BgImage.Get(), std::string(kBgImageGifPlayer), [](float) {}, false);
    // Set as soon as playing is requested rather than on the first frame, so that clearing,
    // pausing and resuming also reach a player that is still decoding.
    _bgGifPlayer = true;
    const engine::Ref<LenscoreManager> rigRef(rig);
    // The swap from live preview to GIF waits for the first frame, so the user does not see an
    // empty image. The image takes its native size here because there is a frame to take it from
    // by now.
    Lkp::Instance().SetPlayerOnFirstFrame(kBgImageGifPlayer, [rigRef](const LoopkitPlayerComponent::FirstGifFrame&) {
        if (!rigRef || !rigRef->m_BgImage) return;
        rigRef->m_BgImage->gameObject()->SetActive(true);
        if (rigRef->m_Preview) rigRef->m_Preview->gameObject()->SetActive(false);
        rigRef->m_BgImage->SetNativeSize();
    });
}

// Takes charge of the texture: without a rig to show it, it is destroyed. The old GIF and the old
// background go before the new picture is set, because a reset afterwards would undo it.
void AppManager_ColorPicker::ShowBackgroundPicture(engine::Ref<engine::Texture2D> picture) {
    LenscoreManager* rig = lenscoreManager();
    if (!rig) {
        engine::Object::Destroy(picture.Get());
        return;
    }
    ClearBackgroundGif();
    rig->ResetBackgroundImage();
    _SetBackgroundImageSelectDone(picture.Get());
}

void AppManager_ColorPicker::_SetBackgroundImageSelectDone(engine::Texture2D* texture) {
    if (LenscoreManager* rig = lenscoreManager()) rig->SetBackgroundImage(texture);
}

// Nothing changes until Yes is pressed. The GIF player is then cleared before the rig is looked
// up, so it stops even if the rig has gone in the meantime.
void AppManager_ColorPicker::ResetBackgroundImage() {
    DDialog* dialog = DDialog::Create(transform());
    if (!dialog) return;
    dialog->Setup("", Locale::t("LABEL_88"), engine::TextAnchor::UpperCenter);
    const Self self(this);
    dialog->AddButton(Locale::t("LABEL_Yes"), DButton::Action([self](DButton*) {
                          if (!self) return;
                          self->ClearBackgroundGif();
                          LenscoreManager* rig = self->lenscoreManager();
                          if (!rig) return;
                          rig->ResetBackgroundImage();
                          // The rig's reset keeps the live preview hidden; the default
                          // background is meant to be seen with it.
                          rig->OnSetBackgroundImageFinish();
                      }));
    dialog->AddButton(Locale::t("LABEL_No"));
    dialog->Show();
}

// The flag makes a second call do nothing, so callers need not know whether a GIF is playing.
void AppManager_ColorPicker::ClearBackgroundGif() {
    if (!_bgGifPlayer) return;
    Lkp::iClearPlayer(kBgImageGifPlayer);
    _bgGifPlayer = false;
}

// Leaves the flag set, which is how ResumeBackgroundGif knows there is a player to wake.
void AppManager_ColorPicker::PauseBackgroundGif() {
    if (_bgGifPlayer) Lkp::iPausePlayer(kBgImageGifPlayer);
}

void AppManager_ColorPicker::ResumeBackgroundGif() {
    if (_bgGifPlayer) Lkp::iResumePlayer(kBgImageGifPlayer);
}

void AppManager_ColorPicker::EditBackgroundSwitch_OnPreview() { EditBackgroundSwitch(""); }

// Hides the camera controls and the live preview, then hands the background image to the editor;
// the callback given to Setup puts things back. The message plays no part until that callback.
void AppManager_ColorPicker::EditBackgroundSwitch(const std::string& message) {
    LenscoreManager* rig = lenscoreManager();
    SimpleImageEdit* editor = simImageEditor();
    // Tested before anything is hidden: returning later would leave the controls off with no
    // editor to bring them back.
    if (!rig || !rig->m_BgImage || !editor) return;
    if (_gifPanel) _gifPanel->Close();
    SetActive(m_EditBarGO.Get(), false);
    SetActive(m_EditBarBlock.Get(), false);
    SetActive(majorUIContainer.Get(), false);
    SetParentActive(btn_PrevEffect.Get(), false);
    SetParentActive(btn_NextEffect.Get(), false);
    if (slider_Effect_Top) slider_Effect_Top->gameObject()->SetActive(false);
    if (rig->m_Preview) rig->m_Preview->gameObject()->SetActive(false);
    if (LenscoreCanvasCameraSwitch* canvasSwitch = LenscoreCanvasCameraSwitch::Instance()) canvasSwitch->ForceSwitch(false);
    // Dragging lasts as long as the editing does; the finish callback turns it off again.
    DDraggableUI::SetDraggable(rig->m_BgImage->gameObject(), true);
    if (rig->m_MainCamera) rig->m_MainCamera->gameObject()->SetActive(true);
    rig->SetScreenItemVisibility(false);

    const Self self(this);
    const engine::Ref<LenscoreManager> rigRef(rig);
    // The editor starts from the image's current x scale, the one axis read here. The callback
    // runs when editing is over, so it tests both the screen and the rig before restoring.
    editor->Setup(rig->m_BgImage.Get(), rig->m_BgImage->transform()->localScale().x, [self, rigRef, message] {
        if (!self || !rigRef) return;
        // One of the two bars comes back: the edit bar in photo mode, the major UI otherwise.
        SetActive(self->m_EditBarGO.Get(), self->isTakePhoto());
        SetActive(self->majorUIContainer.Get(), !self->isTakePhoto());
        SetActive(self->m_EditBarBlock.Get(), false);
        LenscoreCanvasCameraSwitch::TrySwitchInstance(false);
        if (rigRef->m_BgImage) DDraggableUI::SetDraggable(rigRef->m_BgImage->gameObject(), false);
        // Applies the key again from the rig's own flag, so it returns on or off as that flag
        // says.
        rigRef->ForceSwitchChromaKeying(rigRef->chromaKeyingStarted);
        // In the photo preview the screen items stay hidden, as OnColorPickerClosed also has it.
        if (!self->IsPhotoPreview()) rigRef->SetScreenItemVisibility(true);
        if (rigRef->m_Preview) rigRef->m_Preview->gameObject()->SetActive(true);
        SetParentActive(self->btn_PrevEffect.Get(), self->effectEnabled);
        SetParentActive(self->btn_NextEffect.Get(), self->effectEnabled);
        if (self->slider_Effect_Top) self->slider_Effect_Top->gameObject()->SetActive(self->effectEnabled);
        // The picker closes itself before it starts the editor, so it is opened anew here. The
        // empty message from EditBackgroundSwitch_OnPreview skips this.
        if (message == kEditBackgroundFromColorPicker) self->ShowColorPicker();
    });
}
