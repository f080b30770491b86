/*
 * Runs a file window that slides in and out. ShowWindow stores the mode and extension, arranges
 * the controls, starts the slide and has the FileBrowser_Core on the same object open the start
 * folder. SetData and AddData keep the rows in _tContent, and AddCallback fills a row button when
 * the virtual view asks for that index. Opening or saving a choice can end in HideWindow, which
 * puts the result in _sResult after the slide out. The content type must be set before ShowWindow,
 * since Arrange picks the filter entry from it.
 */
#include "media/gallery/FileBrowser_UI.h"

#include <filesystem>
#include <system_error>

#include "engine/AsciiCase.h"
#include "engine/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "foundation/Common.h"
#include "foundation/Locale.h"
#include "media/gallery/FileBrowser_Button.h"
#include "media/gallery/FileBrowser_Core.h"
#include "media/gallery/GalleryGifJobs.h"
#include "media/gallery/GalleryNames.h"
#include "media/gallery/GalleryShareInfo.h"
#include "media/gallery/GifThumbnailFile.h"
#include "media/gallery/VirtualView.h"
#include "ui/DBlockLayer.h"
#include "ui/DBubbleMessage.h"
#include "ui/DDialogManager.h"
#include "ui/DTopCanvas.h"
#include "ui/Tween.h"

namespace fs = std::filesystem;

namespace {

constexpr float kSlideSeconds = 0.5f;
// Equal to kSlideSeconds, so the touch mask lasts as long as the slide; change one and the other
// must follow.
constexpr float kMaskSeconds = 0.5f;
constexpr int kOpenFrameRate = 30;

std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return "";
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

FileBrowser_Core* CoreOf(const FileBrowser_UI* ui) { return ui->gameObject()->GetComponent<FileBrowser_Core>(); }

}  // namespace

void FileBrowser_UI::Awake() {
    Instance = this;
    FillFilterList();
}

void FileBrowser_UI::FillFilterList() {
    // Equal counts are taken as already filled, so Awake and Arrange can both call this without
    // rebuilding the options.
    if (!hasFilter || !_tFiltersList || _tFiltersList->options().size() == _tFilters.size()) return;
    std::vector<engine::Dropdown::OptionData> options;
    for (const Filter& filter : _tFilters) options.push_back({filter._sDisplay});
    _tFiltersList->options(options);
}

// Destroyed with its screen while open: nothing will finish the closing, so undo the opening here.
void FileBrowser_UI::OnDestroy() {
    if (!_bIsOpen && !_bClosing) return;
    // Both flags are static and outlive the window, so they would stay true if not cleared here.
    HasFileBrowser = false;
    OnInOutAnimating = false;
    DDialogManager::RemoveDialog(gameObject(), false);
}

void FileBrowser_UI::SetComponentOptions(bool showImportFileOption, bool showDeleteFileOption) {
    if (m_DBtnImportFile) m_DBtnImportFile->gameObject()->SetActive(showImportFileOption);
    if (m_DTogEnableDelete) m_DTogEnableDelete->gameObject()->SetActive(showDeleteFileOption);
}

void FileBrowser_UI::ShowWindow(const std::string& sStartPath, ToDisplay eToDisplay, FetchMode eFetchMode,
                                const std::string& sDefaultExtension) {
    _sDefaultExtension = sDefaultExtension;
    _eToDisplay = eToDisplay;
    _eFetchMode = eFetchMode;
    // Also revives a window that is sliding out: with _bClosing false, the completion in
    // HideWindow returns early and neither hides the root nor runs the hide callback.
    _bClosing = false;
    Arrange();
    BlockTouchesBriefly();
    Slide(true, {});
    if (FileBrowser_Core* core = CoreOf(this)) core->OpenFolder(sStartPath);
    if (_tRoot) _tRoot->SetActive(true);
    _bIsOpen = true;
    _sResult.clear();
    if (m_DTogEnableDelete) m_DTogEnableDelete->SetToggle(false);
    HasFileBrowser = true;
    DDialogManager::AddDialog(gameObject(), true, kOpenFrameRate);
}

// The shorter overloads keep the display or fetch mode they are not given, so it stays as the last
// opening or the template left it.
void FileBrowser_UI::ShowWindow(const std::string& sStartPath, ToDisplay eToDisplay, const std::string& sDefaultExtension) {
    ShowWindow(sStartPath, eToDisplay, _eFetchMode, sDefaultExtension);
}

