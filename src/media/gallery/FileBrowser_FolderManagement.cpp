/*
 * Turns the window's selection and typed names into file-system changes in its current folder.
 * Delete, create and rename each have a panel that a Confirm method opens and a Cancel method
 * hides, while the acting method does the work. Copy and Cut only remember a path and a flag,
 * which Paste later acts on. Changes run through Attempt, and the listing is refreshed only when
 * the step succeeded.
 */
#include "media/gallery/FileBrowser_FolderManagement.h"

#include <filesystem>
#include <functional>
#include <system_error>

#include "engine/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "foundation/Locale.h"
#include "media/gallery/FileBrowser_Button.h"
#include "media/gallery/FileBrowser_UI.h"
#include "media/gallery/GalleryNames.h"
#include "ui/DBubbleMessage.h"

namespace fs = std::filesystem;

namespace {

void Show(engine::GameObject* panel, bool shown) {
    if (panel) panel->SetActive(shown);
}

// Strips blanks at both ends only: " New folder \n" becomes "New folder", and text made of nothing
// but blanks becomes empty.
std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return "";
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

}  // namespace

void FileBrowser_FolderManagement::Awake() {
    if (!_tUI) _tUI = gameObject()->GetComponent<FileBrowser_UI>();
}

FileBrowser_UI* FileBrowser_FolderManagement::Window() const { return _tUI ? _tUI.Get() : FileBrowser_UI::Instance.Get(); }

// Steps use the throwing overloads of the file-system calls, so a refusal lands here with its
// message. Other exception types are not caught and pass on to the caller.
bool FileBrowser_FolderManagement::Attempt(const char* what, const std::function<void()>& step) {
    try {
        step();
        return true;
    } catch (const fs::filesystem_error& error) {
        engine::Debug::LogError(std::string("[FileBrowser] ") + what + " failed: " + error.what());
        return false;
    }
}

void FileBrowser_FolderManagement::RefuseName() const {
    if (FileBrowser_UI* ui = Window()) DBubbleMessage::ShowBubble(Locale::t("LABEL_FB_BadName"), ui->transform());
}

void FileBrowser_FolderManagement::ConfirmDelete() {
    FileBrowser_UI* ui = Window();
    if (!ui || !ui->_tLastSelected) return;
    if (_tDeleteConfirmText) _tDeleteConfirmText->text("Do you really want to delete \"" + ui->_tLastSelected->labelText + "\" ?");
    Show(_tDeleteConfirmScreen.Get(), true);
}

void FileBrowser_FolderManagement::CancelDelete() { Show(_tDeleteConfirmScreen.Get(), false); }

void FileBrowser_FolderManagement::DeleteSelected() {
    FileBrowser_UI* ui = Window();
    if (!ui || !ui->_tCurrentlySelected) return;
    const fs::path path = ui->_tCurrentlySelected->_sPath;
    const bool done = Attempt("Delete", [&] {
        // The status is read without following links, so a link to a folder is removed as a link
        // and the folder it points to keeps its contents. An entry of another kind, or one already
        // gone, is left alone and still counts as done, so the listing is refreshed.
        const fs::file_status status = fs::symlink_status(path);
        if (fs::is_regular_file(status) || fs::is_symlink(status)) fs::remove(path);
        else if (fs::is_directory(status)) fs::remove_all(path);
    });
    Show(_tDeleteConfirmScreen.Get(), false);
    if (done) ui->Refresh(true);
}

void FileBrowser_FolderManagement::ConfirmCreate() {
    if (_tCreateName) _tCreateName->text(_sDefaultDirectoryName);
    Show(_tCreateConfirmScreen.Get(), true);
}

void FileBrowser_FolderManagement::CancelCreate() { Show(_tCreateConfirmScreen.Get(), false); }

void FileBrowser_FolderManagement::CreateDirectory() {
    FileBrowser_UI* ui = Window();
    if (!ui) return;
    const std::string name = _tCreateName ? Trim(_tCreateName->text()) : std::string();
    // A refused name returns before the panel is hidden, so the user can correct it; a file-system
    // failure further down does close the panel.
    if (!GalleryNames::IsSingleName(name)) return RefuseName();
    const fs::path target = GalleryNames::FreeName(ui->_tCurrentFolder, name);
    const bool done = Attempt("Create", [&] { fs::create_directory(target); });
    Show(_tCreateConfirmScreen.Get(), false);
    if (done) ui->Refresh(true);
}

void FileBrowser_FolderManagement::Copy() {
    FileBrowser_UI* ui = Window();
    if (!ui || !ui->_tLastSelected) return;
    _sCopyPath = ui->_tLastSelected->_sPath;
    // Resets the flag so that a copy made after a cut does not move the file.
    _bCut = false;
}

