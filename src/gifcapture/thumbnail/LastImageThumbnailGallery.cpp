// The in-app GIF gallery opened from the GIF thumbnail: import, row and icon taps, the GIF's
// information, and opening a GIF in the preview panel.
#include <filesystem>

#include "engine/Debug.h"
#include "foundation/Common.h"
#include "foundation/DPlayerPref.h"
#include "foundation/Locale.h"
#include "foundation/ResourcesManager/PrefabLoader.h"
#include "gif/Lkp.h"
#include "gifcapture/GifGalleryWindow.h"
#include "gifcapture/thumbnail/LastImageThumbnail.h"
#include "imaging/files/FilePathName.h"
#include "media/CommonPathName.h"
#include "media/CommonPermissionHandler.h"
#include "media/gallery/GifFileLabel.h"
#include "ui/DBlockLayer.h"
#include "ui/DBubbleMessage.h"
#include "ui/DDialog.h"
#include "ui/DDialogManager.h"
#include "ui/DTopCanvas.h"

namespace {

using PrefabLoader = ResourcesManager::PrefabLoader;

// Null when there is no top canvas, so callers must test the result or be able to pass null on.
engine::Transform* TopCanvas() {
    DTopCanvas* top = DTopCanvas::Instance();
    return top ? top->transform() : nullptr;
}

bool AnyDialogOpen() { return DDialogManager::HasDialogOfType<DDialog>(); }

std::string Red(const std::string& text) {
    return Common::ColorText(text, Common::GetCommonColor(Common::CommonColorEnum::DarkerRed));
}

// Returns the dialog set up but not yet shown: the caller adds the buttons and then calls Show.
// Null when it could not be created.
DDialog* NewDialog(const std::string& title, const std::string& message) {
    DDialog* dialog = DDialog::Create(TopCanvas());
    if (dialog) dialog->Setup(title, message, engine::TextAnchor::UpperCenter);
    return dialog;
}

}  // namespace

std::string LastImageThumbnail::DisplayName(const std::string& path) { return GifFileLabel::Shown(path); }

bool LastImageThumbnail::IsStillEncoding(const std::string& path) { return GifFileLabel::IsUnfinished(path); }

void LastImageThumbnail::ShowInAppGifGallery() {
    GifGalleryWindow* gallery = GifGalleryWindow::Current();
    if (!gallery) {
        engine::Debug::LogWarning("[LastImageThumbnail] No in-app gallery to open");
        return;
    }
    // The handlers run long after this method returns, so each holds a reference and tests it
    // instead of using a bare this.
    const engine::Ref<LastImageThumbnail> self(this);
    GifGalleryWindow::Handlers handlers;
    handlers.onImport = [self] {
        if (self) self->_Import();
    };
    handlers.onFileTap = [self](const std::string& path) {
        if (self) self->OnFileTap(path);
    };
    handlers.onIconTap = [self](const std::string& path, int iconId) {
        if (self) self->OnIconTap(path, iconId);
    };
    gallery->Show(kGalleryName, Common::CommonPathName::Instance().GifGalleryDirectory, TopCanvas(), std::move(handlers));
}

void LastImageThumbnail::_Import() {
    GifGalleryWindow* gallery = GifGalleryWindow::Current();
    if (!gallery) return;
    const engine::Ref<LastImageThumbnail> self(this);
    gallery->ImportGif(Common::CommonPathName::Instance().GifFolderName, [self](const std::string& result) {
        if (!self) return;
        // The result string is either the picked GIF's path or one of two failure constants, so
        // both constants are ruled out before it is used as a path.
        const bool wrongType = result == GifGalleryWindow::kFileTypeNotMatch;
        if (wrongType || result == GifGalleryWindow::kFailPickingFile) {
            if (DDialog* dialog = NewDialog("", Locale::t(wrongType ? "LABEL_86" : "LABEL_85"))) {
                dialog->AddButton(Locale::t("LABEL_Ok"));
                dialog->Show();
            }
            return;
        }
        self->_OpenFromGallery(result);
    });
}