void FileBrowser_UI::ShowWindow(const std::string& sStartPath, FetchMode eFetchMode, const std::string& sDefaultExtension) {
    ShowWindow(sStartPath, _eToDisplay, eFetchMode, sDefaultExtension);
}

void FileBrowser_UI::ShowWindow(const std::string& sStartPath, const std::string& sDefaultExtension) {
    ShowWindow(sStartPath, _eToDisplay, _eFetchMode, sDefaultExtension);
}

void FileBrowser_UI::Arrange() {
    const bool selectFile = _eFetchMode == FetchMode::SelectFile;
    const bool saveFile = _eFetchMode == FetchMode::SaveFile;
    if (_tFiltersList) {
        // A window opened while its screen is still being built has not woken yet.
        FillFilterList();
        _tFiltersList->gameObject()->SetActive(selectFile && hasFilter);
        // The search starts on the filter the listing uses, so a GIF gallery searches GIFs.
        const std::size_t entry = m_LenscoreContentType == LenscoreContentType::Gif ? 1 : 0;
        if (entry < _tFilters.size()) _tFiltersList->SetValueWithoutNotify(static_cast<int>(entry));
    }
    if (_tFileName) _tFileName->gameObject()->SetActive(saveFile);
    if (_tOpenButtonLabel) _tOpenButtonLabel->text(selectFile ? "Open" : (saveFile ? "Save" : "Select"));
}

void FileBrowser_UI::BlockTouchesBriefly() {
    DTopCanvas* top = DTopCanvas::Instance();
    if (!top) return;
    if (DBlockLayer* mask = DBlockLayer::CreateScreenBlockingMask(top->transform(), engine::Color(0, 0, 0, 0)))
        mask->SetDestroyTime(kMaskSeconds);
}

// Places the panel for progress v. With a canvas 1920 high, v = 0 gives y = -1920, v = 0.75 gives
// -480 and v = 1 gives 0, while the dimming alpha rises from 0 to 230/255, about 0.9.
void FileBrowser_UI::PlaceSlide(float v) {
    DTopCanvas* top = DTopCanvas::Instance();
    const float h = top ? -top->SizeDeltaY() : 0;
    if (_tContainer) _tContainer->anchoredPosition({_tContainer->anchoredPosition().x, h * (1 - v)});
    if (_tBlockLayer) {
        engine::Color c = _tBlockLayer->color();
        c.a = v * 230.0f / 255.0f;
        _tBlockLayer->color(c);
    }
}

void FileBrowser_UI::Slide(bool show, std::function<void()> onComplete) {
    OnInOutAnimating = true;
    const float from = show ? 0.0f : 1.0f;
    PlaceSlide(from);
    // The window can be destroyed during the slide, so the callbacks test a Ref. onComplete runs
    // before that test and must check for itself, as the one from HideWindow does.
    engine::Ref<FileBrowser_UI> self(this);
    Tween::ValueTo(
        gameObject(), from, show ? 1.0f : 0.0f, kSlideSeconds,
        [self](float v) {
            if (self) self->PlaceSlide(v);
        },
        [self, onComplete] {
            if (onComplete) onComplete();
            if (self) OnInOutAnimating = false;
        },
        0, show ? engine::Ease::OutQuint : engine::Ease::InQuint);
}

void FileBrowser_UI::HideWindow(const std::string& sReturnValue) {
    if (!_bIsOpen || _bClosing) return;
    _bClosing = true;
    BlockTouchesBriefly();
    engine::Ref<FileBrowser_UI> self(this);
    Slide(false, [self, sReturnValue] {
        FileBrowser_UI* ui = self.Get();
        if (!ui || !ui->_bClosing) return;
        // The handler runs before the state is reset: rows and selection are still there, and a
        // HideWindow call from it is ignored because _bClosing is still set.
        if (ui->m_OnHideWindow) ui->m_OnHideWindow();
        ui->_sResult = sReturnValue;
        ui->_bIsOpen = false;
        ui->_bClosing = false;
        if (ui->_tRoot) ui->_tRoot->SetActive(false);
        ui->ClearView();
        HasFileBrowser = false;
        DDialogManager::RemoveDialog(ui->gameObject(), false);
    });
}

