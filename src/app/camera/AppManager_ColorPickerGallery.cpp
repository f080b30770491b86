// The camera screen's galleries: the device's own, the in-app GIF gallery over the GIF folder
// (preview, add to the design layer, details, background) and the import of one GIF from the
// device.
#include <filesystem>

#include "app/camera/AppManager_ColorPicker.h"
#include "app/camera/PickedFileCopy.h"
#include "app/camera/TouchManager.h"
#include "camera/LenscoreManager.h"
#include "engine/AsciiCase.h"
#include "engine/Debug.h"
#include "engine/input/Screen.h"
#include "foundation/Common.h"
#include "foundation/Locale.h"
#include "gif/Lkp.h"
#include "gifcapture/GifCaptureScreen.h"
#include "gifcapture/preview/LumoraLoopkitPreviewSharePanel.h"
#include "imaging/files/FilePathName.h"
#include "media/AndroidCommon.h"
#include "media/CommonPathName.h"
#include "media/CommonPermissionHandler.h"
#include "media/Medialoom.h"
#include "media/gallery/FileBrowserManager.h"
#include "media/gallery/GifFileLabel.h"
#include "ui/DBlockLayer.h"
#include "ui/DDialog.h"
#include "ui/DDialogManager.h"
#include "ui/DUIOrientation.h"

namespace fs = std::filesystem;

namespace {

using Self = engine::Ref<AppManager_ColorPicker>;
using Drov::FileBrowserManager;

// Asks for dialogs of type DDialog, and the gallery's handlers use it so that a second tap doesn't
// stack another dialog on the first.
bool AnyDialogOpen() { return DDialogManager::HasDialogOfType<DDialog>(); }

std::string Red(const std::string& text) {
    return Common::ColorText(text, Common::GetCommonColor(Common::CommonColorEnum::DarkerRed));
}

// A path that is no regular file gives "0.00MB". The error code overload keeps the file check from
// throwing when the path can't be examined.
std::string MegabytesOf(const std::string& path) {
    std::error_code missing;
    const float megabytes = fs::is_regular_file(path, missing) ? Common::GetFileSizeInMB(path) : 0;
    return Common::NumToFloatString(megabytes, "F2") + "MB";
}

}  // namespace

void AppManager_ColorPicker::ShowGallery() { Common::AndroidCommon::OpenGallery(""); }

void AppManager_ColorPicker::ShowGifGallery() { ShowGifGallery({}, ""); }

// True while the open gallery is choosing the background image. The target must be set and be the
// manager's own background image, so two empty references don't pass as a match.
bool AppManager_ColorPicker::IsBackgroundGallery() const {
    return _importGifTargetImage && _lenscoreManager && _importGifTargetImage == _lenscoreManager->m_BgImage;
}

// Opens the GIF gallery in one of two modes. The background message makes the manager's background
// image the target, and any other message clears it, so an earlier background session doesn't
// carry over. The callbacks below consult that target through IsBackgroundGallery.
void AppManager_ColorPicker::ShowGifGallery(std::function<void()> onClose, const std::string& message) {
    LenscoreManager* rig = lenscoreManager();
    _importGifTargetImage = message == kBackgroundGalleryMessage && rig ? rig->m_BgImage : engine::Ref<engine::Image>();
    const Self self(this);
    FileBrowserManager::SetupFileBrowser(kGifGallery, Common::CommonPathName::Instance().GifGalleryDirectory,
                                         mainUICanvas.Get(), dynamic_cast<engine::RectTransform*>(transform()));
    if (FileBrowser_UI* ui = FileBrowserManager::m_UI()) {
        ui->SetComponentOptions(true, true);
        if (ui->m_DBtnImportFile) {
            // The import is started with kImportFromGallery, which later tells OpenImportedGif
            // that a browser is open and must be hidden.
            ui->m_DBtnImportFile->SetOnClickAction([self](DButton*) {
                if (self) self->ImportGif(kImportFromGallery);
            });
        }
    }
    FileBrowserManager::ShowBrowser(
        kGifGallery,
        [](const std::string&) {
            // The design toolbar is hidden while the browser is shown, and the close callback
            // brings it back before it runs onClose.
            HideDesignToolbar();
        },
        [onClose](const std::string&) {
            ShowDesignToolbar();
            if (onClose) onClose();
        },
        [self, onClose](FileBrowser_UI::ButtonType, const std::string& path) {
            if (self) self->OnGifGalleryItem(path, onClose);
        },
        [self, onClose](FileBrowser_UI::ButtonType, const std::string& path, int iconId) {
            if (self) self->OnGifGalleryIcon(path, iconId, onClose);
        },
        FileBrowser_UI::LenscoreContentType::Gif, -1);
}

