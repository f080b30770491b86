// The camera screen's background picture: a picture or GIF from the device or from the in-app
// GIF gallery in place of the live preview, its reset, and the one-image editor over it.
#include <filesystem>
#include <optional>
#include <system_error>

#include "app/camera/AppManager_ColorPicker.h"
#include "app/camera/GifImportCopy.h"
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

bool IsGifPath(const std::string& path) { return engine::AsciiCase::ToLower(fs::path(path).extension().string()) == ".gif"; }

bool IsAcceptedExtension(const std::string& extension) {
    return extension == ".jpg" || extension == ".jpeg" || extension == ".png" || extension == ".gif";
}

void SetActive(engine::GameObject* go, bool active) {
    if (go) go->SetActive(active);
}

void SetParentActive(engine::Button* button, bool active) {
    if (button && button->transform()->parent()) button->transform()->parent()->gameObject()->SetActive(active);
}

} // namespace

void AppManager_ColorPicker::SetBackgroundImage(const std::string& message) {
    if (message == kBackgroundGalleryMessage) {
        ShowGifGallery({}, kBackgroundGalleryMessage);
        return;
    }
    const Self self(this);
    auto afterPermission = [self](Medialoom::Permission answer) {
        if (!self || (answer != Medialoom::Permission::Granted && answer != Medialoom::Permission::Limited)) return;
        Medialoom::PickImage(
            [self](const std::optional<std::string>& picked) {
                if (!self) return;
                if (!picked || picked->empty()) return self->TellBackgroundProblem("LABEL_85");
                const std::string extension = engine::AsciiCase::ToLower(fs::path(*picked).extension().string());
                if (!IsAcceptedExtension(extension)) return self->TellBackgroundProblem("LABEL_86");
                // Checked before the copy so that a bad pick never overwrites the copy a GIF
                // background may still be playing from.
                if (const char* problem = BackgroundFileProblem(*picked)) return self->TellBackgroundProblem(problem);
                const fs::path copy = fs::path(FilePathName::Instance().GetSaveDirectory(true)) / ("_Temp" + extension);
                std::error_code error;
                fs::create_directories(copy.parent_path(), error);
                if (fs::path(*picked) != copy) fs::copy_file(*picked, copy, fs::copy_options::overwrite_existing, error);
                if (error) return self->TellBackgroundProblem(fs::exists(*picked) ? "LABEL_BackgroundNotCopied" : "LABEL_BackgroundGone");
                self->_SetBgImageByPath(copy.string());
            },
            Locale::t("LABEL_90"), "image/*", false, "_Temp", false);
    };
    if (CommonPermissionHandler* handler = CommonPermissionHandler::Instance())
        handler->RequestExternalSDPermission(true, afterPermission, false);
    else Medialoom::RequestPermission(afterPermission);
}

const char* AppManager_ColorPicker::BackgroundFileProblem(const std::string& filePath) {
    std::error_code error;
    if (!fs::is_regular_file(filePath, error)) return "LABEL_BackgroundGone";
    const auto size = fs::file_size(filePath, error);
    if (error) return "LABEL_BackgroundGone";
    if (size > GifImportCopy::kMaxBytes) return "LABEL_BackgroundTooLarge";
    if (IsGifPath(filePath)) return Lkp::GetGifInfo(filePath) ? nullptr : "LABEL_BackgroundDamaged";
    engine::Ref<engine::Texture2D> picture = FilePathName::Instance().LoadImage(filePath);
    if (!picture) return "LABEL_BackgroundDamaged";
    engine::Object::Destroy(picture.Get());
    return nullptr;
}

void AppManager_ColorPicker::TellBackgroundProblem(const std::string& messageKey) {
    DDialog* dialog = DDialog::Create(transform());
    if (!dialog) return;
    dialog->Setup("", Locale::t(messageKey), engine::TextAnchor::UpperCenter);
    dialog->AddButton(Locale::t("LABEL_Ok"));
    dialog->Show();
}