// Lets a click through when it follows the stored time closely enough. With a delay of 0.5 s, a
// click at 10.0 s after a long pause just stores the time; the next at 10.3 s goes through, but at
// 10.8 s it would store again. SetSelected writes the same time.
void FileBrowser_UI::Open_DoubleClick(ButtonType type, const std::string& path) {
    const float now = engine::Time::realtimeSinceStartup();
    if (now - _fDoubleClickTime > _fDoubleClickDelay && !_bOpenWithOneClick) {
        _fDoubleClickTime = now;
        return;
    }
    if (type == ButtonType::File) {
        if (_eFetchMode == FetchMode::SelectFile && m_OnItemClick) m_OnItemClick(ButtonType::File, path);
        return;
    }
    if (FileBrowser_Core* core = CoreOf(this)) core->OpenFolder(path);
}

void FileBrowser_UI::Open_OnIconClick(ButtonType type, const std::string& path, int iconButtonId) {
    if (type == ButtonType::File) {
        if (_eFetchMode == FetchMode::SelectFile && m_OnIconClick) m_OnIconClick(ButtonType::File, path, iconButtonId);
        return;
    }
    if (FileBrowser_Core* core = CoreOf(this)) core->OpenFolder(path);
}

// Applies the selected row by mode. A file in SelectFile or a folder in SelectFolder closes the
// window with its path, a file in SaveFile offers its label as the name, and a folder in either
// file mode is entered. With no selection, SaveFile mode goes on with the name already typed.
void FileBrowser_UI::Open_UI() {
    FileBrowser_Button* row = _tCurrentlySelected.Get();
    if (!row) {
        if (_eFetchMode == FetchMode::SaveFile) SaveFile("");
        return;
    }
    const bool isFile = row->_eType == ButtonType::File;
    FileBrowser_Core* core = CoreOf(this);
    switch (_eFetchMode) {
    case FetchMode::SelectFile:
        if (isFile) HideWindow(row->_sPath);
        else if (core) core->OpenFolder(row->_sPath);
        break;
    case FetchMode::SelectFolder:
        if (!isFile) HideWindow(row->_sPath);
        break;
    case FetchMode::SaveFile:
        if (isFile) SaveFile(row->labelText);
        else if (core) core->OpenFolder(row->_sPath);
        break;
    }
}

// Joins folder and typed name, then enforces the default extension, ignoring ASCII case: for
// ".gif", "a.GIF" stays and "a" becomes "a.gif". Callers check IsSingleName first, because joining
// a name such as "/x" would replace the folder.
std::string FileBrowser_UI::SaveTarget() const {
    fs::path target = fs::path(_tCurrentFolder) / (_tFileName ? _tFileName->text() : std::string());
    if (!_sDefaultExtension.empty() &&
        engine::AsciiCase::ToLower(target.extension().string()) != engine::AsciiCase::ToLower(_sDefaultExtension))
        target.replace_extension(_sDefaultExtension);
    return target.string();
}

void FileBrowser_UI::ShowBadName() {
    DBubbleMessage::ShowBubble(Locale::t("LABEL_FB_BadName"), transform());
}

// Writes no file itself; the path is handed back through HideWindow. An empty sName keeps the text
// in the input field. When the target exists, the confirm panel is shown and ConfirmSave finishes
// the job.
void FileBrowser_UI::SaveFile(const std::string& sName) {
    const std::string name = Trim(sName);
    if (!name.empty() && _tFileName) _tFileName->text(name);
    // A typed name stays inside the current folder.
    if (!GalleryNames::IsSingleName(_tFileName ? Trim(_tFileName->text()) : std::string())) {
        ShowBadName();
        return;
    }
    const std::string target = SaveTarget();
    std::error_code error;
    if (fs::exists(target, error) && _tConfirmFileOverride) {
        _tConfirmFileOverride->SetActive(true);
        return;
    }
    HideWindow(target);
}

void FileBrowser_UI::ConfirmSave(bool bConfirm) {
    if (_tConfirmFileOverride) _tConfirmFileOverride->SetActive(false);
    if (!bConfirm) return;
    // Checked again because the field may have changed while the question was up, and SaveTarget
    // reads it afresh.
    if (!GalleryNames::IsSingleName(_tFileName ? Trim(_tFileName->text()) : std::string())) {
        ShowBadName();
        return;
    }
    HideWindow(SaveTarget());
}

void FileBrowser_UI::Refresh(bool restorePosition) {
    FileBrowser_Core* core = CoreOf(this);
    if (!core) return;
    // "Root" and an empty folder skip the disk test and go on to OpenFolder.
    std::error_code error;
    // A folder removed while shown leaves an empty list rather than rows of files that are gone.
    if (_tCurrentFolder != "Root" && !_tCurrentFolder.empty() && !fs::is_directory(_tCurrentFolder, error)) {
        ClearView();
        return;
    }
    if (restorePosition && _tScrollbarWrapper) {
        const std::string folder = _tCurrentFolder;
        _tScrollbarWrapper->DoAndRestorePosition([core, folder] { core->OpenFolder(folder); });
        return;
    }
    core->OpenFolder(_tCurrentFolder);
}

