/*
 * Fills and refills one gallery row and answers its taps. Init takes a file and ShowFolder a
 * folder; both release what the previous item left behind, namely the progress subscription and
 * the generated picture, and rewire the tap listener. A tap selects or opens through the window,
 * while deletion goes through a dialog. A row for a file still being written subscribes to its job
 * and redraws its label as progress arrives. Clear is the common way out, also run on destruction.
 */
#include "media/gallery/FileBrowser_Button.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Screen.h"
#include "foundation/Common.h"
#include "foundation/Locale.h"
#include "imaging/files/FilePathName.h"
#include "media/gallery/FileBrowser_UI.h"
#include "media/gallery/GalleryGifJobs.h"
#include "media/gallery/GalleryRowLabel.h"
#include "ui/DDialog.h"
#include "ui/DUIOrientation.h"

namespace fs = std::filesystem;

namespace {

// An empty cache means not looked up yet. The fallback is stored when the translation is empty, so
// later calls skip the lookup. The reference returned is to the cache itself.
const std::string& Cached(std::string& cache, const char* key, const char* fallback) {
    if (cache.empty()) {
        cache = Locale::t(key);
        if (cache.empty()) cache = fallback;
    }
    return cache;
}

// Removes the first ".gif", case-sensitively: "cat_Temp.gif" gives the job name "cat_Temp".
std::string JobNameOf(const std::string& fileName) {
    std::string name = fileName;
    const auto at = name.find(".gif");
    if (at != std::string::npos) name.erase(at, 4);
    return name;
}

}  // namespace

const std::string& FileBrowser_Button::_GetLocaleTime() { return Cached(_LocaleTime, "LABEL_26", "Time"); }
const std::string& FileBrowser_Button::_GetLocaleFileSize() { return Cached(_LocaleFileSize, "LABEL_29", "File size"); }

// The next getter call looks the words up again; without this, rows would keep the words cached
// earlier.
void FileBrowser_Button::ResetLocale() {
    _LocaleTime.clear();
    _LocaleFileSize.clear();
}

FileBrowser_UI* FileBrowser_Button::Window() const { return _tUI ? _tUI.Get() : FileBrowser_UI::Instance.Get(); }

void FileBrowser_Button::Init(int, ButtonType eType, const std::string& sPath, const std::string& sLabel) {
    // Must come first: a refilled row would otherwise go on receiving the progress of its previous
    // file.
    DropProgressSubscription();
    FileBrowser_UI* ui = Window();
    std::error_code error;
    // A path that no longer names a regular file, or can't be checked, asks the window to refresh
    // and leaves the rest of the row untouched. The error code keeps the check from throwing.
    if (!fs::is_regular_file(sPath, error)) {
        if (ui) ui->NeedRefresh(true);
        return;
    }
    labelText = sLabel;
    InitFlags();
    const LenscoreContentType content = ui ? ui->m_LenscoreContentType : LenscoreContentType::File;
    const GalleryRowLabel look = GalleryRowLabel::Compose(content, sLabel, Common::GetFileSizeInMB(sPath),
                                                          _GetLocaleFileSize(), _GetLocaleTime());
    labelText = look.label;
    if (look.tintDelete && btn_Delete) {
        if (auto* image = btn_Delete->gameObject()->GetComponent<engine::Image>()) image->color(look.deleteTint);
    }
    _eType = eType;
    _sPath = sPath;
    if (_sLabel) _sLabel->text(labelText);

    engine::Ref<FileBrowser_Button> self(this);
    if (btn_Delete) {
        // The row is reused, so old listeners must go first; otherwise one tap would act once for
        // each earlier fill.
        btn_Delete->onClick().RemoveAllListeners();
        btn_Delete->onClick().AddListener([self] {
            if (self) self->ConfirmDelete();
        });
    }
    if (_tButton) {
        _tButton->onClick().RemoveAllListeners();
        _tButton->onClick().AddListener([self] {
            if (self) self->OnClick();
        });
    }
    for (IconButton& icon : iconButtons) {
        if (!icon.button) continue;
        const bool shown = icon.contentTypes.empty() ||
                           std::find(icon.contentTypes.begin(), icon.contentTypes.end(), content) != icon.contentTypes.end();
        icon.button->gameObject()->SetActive(shown);
        icon.button->onClick().RemoveAllListeners();
        const int id = icon.id;
        icon.button->onClick().AddListener([self, id] {
            if (self) self->OnIconClick(id);
        });
    }
    // Destroys the previous thumbnail before an icon is set, so nothing of the old file shows.
    Clear();
    if (_tSubImage) {
        engine::Texture2D* icon = nullptr;
        if (look.picture == GalleryRowLabel::Picture::GifIcon) icon = _tGifFile.Get();
        else if (look.picture == GalleryRowLabel::Picture::TypeIcon)
            icon = eType == ButtonType::File ? _tFile.Get() : (eType == ButtonType::Folder ? _tFolder.Get() : _tDrive.Get());
        _tSubImage->texture(icon);
        _tSubImage->enabled(icon != nullptr);
    }
    // Listeners run once path, type, label and icon are in place, so they can read them from the
    // row.
    _tOnInit.Invoke(this);
    CheckToSetVisible();
}