// Chooses the dialog for a tapped GIF. Background mode comes first and offers use as background;
// otherwise a busy GIF process gives a notice, an unfinished file gives its warning, and a
// finished one offers adding to the layer or a preview.
void AppManager_ColorPicker::OnGifGalleryItem(const std::string& path, std::function<void()> onClose) {
    const std::string name = GifFileLabel::Shown(path);
    const bool unfinished = GifFileLabel::IsUnfinished(path);
    const Self self(this);
    if (IsBackgroundGallery()) {
        // Tested before anything is created, so a tap behind an open dialog has no effect.
        if (AnyDialogOpen()) return;
        std::string message = Locale::t("LABEL_38") + ": " + name;
        if (unfinished) message += "\n\n" + Red(Locale::t("LABEL_87"));
        DDialog* dialog = DDialog::Create(transform());
        if (!dialog) return;
        dialog->Setup("", message, engine::TextAnchor::UpperCenter);
        // An unfinished file still gets its dialog, with the warning in red, but the button that
        // would use it is disabled, which leaves cancelling.
        dialog->AddButton(Locale::t("LABEL_39"),
                          DButton::Action([self, path](DButton*) {
                              if (self) self->UseGalleryGifAsBackground(path);
                          }),
                          unfinished ? DButton::ButtonState::Disabled : DButton::ButtonState::Normal);
        dialog->AddButton(Locale::t("LABEL_Cancel"));
        dialog->Show();
        return;
    }
    TouchManager* touch = TouchManager::Instance();
    // An open share panel counts as busy too, since it belongs to a GIF that is still being
    // handled.
    const bool busy = (touch && touch->IsGIFProcessing()) || DDialogManager::HasDialogOfType<LumoraLoopkitPreviewSharePanel>();
    if (busy) {
        if (DDialogManager::HasDDialog()) return;
        DDialog* dialog = DDialog::Create(transform());
        if (!dialog) return;
        dialog->Setup("", Locale::t("LABEL_30"), engine::TextAnchor::UpperCenter);
        dialog->AddButton(Locale::t("LABEL_Ok"));
        dialog->Show();
        return;
    }
    if (AnyDialogOpen()) return;
    // The warning replaces the normal dialog, so an unfinished file can be neither previewed nor
    // added from here.
    if (unfinished) return ShowUnfinishedGif(path);
    const std::string message = Locale::t("LABEL_38") + ": " + name + "\n" + Locale::t("LABEL_29") + ": " + MegabytesOf(path);
    DDialog* dialog = DDialog::Create(transform());
    if (!dialog) return;
    dialog->Setup(name, message, engine::TextAnchor::UpperCenter);
    dialog->AddButton(Locale::t("LABEL_107"), DButton::Action([self, path](DButton*) {
                          if (self) self->AddGalleryGifToLayer(path);
                      }));
    dialog->AddButton(Locale::t("LABEL_39"), DButton::Action([self, path, onClose](DButton*) {
                          if (self) self->PreviewGalleryGif(path, onClose);
                      }));
    dialog->AddButton(Locale::t("LABEL_Cancel"));
    dialog->Show();
}