void LastImageThumbnail::OnFileTap(const std::string& path) {
    // A second tap while a dialog is open is ignored, which keeps dialogs from stacking.
    if (AnyDialogOpen()) return;
    const std::string name = DisplayName(path);
    // Read once, when the dialog is built: a GIF that finishes while the dialog is open keeps its
    // warning and its disabled button until the row is tapped again.
    const bool encoding = IsStillEncoding(path);
    std::string message = Locale::t("LABEL_38") + ": " + name;
    if (encoding) message += "\n\n" + Red(Locale::t("LABEL_87"));
    DDialog* dialog = NewDialog(name, message);
    if (!dialog) return;
    const engine::Ref<LastImageThumbnail> self(this);
    dialog->AddButton(Locale::t("LABEL_107"), DButton::Action([self, path](DButton*) {
                          if (self) self->_AddToDesign(path);
                      }));
    dialog->AddButton(Locale::t("LABEL_39"),
                      DButton::Action([self, path](DButton*) {
                          if (self) self->_OpenFromGallery(path);
                      }),
                      encoding ? DButton::ButtonState::Disabled : DButton::ButtonState::Normal);
    dialog->AddButton(Locale::t("LABEL_Cancel"));
    dialog->Show();
}

// Icon 0 opens the GIF and icon 1 shows its information; other ids do nothing. For an unfinished
// GIF both lead to the busy dialog instead. Opening a finished GIF is the one path that does not
// check for an open dialog.
void LastImageThumbnail::OnIconTap(const std::string& path, int iconId) {
    const bool encoding = IsStillEncoding(path);
    if (iconId == 0) {
        if (!encoding) _OpenFromGallery(path);
        else if (!AnyDialogOpen()) _ShowBusyDialog(path);
        return;
    }
    if (iconId != 1 || AnyDialogOpen()) return;
    if (encoding) _ShowBusyDialog(path);
    else _ShowInfo(path);
}

void LastImageThumbnail::_ShowBusyDialog(const std::string& path) {
    if (DDialog* dialog = NewDialog(DisplayName(path), Red(Locale::t("LABEL_87")))) {
        dialog->AddButton(Locale::t("LABEL_Cancel"));
        dialog->Show();
    }
}

// The summary arrives through a callback, so a fully transparent mask blocks input meanwhile and a
// second tap cannot start another request. The dialog is built only once the summary is there.
void LastImageThumbnail::_ShowInfo(const std::string& path) {
    const engine::Ref<DBlockLayer> mask(DBlockLayer::CreateScreenBlockingMask(transform(), engine::Color{0, 0, 0, 0}));
    const engine::Ref<LastImageThumbnail> self(this);
    Lkp::GetGifInfo(path, [self, mask, path](const std::optional<LoopkitDecoder::GifInfo>& info) {
        // The mask is removed before any early return; otherwise an unreadable GIF or a destroyed
        // component would leave the screen blocked.
        if (mask) mask->Exit();
        // An unreadable file or one that is no GIF has no summary: nothing more is shown.
        if (!self || !info) return;
        std::error_code missing;
        // The size is asked for only when the path is a regular file; otherwise 0 is shown. The
        // error code overload keeps a failed lookup from throwing.
        const float megabytes = std::filesystem::is_regular_file(path, missing) ? Common::GetFileSizeInMB(path) : 0;
        const std::string message = Locale::t("LABEL_141") + ": " + std::to_string(info->m_TotalFrame) + "\n" +
                                    Locale::t("LABEL_50") + "(FPS): " + Common::NumToFloatString(info->m_FPS, "F2") + "\n" +
                                    Locale::t("LABEL_47") + ": " + std::to_string(info->m_Width) + " x " +
                                    std::to_string(info->m_Height) + "\n" + Locale::t("LABEL_29") + ": " +
                                    Common::NumToFloatString(megabytes, "F2") + "MB";
        DDialog* dialog = NewDialog(DisplayName(path), message);
        if (!dialog) return;
        dialog->AddButton(Locale::t("LABEL_107"), DButton::Action([self, path](DButton*) {
                              if (self) self->_AddToDesign(path);
                          }));
        dialog->AddButton(Locale::t("LABEL_39"), DButton::Action([self, path](DButton*) {
                              if (self) self->_OpenFromGallery(path);
                          }));
        dialog->AddButton(Locale::t("LABEL_Cancel"));
        dialog->Show();
    });
}

void LastImageThumbnail::_AddToDesign(const std::string& path) {
    if (m_DesignToolbar) m_DesignToolbar->AddGifToOnScreenItemLayer(path, {0, 0}, {0, 0, 0});
}