void FileBrowser_Button::ShowFolder(const std::string& sPath, const std::string& sLabel) {
    DropProgressSubscription();
    Clear();
    _eType = ButtonType::Folder;
    _sPath = sPath;
    labelText = sLabel;
    if (_sLabel) _sLabel->text(sLabel);
    if (_tSubImage) {
        _tSubImage->texture(_tFolder.Get());
        _tSubImage->enabled(static_cast<bool>(_tFolder));
    }
    // Init turns these buttons back on where they apply when the row is next used for a file.
    if (btn_Delete) btn_Delete->gameObject()->SetActive(false);
    for (IconButton& icon : iconButtons)
        if (icon.button) icon.button->gameObject()->SetActive(false);
    engine::Ref<FileBrowser_Button> self(this);
    if (_tButton) {
        _tButton->onClick().RemoveAllListeners();
        _tButton->onClick().AddListener([self] {
            if (self) self->OnClick();
        });
    }
}

void FileBrowser_Button::ConfirmDelete() {
    FileBrowser_UI* ui = Window();
    DDialog* dialog = DDialog::Create(ui ? ui->transform() : nullptr);
    if (!dialog) return;
    dialog->Setup(Locale::t("LABEL_27"), Locale::t("LABEL_28"), engine::TextAnchor::UpperCenter);
    // The path is copied now because the row may be refilled while the dialog is open; reading
    // _sPath on Yes could delete another file.
    const std::string path = _sPath;
    engine::Ref<FileBrowser_UI> window(ui);
    dialog->AddButton(Locale::t("LABEL_Yes"), [window, path](DButton*) {
        if (window) window->DeleteGif(path, true);
    });
    dialog->AddButton(Locale::t("LABEL_No"));
    dialog->Show();
}

// Shows the delete button only when the window's delete toggle is on and no running job matches
// the file, and returns that result. For a running job it also subscribes the row to progress.
bool FileBrowser_Button::CheckToSetVisible() {
    FileBrowser_UI* ui = Window();
    const std::string fileName = fs::path(_sPath).filename().string();
    bool busy = false;
    if (fileName.find("_Temp") != std::string::npos) {
        const std::string job = JobNameOf(fileName);
        if (GalleryGifJobs::IsRunning(job)) {
            busy = true;
            // Repeated calls would otherwise leave older subscriptions behind, since only one id
            // is kept.
            DropProgressSubscription();
            if (GalleryGifJobs::subscribe) {
                engine::Ref<FileBrowser_Button> self(this);
                _progressId = GalleryGifJobs::subscribe(job, [self](int workerId, float progress) {
                    if (self) self->_UpdateProgress(workerId, progress);
                });
                if (_progressId != 0) _progressJob = job;
            }
        }
    }
    const bool show = ui && ui->m_DTogEnableDelete && ui->m_DTogEnableDelete->IsOn() && !busy;
    if (btn_Delete) {
        btn_Delete->gameObject()->SetActive(show);
        if (show) DUIOrientation::SetTargetUIOrientation(btn_Delete->gameObject(), engine::Screen::deviceOrientation());
    }
    return show;
}