// Icon 1 shows details and icon 0 opens or uses the file at once; other ids do nothing. An
// unfinished file leads to the warning for both icons.
void AppManager_ColorPicker::OnGifGalleryIcon(const std::string& path, int iconId, std::function<void()> onClose) {
    const bool unfinished = GifFileLabel::IsUnfinished(path);
    if (iconId == 1) {
        if (AnyDialogOpen()) return;
        if (unfinished) ShowUnfinishedGif(path);
        else ShowGifDetails(path, std::move(onClose));
    } else if (iconId == 0) {
        if (unfinished) {
            // The dialog check is needed just for the warning here, as the other two ways open no
            // DDialog of their own in this method.
            if (!AnyDialogOpen()) ShowUnfinishedGif(path);
        } else if (IsBackgroundGallery()) {
            UseGalleryGifAsBackground(path);
        } else {
            PreviewGalleryGif(path, std::move(onClose));
        }
    }
}

// Offers nothing but a cancel button. It doesn't check for other dialogs, so callers do that
// first.
void AppManager_ColorPicker::ShowUnfinishedGif(const std::string& path) {
    DDialog* dialog = DDialog::Create(transform());
    if (!dialog) return;
    dialog->Setup(GifFileLabel::Shown(path), Red(Locale::t("LABEL_87")), engine::TextAnchor::UpperCenter);
    dialog->AddButton(Locale::t("LABEL_Cancel"));
    dialog->Show();
}

// The details arrive through a callback, so a fully transparent mask blocks the screen until the
// file has been read, which keeps further taps away from the gallery meanwhile.
void AppManager_ColorPicker::ShowGifDetails(const std::string& path, std::function<void()> onClose) {
    const engine::Ref<DBlockLayer> mask(DBlockLayer::CreateScreenBlockingMask(transform(), engine::Color{0, 0, 0, 0}));
    const Self self(this);
    // The mode is noted now and captured, so the button acts for the gallery in which the details
    // were asked for, even if the target changes before the tap.
    const bool background = IsBackgroundGallery();
    Lkp::GetGifInfo(path, [self, mask, path, background, onClose](const std::optional<LoopkitDecoder::GifInfo>& info) {
        // The mask goes first, ahead of the early return, so an unreadable file doesn't leave the
        // screen blocked.
        if (mask) mask->Exit();
        // A file that is no readable GIF has no details to show.
        if (!self || !info) return;
        const std::string message = Locale::t("LABEL_141") + ": " + std::to_string(info->m_TotalFrame) + "\n" +
                                    Locale::t("LABEL_50") + " (FPS): " + Common::NumToFloatString(info->m_FPS, "F2") + "\n" +
                                    Locale::t("LABEL_47") + ": " + std::to_string(info->m_Width) + " x " +
                                    std::to_string(info->m_Height) + "\n" + Locale::t("LABEL_29") + ": " + MegabytesOf(path);
        DDialog* dialog = DDialog::Create(self->transform());
        if (!dialog) return;
        dialog->Setup(GifFileLabel::Shown(path), message, engine::TextAnchor::UpperCenter);
        dialog->AddButton(Locale::t("LABEL_107"), DButton::Action([self, path](DButton*) {
                              if (self) self->AddGalleryGifToLayer(path);
                          }));
        dialog->AddButton(Locale::t("LABEL_39"), DButton::Action([self, path, background, onClose](DButton*) {
                              if (!self) return;
                              if (background) self->UseGalleryGifAsBackground(path);
                              else self->PreviewGalleryGif(path, onClose);
                          }));
        dialog->AddButton(Locale::t("LABEL_Cancel"));
        dialog->Show();
    });
}

void AppManager_ColorPicker::AddGalleryGifToLayer(const std::string& path) {
    // An orientation that yields -1 is passed on as 0, so the GIF is added without a turn.
    const float angle = DUIOrientation::DeviceOrientationToAngle(engine::Screen::deviceOrientation());
    // The gallery stays open for more.
    AddGifToDesignLayer(path, angle == -1 ? 0 : angle);
}