// Makes the round trip between gallery and panel: the gallery is hidden first, and the close
// action handed to the panel shows it again. Import, row taps, icon taps and the information
// dialog all open GIFs through here.
void LastImageThumbnail::_OpenFromGallery(const std::string& path) {
    if (GifGalleryWindow* gallery = GifGalleryWindow::Current()) gallery->Hide();
    const engine::Ref<LastImageThumbnail> self(this);
    _OpenGifInLoopkitEditor(path, [self] {
        if (self) self->ShowInAppGifGallery();
    });
}

// Only one preview panel is kept at a time. The old one is silenced and closed, the new one is
// loaded and remembered, its actions are attached, and Setup comes last with the file and the
// close action.
void LastImageThumbnail::_OpenGifInLoopkitEditor(const std::string& filePath, std::function<void()> onClose) {
    if (gifPreviewSharePlayer) {
        // The new panel takes over: the old one's close action would reopen the gallery under it.
        gifPreviewSharePlayer->SetOnClose({});
        gifPreviewSharePlayer->Close();
    }
    engine::Transform* top = TopCanvas();
    // Without a top canvas the panel is loaded with no parent, at the origin and unrotated.
    auto* panel = PrefabLoader::Load<LumoraLoopkitPreviewSharePanel>(
        PrefabLoader::ID::LumoraGif_PreviewAndShare_Prefab, top, top ? top->position() : engine::Vector3::zero(),
        top ? top->rotation() : engine::Quaternion::identity());
    if (!panel) return;
    PrefabLoader::SetRectTransform(panel->gameObject());
    gifPreviewSharePlayer = panel;

    const engine::Ref<LastImageThumbnail> self(this);
    GifActivityActions actions;
    actions.m_OnRemakeStart = [] {
        if (engine::Transform* canvas = TopCanvas()) DBubbleMessage::ShowBubble(Locale::t("LABEL_60"), canvas, 1, 250, 0, false);
    };
    // onClose is captured by copy because the original is moved into Setup at the end of this
    // method. The copy is what lets a remade GIF's panel still return to the gallery.
    actions.m_OnRemakeSaved = [self, onClose](const std::string& newPath, const std::function<void()>&) {
        if (!self) return;
        const std::string target = Common::CommonPathName::Instance().GifGalleryDirectory + "/" +
                                   FilePathName::Instance().GetGifFileName() + ".gif";
        std::error_code error;
        // The gallery folder may not exist yet, and the move needs it. A failure here is not
        // checked separately; it surfaces as a failed move, which ends the action with the current
        // panel still open.
        std::filesystem::create_directories(std::filesystem::path(target).parent_path(), error);
        if (!FilePathName::Instance().MoveFile(newPath, target, false)) return;
        // Calls this method again for the saved remake: the current panel is closed without
        // running its close action, and that action passes to the new panel. The gallery therefore
        // reopens once, when the last panel closes.
        self->_OpenGifInLoopkitEditor(target, onClose);
        if (engine::Transform* canvas = TopCanvas()) DBubbleMessage::ShowBubble(Locale::t("LABEL_43"), canvas, 2, 350, 0, false);
    };
    actions.m_OnSaveSingleFrame = [](engine::Texture* frame, const std::string&) {
        CommonPermissionHandler* permissions = CommonPermissionHandler::Instance();
        // The panel passes a general texture, but saving needs a Texture2D; a texture of another
        // kind is ignored.
        auto* picture = dynamic_cast<engine::Texture2D*>(frame);
        if (!permissions || !picture) return;
        const engine::Ref<engine::Texture2D> kept(picture);
        // Saved into the photo album whatever album the panel names.
        permissions->RequestExternalSDPermission(
            true,
            [kept](Medialoom::Permission answer) {
                // The permission answer comes through a callback, so the picture is tested again
                // here. A refusal saves nothing and shows no message.
                if (answer != Medialoom::Permission::Granted || !kept) return;
                Common::SaveImageToNativeGallery(kept.Get(), Common::CommonPathName::Instance().NativePhotoFolderName,
                                                 DPlayerPref::LumoraSaveImageFormat() == 1);
            },
            true);
    };
    // Attached before Setup, so the actions are already in place for whatever Setup starts.
    panel->m_GifActivityActions = std::move(actions);
    panel->Setup(filePath, "", std::move(onClose));
}
