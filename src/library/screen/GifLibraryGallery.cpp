// The GIF library's in-app gallery of the user's own GIFs and the hand-off of a GIF to the
// preview and share panel (the GIF editor).
#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "foundation/Common.h"
#include "foundation/DPlayerPref.h"
#include "foundation/Locale.h"
#include "foundation/ResourcesManager/PrefabLoader.h"
#include "foundation/UM_Wrapper.h"
#include "gif/Lkp.h"
#include "gifcapture/preview/LumoraLoopkitPreviewSharePanel.h"
#include "imaging/files/FilePathName.h"
#include "library/screen/GifLibrary.h"
#include "media/CommonPathName.h"
#include "media/CommonPermissionHandler.h"
#include "media/gallery/FileBrowserManager.h"
#include "ui/DBlockLayer.h"
#include "ui/DBubbleMessage.h"
#include "ui/DDialog.h"
#include "ui/DDialogManager.h"

namespace {

using PrefabLoader = ResourcesManager::PrefabLoader;

// The pause between closing one editor panel and setting up its replacement; a panel opened with
// no predecessor is set up at once.
constexpr float kEditorSetupWait = 0.2f;

// Two decimals, rounded: 23.976 gives "23.98". snprintf is told the buffer size, so an oversized
// number would be cut short, not written past the end.
std::string Fixed2(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

// From the "GIF_" of the first "/GIF_" (any case) onwards, else the whole path.
std::string DisplayName(const std::string& path) {
    // The search runs on a lower-case copy, but the result is cut from the original, which works
    // because lowering byte by byte keeps positions the same. The added 1 skips the slash:
    // "/a/GIF_7.gif" gives "GIF_7.gif". The unsigned char parameter matters, as tolower is
    // undefined for negative values such as bytes of non-ASCII names.
    std::string lower = path;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    const std::size_t at = lower.find("/gif_");
    return at == std::string::npos ? path : path.substr(at + 1);
}

// Counts in units of 1024 x 1024 bytes, so 1572864 bytes read "1.50MB". A file whose size cannot
// be read shows as "0.00MB" and does not throw.
std::string SizeInMB(const std::string& path) {
    std::error_code error;
    const auto bytes = std::filesystem::file_size(path, error);
    return Fixed2(error ? 0.0 : static_cast<double>(bytes) / (1024.0 * 1024.0)) + "MB";
}

std::string FolderOf(const std::string& path) { return std::filesystem::path(path).parent_path().string(); }

bool EndsWith(const std::string& text, const std::string& tail) {
    // The length test comes first because the sizes are unsigned: with a tail longer than the text
    // the subtraction would wrap to a huge position.
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

LumoraLoopkitPreviewSharePanel* GifLibrary::previewSharePanel() const { return gifPreviewSharePlayer.Get(); }

// The browser has to be set up before its UI object is asked for and given options. The browser
// callbacks tie it to the grid: previews pause for it and resume afterwards if the pause toggle is
// on, and both kinds of item event end up in _OnGalleryItem.
void GifLibrary::ShowInAppGifGallery() {
    Common::CommonPathName& paths = Common::CommonPathName::Instance();
    engine::Canvas* reference = m_BasicUICanvasRT ? m_BasicUICanvasRT->gameObject()->GetComponent<engine::Canvas>() : nullptr;
    Drov::FileBrowserManager::SetupFileBrowser(kGalleryName, paths.GifGalleryDirectory, reference, m_ComponentCanvasRT.Get());
    FileBrowser_UI* ui = Drov::FileBrowserManager::m_UI();
    if (!ui) return;
    ui->SetComponentOptions(true, true);
    const engine::Ref<GifLibrary> self(this);
    if (ui->m_DBtnImportFile)
        ui->m_DBtnImportFile->SetOnClickAction(DButton::Action([self](DButton*) {
            // The result string carries either a failure word or the path of the imported file, so
            // the two words are tested before it is used as a path. On failure the browser stays
            // open under the message; on success it is hidden and the editor opens, with closing
            // the editor leading back to this gallery.
            Drov::FileBrowserManager::ImportFile(
                "FileBrowser", Drov::FileBrowserManager::FileType::GIF, Common::CommonPathName::Instance().GifFolderName,
                [self](const std::string& result, const std::string&) {
                    if (!self) return;
                    if (result == "FileTypeNotMatch" || result == "FailPickingFile") {
                        self->_ShowMessage("", Locale::t(result == "FileTypeNotMatch" ? "LABEL_86" : "LABEL_85"),
                                           Locale::t("LABEL_Ok"));
                        return;
                    }
                    Drov::FileBrowserManager::HideBrowser();
                    self->_OpenGifInLoopkitEditor(result, [self] {
                        if (self) self->ShowInAppGifGallery();
                    });
                });
        }));
    Drov::FileBrowserManager::ShowBrowser(
        kGalleryName,
        [self](const std::string&) {
            if (self) self->PauseGifs();
        },
        [self](const std::string&) {
            if (self && self->m_DTogglePause && self->m_DTogglePause->IsOn()) self->ResumeGifs();
        },
        [self](FileBrowser_UI::ButtonType, const std::string& path) {
            // The callback without an icon passes -1, which lets one handler tell a tap on the
            // file from a tap on one of its icons.
            if (self) self->_OnGalleryItem(path, -1);
        },
        [self](FileBrowser_UI::ButtonType, const std::string& path, int icon) {
            if (self) self->_OnGalleryItem(path, icon);
        },
        FileBrowser_UI::LenscoreContentType::Gif, -1);
}

// icon -1 is a tap on the file itself, 0 its open icon, 1 its info icon.
void GifLibrary::_OnGalleryItem(const std::string& path, int icon) {
    const std::string name = DisplayName(path);
    const engine::Ref<GifLibrary> self(this);
    auto openInEditor = [self, path] {
        Drov::FileBrowserManager::HideBrowser();
        if (self)
            self->_OpenGifInLoopkitEditor(path, [self] {
                if (self) self->ShowInAppGifGallery();
            });
    };
    // The test uses the display name, so "_Temp" in a folder name does not count when the file
    // follows the "/GIF_" pattern. Being first, it also stops the open icon from launching the
    // editor on such a file.
    if (name.find("_Temp") != std::string::npos) {
        // An unfinished file cannot be opened or used.
        if (icon > 1 || DDialogManager::HasDDialog()) return;
        DDialog* dialog = DDialog::Create(m_DialogCanvasRT ? m_DialogCanvasRT.Get() : transform());
        dialog->Setup(name, Locale::t("LABEL_87"));
        if (dialog->labelMessage) dialog->labelMessage->SetColor(Common::GetCommonColor(Common::CommonColorEnum::DarkerRed));
        dialog->AddButton(Locale::t("LABEL_Cancel"));
        dialog->Show();
        return;
    }
    if (icon == 0) {
        openInEditor();
        return;
    }
    // No second dialog is stacked on an open one, so repeated taps have no effect until it is
    // closed. The open icon is handled above and is not held back by this.
    if (icon > 1 || DDialogManager::HasDDialog()) return;
    if (icon == -1) {
        _ShowGalleryFileDialog(path, Locale::t("LABEL_38") + ": " + name + "\n" + Locale::t("LABEL_29") + ": " + SizeInMB(path));
        return;
    }
    // Reading the GIF's details finishes in a callback, so a fully transparent mask blocks input
    // in the meantime and the user cannot start something else on the gallery.
    DBlockLayer* mask = DBlockLayer::CreateScreenBlockingMask(transform(), {0, 0, 0, 0});
    const engine::Ref<DBlockLayer> maskRef(mask);
    Lkp::GetGifInfo(path, [self, maskRef, path, name](const std::optional<LoopkitDecoder::GifInfo>& info) {
        // The mask goes before the early return below, so the screen is unblocked even when no
        // details could be read. In that case no dialog follows.
        if (maskRef) engine::Object::Destroy(maskRef->gameObject());
        if (!self || !info) return;
        self->_ShowGalleryFileDialog(path, Locale::t("LABEL_141") + ": " + std::to_string(info->m_TotalFrame) + "\n" +
                                               Locale::t("LABEL_50") + "(FPS): " + Fixed2(info->m_FPS) + "\n" +
                                               Locale::t("LABEL_47") + ": " + std::to_string(info->m_Width) + " x " +
                                               std::to_string(info->m_Height) + "\n" + Locale::t("LABEL_29") + ": " +
                                               SizeInMB(path));
    });
}

void GifLibrary::_ShowGalleryFileDialog(const std::string& path, const std::string& message) {
    const engine::Ref<GifLibrary> self(this);
    DDialog* dialog = DDialog::Create(m_DialogCanvasRT ? m_DialogCanvasRT.Get() : transform());
    dialog->Setup(DisplayName(path), message);
    // The select button exists only when someone has asked to receive a file. The callback is
    // tested again on the tap because it may have been cleared while the dialog was open.
    if (_onGalleryGifSelect)
        dialog->AddButton(Locale::t("LABEL_107"), DButton::Action([self, path](DButton*) {
            if (!self || !self->_onGalleryGifSelect) return;
            self->_onGalleryGifSelect(path, self->m_ComponentCanvasRT.Get());
            UM_Wrapper::iHideBanner();
        }));
    dialog->AddButton(Locale::t("LABEL_39"), DButton::Action([self, path](DButton*) {
        Drov::FileBrowserManager::HideBrowser();
        if (self)
            self->_OpenGifInLoopkitEditor(path, [self] {
                if (self) self->ShowInAppGifGallery();
            });
    }));
    dialog->AddButton(Locale::t("LABEL_Cancel"));
    dialog->Show();
}

// Loads a fresh panel, gives it its actions, then calls Setup with the file. It also calls itself:
// when a re-made GIF is saved, the current panel is replaced by one showing the new file, and the
// same onClose is passed along so that closing the last panel still leads where the first would
// have.
void GifLibrary::_OpenGifInLoopkitEditor(const std::string& gifPath, std::function<void()> onClose) {
    const bool replacing = static_cast<bool>(gifPreviewSharePlayer);
    if (replacing) {
        // The old panel's close action is removed before closing it. It typically reopens the
        // gallery, which must not happen when one panel merely gives way to another.
        gifPreviewSharePlayer->SetOnClose({});
        gifPreviewSharePlayer->Close();
    }
    engine::Transform* parent = m_ComponentCanvasRT ? m_ComponentCanvasRT.Get() : transform();
    auto* panel = PrefabLoader::Load<LumoraLoopkitPreviewSharePanel>(PrefabLoader::ID::LumoraGif_PreviewAndShare_Prefab,
                                                                     parent, parent->position(), parent->rotation());
    if (!panel) return;
    PrefabLoader::SetRectTransform(panel->gameObject());
    gifPreviewSharePlayer = panel;

    const engine::Ref<GifLibrary> self(this);
    engine::Transform* dialogLayer = m_DialogCanvasRT ? m_DialogCanvasRT.Get() : transform();
    // The actions run long after this method returns, so they keep a testable reference to the
    // layer and not the bare pointer.
    const engine::Ref<engine::Transform> dialogRef(dialogLayer);
    GifActivityActions actions;
    actions.m_OnShowPanel = [self] {
        if (self) self->PauseGifs();
    };
    actions.m_OnRemakeStart = [dialogRef] {
        if (dialogRef) DBubbleMessage::ShowBubble(Locale::t("LABEL_60"), dialogRef.Get(), dialogRef.Get(), 1, 250);
    };
    // onClose is copied into this action, and that has to happen before the setup lambda further
    // down moves it away; with the order reversed, the copy taken here would be of a moved-from
    // function.
    actions.m_OnRemakeSaved = [self, dialogRef, onClose](const std::string& newPath, const std::function<void()>&) {
        if (!self) return;
        const std::string gallery = Common::CommonPathName::Instance().GifGalleryDirectory;
        std::string path = newPath;
        if (!EndsWith(gallery, FolderOf(newPath))) {
            // A re-made GIF always lives in the GIF gallery folder.
            const std::string target = gallery + "/" + FilePathName::Instance().GetGifFileName() + ".gif";
            // If the move fails, path still names the file where it was saved, so the editor opens
            // it from there.
            if (FilePathName::Instance().MoveFile(newPath, target, false)) path = target;
        }
        self->_OpenGifInLoopkitEditor(path, onClose);
        if (dialogRef) DBubbleMessage::ShowBubble(Locale::t("LABEL_43"), dialogRef.Get(), dialogRef.Get(), 2, 350);
    };
    actions.m_OnSaveSingleFrame = [](engine::Texture* frame, const std::string&) {
        CommonPermissionHandler* permissions = CommonPermissionHandler::Instance();
        // Frames that are not a Texture2D are ignored, since the save call needs that type.
        auto* picture = dynamic_cast<engine::Texture2D*>(frame);
        if (!permissions || !picture) return;
        // The permission answer may come after the user has dealt with a system prompt, by which
        // time the texture may be destroyed; hence the reference, tested again before saving. Any
        // answer other than Granted saves nothing.
        const engine::Ref<engine::Texture2D> kept(picture);
        permissions->RequestExternalSDPermission(
            true,
            [kept](Medialoom::Permission answer) {
                if (answer != Medialoom::Permission::Granted || !kept) return;
                Common::SaveImageToNativeGallery(kept.Get(), Common::CommonPathName::Instance().NativePhotoFolderName,
                                                 DPlayerPref::LumoraSaveImageFormat() != 0);
            },
            true);
    };
    // The actions are attached before Setup is called, so they are already in place when the panel
    // begins work on the GIF.
    panel->m_GifActivityActions = std::move(actions);
    const engine::Ref<LumoraLoopkitPreviewSharePanel> panelRef(panel);
    // Everything is captured by value because the delayed path runs this after the method has
    // returned, when the gifPath reference may no longer be valid. The panel may also have been
    // closed during the wait, so it is tested first.
    auto setup = [panelRef, gifPath, onClose = std::move(onClose)] {
        if (panelRef) panelRef->Setup(gifPath, "", onClose);
    };
    if (replacing)
        DrovDemoAnimation::Wait(kEditorSetupWait, setup);
    else
        setup();
}