// The browser is hidden to make room for the preview. When the preview is closed the gallery is
// opened afresh with the same onClose, so the original caller still hears when the user finally
// leaves it. The empty message reopens it in normal mode.
void AppManager_ColorPicker::PreviewGalleryGif(const std::string& path, std::function<void()> onClose) {
    FileBrowserManager::HideBrowser();
    const Self self(this);
    GifCaptureScreen::Current().ShowGifPreviewAndSharePanel(path, "", [self, onClose] {
        if (!self) return;
        self->ShowGifGallery(onClose, "");
        self->ResetGifProgress();
    });
}

void AppManager_ColorPicker::UseGalleryGifAsBackground(const std::string& path) {
    FileBrowserManager::HideBrowser();
    _SetBgImageByPath(path);
}

// Runs in steps: permission, pick, checks, copy, open. A refused permission ends it silently,
// while a failed pick, a wrong extension or a failed copy each show a dialog and leave what is
// open unchanged.
void AppManager_ColorPicker::ImportGif(const std::string& useCaseMessage) {
    const Self self(this);
    auto afterPermission = [self, useCaseMessage](Medialoom::Permission answer) {
        // Limited access is enough, because the user picks the one file that is needed.
        if (!self || (answer != Medialoom::Permission::Granted && answer != Medialoom::Permission::Limited)) return;
        Medialoom::PickImage(
            [self, useCaseMessage](const std::optional<std::string>& picked) {
                if (!self) return;
                // The reference to self is fine because this helper is called before the enclosing
                // callback returns; it isn't stored.
                auto tell = [&self](const std::string& key) {
                    DDialog* dialog = DDialog::Create(self->transform());
                    if (!dialog) return;
                    dialog->Setup("", Locale::t(key), engine::TextAnchor::UpperCenter);
                    dialog->AddButton(Locale::t("LABEL_Ok"));
                    dialog->Show();
                };
                if (!picked || picked->empty()) return tell("LABEL_85");
                // The extension is lowered first, so "CAT.GIF" is accepted as well as "cat.gif".
                // It says nothing about the content, which is left to CopyGif.
                if (engine::AsciiCase::ToLower(fs::path(*picked).extension().string()) != ".gif") return tell("LABEL_86");
                const std::string target = FilePathName::Instance().GetGifFullPath("", false);
                // Checked and copied whole, or not at all: a damaged or vanished pick changes nothing.
                const PickedFileCopy::Problem problem = PickedFileCopy::CopyGif(*picked, target);
                if (problem != PickedFileCopy::Problem::None) return tell(PickedFileCopy::ImportMessageKey(problem));
                // From here on the copy is used and not the picked file, so what happens to the
                // original later doesn't matter.
                self->OpenImportedGif(target, useCaseMessage);
            },
            Locale::t("LABEL_89"), "image/gif", false, "_Temp", false);
    };
    // The handler is preferred when it exists; otherwise the permission is requested directly, and
    // both ways continue in the same callback.
    if (CommonPermissionHandler* handler = CommonPermissionHandler::Instance())
        handler->RequestExternalSDPermission(true, afterPermission, false);
    else Medialoom::RequestPermission(afterPermission);
}

// Shows the imported copy where it was asked for: as the background when that is the target,
// otherwise in the preview panel.
void AppManager_ColorPicker::OpenImportedGif(const std::string& path, const std::string& useCaseMessage) {
    const bool fromGallery = useCaseMessage == kImportFromGallery;
    if (fromGallery) FileBrowserManager::HideBrowser();
    if (IsBackgroundGallery()) {
        _SetBgImageByPath(path);
        return;
    }
    const Self self(this);
    GifCaptureScreen::Current().ShowGifPreviewAndSharePanel(path, "", [self, fromGallery] {
        if (!self) return;
        // The gallery returns just for imports that began there. This call passes no onClose and
        // an empty message, so it reopens in normal mode. The GIF progress is reset in either
        // case.
        if (fromGallery) self->ShowGifGallery();
        self->ResetGifProgress();
    });
}