void FileBrowser_UI::SetData(const std::vector<ButtonData>& data) {
    _tContent = data;
    // The empty add brings no rows but makes the virtual view rebuild for the new content.
    AddData(std::vector<ButtonData>{});
}

void FileBrowser_UI::AddData(const ButtonData& data) { AddData(std::vector<ButtonData>{data}); }

// The view gets the total count, not the number added, because it asks for rows by index into
// _tContent.
void FileBrowser_UI::AddData(const std::vector<ButtonData>& data) {
    _tContent.insert(_tContent.end(), data.begin(), data.end());
    if (!_tVirtualView) return;
    engine::Ref<FileBrowser_UI> self(this);
    _tVirtualView->CreateView(static_cast<int>(_tContent.size()), [self](engine::GameObject* row, int index) {
        if (self) self->AddCallback(row, index);
    });
}

void FileBrowser_UI::AddCallback(engine::GameObject* row, int index) {
    // The content may have been replaced or cleared since the view got its count, so an index
    // outside it is skipped.
    if (!row || index < 0 || index >= static_cast<int>(_tContent.size())) return;
    if (auto* button = row->GetComponent<FileBrowser_Button>()) {
        const ButtonData& data = _tContent[static_cast<std::size_t>(index)];
        button->Init(index, data._eType, data._sPath, data._sLabel);
    }
}

// Rows and both selections go together, as the selections point at row buttons. _tCurrentFolder
// stays, so a later Refresh can still reopen it.
void FileBrowser_UI::ClearView() {
    if (_tVirtualView) _tVirtualView->ClearView();
    _tContent.clear();
    _tCurrentlySelected = nullptr;
    _tLastSelected = nullptr;
    _fDoubleClickTime = 0;
}

void FileBrowser_UI::SetFolder(const std::string& path) {
    _tCurrentFolder = path;
    if (_tAdressBar) _tAdressBar->text(path);
}

void FileBrowser_UI::SetSelected(FileBrowser_Button* row) {
    _tCurrentlySelected = row;
    _tLastSelected = row;
    _fDoubleClickTime = engine::Time::realtimeSinceStartup();
}

bool FileBrowser_UI::NeedRefresh() const { return _tVirtualView && _tVirtualView->needRefresh; }

void FileBrowser_UI::NeedRefresh(bool value) {
    if (_tVirtualView) _tVirtualView->needRefresh = value;
}

// Must pick the same entry as Arrange, or the search would start on another filter than the
// listing.
const FileBrowser_UI::Filter* FileBrowser_UI::ListingFilter() const {
    const std::size_t entry = m_LenscoreContentType == LenscoreContentType::Gif ? 1 : 0;
    return entry < _tFilters.size() ? &_tFilters[entry] : nullptr;
}

const FileBrowser_UI::Filter* FileBrowser_UI::SelectedFilter() const {
    const int entry = _tFiltersList ? _tFiltersList->value() : 0;
    return entry >= 0 && entry < static_cast<int>(_tFilters.size()) ? &_tFilters[static_cast<std::size_t>(entry)] : nullptr;
}

void FileBrowser_UI::DeleteGif(const std::string& sPath, bool restorePosition) {
    const fs::path path(sPath);
    const std::string fileName = path.filename().string();
    // "GIF_7_Temp.gif" is looked up as the job "GIF_7_Temp". When no such job runs, the file is a
    // leftover and is deleted like the others.
    if (fileName.find("_Temp") != std::string::npos) {
        std::string job = fileName;
        if (const auto at = job.find(".gif"); at != std::string::npos) job.erase(at, 4);
        if (GalleryGifJobs::IsRunning(job)) {
            engine::Debug::LogWarning("[FileBrowser] " + fileName + " is still being written; it is kept");
            return;
        }
    }
    Common::DeleteFileAtPath(sPath);
    if (m_LenscoreContentType == LenscoreContentType::Gif) {
        std::error_code error;
        fs::remove(GifThumbnailFile::PathFor(sPath), error);
    }
    GalleryShareInfo::Delete(path.stem().string());
    // Comes last, so the new listing is made after the deletions.
    if (HasFileBrowser) Refresh(restorePosition);
}