void FileBrowser_FolderManagement::Cut() {
    FileBrowser_UI* ui = Window();
    if (!ui || !ui->_tCurrentlySelected) return;
    _sCopyPath = ui->_tCurrentlySelected->_sPath;
    _bCut = true;
    // The tint is the only visible effect of a cut; nothing on disk moves until Paste.
    if (auto* image = ui->_tCurrentlySelected->gameObject()->GetComponent<engine::Image>()) image->color(_tCutColor);
}

void FileBrowser_FolderManagement::Paste() {
    FileBrowser_UI* ui = Window();
    if (!ui || _sCopyPath.empty()) return;
    const fs::path source(_sCopyPath);
    std::error_code error;
    // The overload with an error code does not throw for a source that has vanished. Such a
    // source, like a symbolic link, is neither a regular file nor a directory here, so it reaches
    // the last branch, which forgets it.
    const fs::file_status status = fs::symlink_status(source, error);
    const std::string name = source.filename().string();
    bool done = false;
    if (fs::is_regular_file(status)) {
        const fs::path target = GalleryNames::FreeName(ui->_tCurrentFolder, name);
        done = Attempt("Paste", [&] {
            if (_bCut) fs::rename(source, target);
            else fs::copy_file(source, target, fs::copy_options::none);
        });
    } else if (fs::is_directory(status)) {
        // A folder inside itself would copy without end or move under its own tree.
        if (GalleryNames::IsSameOrBelow(fs::weakly_canonical(ui->_tCurrentFolder, error), fs::weakly_canonical(source, error))) {
            // Both paths were resolved first, so links or ".." cannot hide the nesting: pasting
            // /a/b while /a/b/c is open stops here. The remembered path is kept, and the user can
            // go to another folder and paste there.
            DBubbleMessage::ShowBubble(Locale::t("LABEL_FB_PasteInside"), ui->transform());
            return;
        }
        const fs::path target = GalleryNames::FreeName(ui->_tCurrentFolder, name);
        done = Attempt("Paste", [&] {
            if (_bCut) fs::rename(source, target);
            else DirectoryCopy(source.string(), target.string());
        });
    } else {
        _sCopyPath.clear();
        return;
    }
    // A failed paste keeps the remembered path so it can be tried again. After a success the path
    // is cleared, so one Copy or Cut serves one paste.
    if (!done) return;
    ui->Refresh(true);
    _sCopyPath.clear();
}

void FileBrowser_FolderManagement::DirectoryCopy(const std::string& sSourceDirName, const std::string& sDestDirName) {
    const fs::path destination(sDestDirName);
    fs::create_directories(destination);
    // Subfolders are gathered first and entered after the loop, so each folder's iterator is
    // closed before the recursion goes deeper and open handles do not pile up with depth.
    std::vector<fs::path> folders;
    for (const fs::directory_entry& entry : fs::directory_iterator(sSourceDirName)) {
        // Links are not followed and match neither branch, so they are left out of the copy and a
        // link back to a parent cannot cause endless recursion.
        const fs::file_status status = entry.symlink_status();
        if (fs::is_regular_file(status))
            fs::copy_file(entry.path(), destination / entry.path().filename(), fs::copy_options::none);
        else if (fs::is_directory(status))
            folders.push_back(entry.path());
    }
    for (const fs::path& folder : folders) DirectoryCopy(folder.string(), (destination / folder.filename()).string());
}

void FileBrowser_FolderManagement::ConfirmRename() {
    FileBrowser_UI* ui = Window();
    if (!ui || !ui->_tLastSelected) return;
    if (_tRenameName) _tRenameName->text(ui->_tLastSelected->labelText);
    Show(_tRenameConfirmScreen.Get(), true);
}

void FileBrowser_FolderManagement::CancelRename() { Show(_tRenameConfirmScreen.Get(), false); }

void FileBrowser_FolderManagement::RenameDirectory() {
    FileBrowser_UI* ui = Window();
    if (!ui || !ui->_tLastSelected) return;
    const std::string name = _tRenameName ? Trim(_tRenameName->text()) : std::string();
    if (!GalleryNames::IsSingleName(name)) return RefuseName();
    // Unlike create and paste, a rename does not look for another free name. If the target exists,
    // even as a dangling link, nothing is renamed or refreshed and the panel just closes; typing
    // the entry's present name ends the same way.
    const fs::path target = fs::path(ui->_tCurrentFolder) / name;
    std::error_code error;
    // A rename never replaces what is there.
    const bool done = !fs::exists(fs::symlink_status(target, error)) &&
                      Attempt("Rename", [&] { fs::rename(ui->_tLastSelected->_sPath, target); });
    if (done) ui->Refresh(true);
    Show(_tRenameConfirmScreen.Get(), false);
}