void AppManager_ColorPicker::_SetBgImageByPath(const std::string& filePath) {
    LenscoreManager* rig = lenscoreManager();
    if (!rig || !rig->m_BgImage) return;
    // A file gone or damaged since it was picked leaves the background as it is.
    if (const char* problem = BackgroundFileProblem(filePath)) return TellBackgroundProblem(problem);
    rig->ResetBackgroundImage();
    if (IsGifPath(filePath)) {
        Lkp::iSetAdvancedPlayerDecodeSettings(Lkp::Decoder::Loopkit_MultiThreaded, -1,
                                              Lkp::FramePickingMethod::ContinuousFromBeginning, true);
        Lkp::iPlayGif(filePath, rig->m_BgImage.Get(), std::string(kBgImageGifPlayer), [](float) {}, false);
        _bgGifPlayer = true;
        const engine::Ref<LenscoreManager> rigRef(rig);
        Lkp::Instance().SetPlayerOnFirstFrame(kBgImageGifPlayer, [rigRef](const LoopkitPlayerComponent::FirstGifFrame&) {
            if (!rigRef || !rigRef->m_BgImage) return;
            rigRef->m_BgImage->gameObject()->SetActive(true);
            if (rigRef->m_Preview) rigRef->m_Preview->gameObject()->SetActive(false);
            rigRef->m_BgImage->SetNativeSize();
        });
        return;
    }
    engine::Ref<engine::Texture2D> texture = FilePathName::Instance().LoadImage(filePath);
    if (!texture) return;
    ClearBackgroundGif();
    _SetBackgroundImageSelectDone(texture.Get());
}

void AppManager_ColorPicker::_SetBackgroundImageSelectDone(engine::Texture2D* texture) {
    if (LenscoreManager* rig = lenscoreManager()) rig->SetBackgroundImage(texture);
}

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

void AppManager_ColorPicker::ClearBackgroundGif() {
    if (!_bgGifPlayer) return;
    Lkp::iClearPlayer(kBgImageGifPlayer);
    _bgGifPlayer = false;
}

void AppManager_ColorPicker::PauseBackgroundGif() {
    if (_bgGifPlayer) Lkp::iPausePlayer(kBgImageGifPlayer);
}

void AppManager_ColorPicker::ResumeBackgroundGif() {
    if (_bgGifPlayer) Lkp::iResumePlayer(kBgImageGifPlayer);
}

void AppManager_ColorPicker::EditBackgroundSwitch_OnPreview() { EditBackgroundSwitch(""); }

void AppManager_ColorPicker::EditBackgroundSwitch(const std::string& message) {
    LenscoreManager* rig = lenscoreManager();
    SimpleImageEdit* editor = simImageEditor();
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
    DDraggableUI::SetDraggable(rig->m_BgImage->gameObject(), true);
    rig->SetScreenItemVisibility(false);

    const Self self(this);
    const engine::Ref<LenscoreManager> rigRef(rig);
    editor->Setup(rig->m_BgImage.Get(), rig->m_BgImage->transform()->localScale().x, [self, rigRef, message] {
        if (!self || !rigRef) return;
        SetActive(self->m_EditBarGO.Get(), self->isTakePhoto());
        SetActive(self->majorUIContainer.Get(), !self->isTakePhoto());
        SetActive(self->m_EditBarBlock.Get(), false);
        LenscoreCanvasCameraSwitch::TrySwitchInstance(false);
        if (rigRef->m_BgImage) DDraggableUI::SetDraggable(rigRef->m_BgImage->gameObject(), false);
        rigRef->ForceSwitchChromaKeying(rigRef->chromaKeyingStarted);
        if (!self->IsPhotoPreview()) rigRef->SetScreenItemVisibility(true);
        if (rigRef->m_Preview) rigRef->m_Preview->gameObject()->SetActive(true);
        SetParentActive(self->btn_PrevEffect.Get(), self->effectEnabled);
        SetParentActive(self->btn_NextEffect.Get(), self->effectEnabled);
        if (self->slider_Effect_Top) self->slider_Effect_Top->gameObject()->SetActive(self->effectEnabled);
        if (message == kEditBackgroundFromColorPicker) self->ShowColorPicker();
    });
}