void FileBrowser_Button::_UpdateProgress(int, float progress) {
    const std::string fileName = fs::path(_sPath).filename().string();
    labelText = GalleryRowLabel::GifBaseName(fileName) +
                GalleryRowLabel::SizeLine(Common::GetFileSizeInMB(_sPath), _GetLocaleFileSize());
    // labelText stays without the percentage, which is cut, not rounded: 0.429 adds " (42 %)".
    std::string shown = labelText;
    if (GalleryGifJobs::IsRunning(JobNameOf(fileName)))
        shown += " (" + std::to_string(static_cast<int>(progress * 100)) + " %)";
    if (_sLabel) _sLabel->text(shown);
    // The finished file is about to be renamed, so the listing would go stale.
    if (progress >= 1) {
        if (FileBrowser_UI* ui = Window()) ui->HideWindow("");
    }
}

void FileBrowser_Button::GenThumnailInvoke() {
    // Lets one request through per fill, however often it is called.
    if (!newlyInit) return;
    newlyInit = false;
    _tGenThumnail.Invoke(this);
}

bool FileBrowser_Button::IsIcon(const engine::Texture* texture) const {
    return texture == _tDrive.Get() || texture == _tFolder.Get() || texture == _tFile.Get() || texture == _tGifFile.Get();
}

void FileBrowser_Button::Clear() {
    DropProgressSubscription();
    // The image lets go of the generated texture before that is destroyed. Icons stay, as the row
    // doesn't own them.
    if (_tSubImage && _tSubImage->texture() && !IsIcon(_tSubImage->texture())) _tSubImage->texture(nullptr);
    if (_generated) engine::Object::Destroy(_generated.Get());
    _generated = nullptr;
}

void FileBrowser_Button::ShowGeneratedPicture(engine::Ref<engine::Texture2D> texture) {
    if (!texture || !_tSubImage) return;
    // Must precede the assignment, or Clear would destroy the new texture instead of the old one.
    Clear();
    _generated = texture;
    _tSubImage->texture(texture.Get());
    _tSubImage->color(engine::Color::white());
    _tSubImage->enabled(true);
}

void FileBrowser_Button::_SimpleGenerateThumbnail(const std::string& imagePath, engine::RawImage* image) {
    engine::Ref<engine::Texture2D> texture = FilePathName::Instance().LoadImage(imagePath);
    if (!texture || !image) return;
    if (image == _tSubImage.Get()) {
        ShowGeneratedPicture(texture);
        return;
    }
    image->texture(texture.Get());
    image->color(engine::Color::white());
}

void FileBrowser_Button::DropProgressSubscription() {
    if (_progressId != 0 && GalleryGifJobs::unsubscribe) GalleryGifJobs::unsubscribe(_progressJob, _progressId);
    _progressId = 0;
    _progressJob.clear();
}

void FileBrowser_Button::OnDestroy() { Clear(); }

void FileBrowser_Button::OnClick() {
    FileBrowser_UI* ui = Window();
    if (!ui) return;
    // With one-click opening the row is selected first, so that the comparison below can succeed
    // on the same tap; otherwise the first tap selects and a second opens.
    if (ui->_bOpenWithOneClick) ui->SetSelected(this);
    if (ui->_tCurrentlySelected.Get() == this) ui->Open_DoubleClick(_eType, _sPath);
    else ui->SetSelected(this);
}

void FileBrowser_Button::OnIconClick(int iconButtonId) {
    FileBrowser_UI* ui = Window();
    if (!ui) return;
    if (ui->_bOpenWithOneClick) ui->SetSelected(this);
    // An icon on an unselected row only selects it; the icon's action needs another tap.
    if (ui->_tCurrentlySelected.Get() != this) {
        ui->SetSelected(this);
        return;
    }
    ui->Open_OnIconClick(_eType, _sPath, iconButtonId);
}
