/*
 * Turns a folder path into the rows the window shows. OpenFolder trims the path, deletes leftover
 * temporary files, clears the view, tells the window its folder and then calls CreateView, which
 * collects folders and files, sorts them and hands over the rows. An empty path, "Root" or going
 * up from the top leads to DisplayDrives instead. Both listings announce their start and end
 * through events, and without a window nothing is listed.
 */
#include "media/gallery/FileBrowser_Core.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/AsciiCase.h"
#include "media/gallery/GalleryGifJobs.h"
#include "media/gallery/FileBrowser_UI.h"

namespace fs = std::filesystem;

namespace {

std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return "";
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

std::string WithoutGifExtension(std::string name) {
    const auto at = name.find(".gif");
    if (at != std::string::npos) name.erase(at, 4);
    return name;
}

// Entries directly in the folder, folders or files, full paths; none for a folder we may not read.
std::vector<std::string> Entries(const std::string& folder, bool folders) {
    std::vector<std::string> paths;
    std::error_code error;
    // A failed open or step ends the loop with the paths found so far.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        // The kind checks have their own error, so that one unreadable entry is skipped without
        // ending the loop.
        std::error_code kindError;
        const bool isFolder = it->is_directory(kindError);
        const bool isFile = it->is_regular_file(kindError);
        if (folders ? isFolder : isFile) paths.push_back(it->path().string());
    }
    return paths;
}

void SortAscending(std::vector<std::string>& paths) {
    std::sort(paths.begin(), paths.end(),
              [](const std::string& a, const std::string& b) { return FileBrowser_Core::SortByNameAscending(a, b) < 0; });
}

}  // namespace

void FileBrowser_Core::Awake() {
    Instance = this;
    if (!_tUI) _tUI = gameObject()->GetComponent<FileBrowser_UI>();
}

// Gives -1, 0 or 1. Names that differ only in case give 0, and a prefix comes first: "cat" before
// "Cats".
int FileBrowser_Core::SortByNameAscending(const std::string& a, const std::string& b) {
    // Ordinal on upper-cased letters, without copies: the listing sorts thousands of names.
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        // Unsigned bytes keep non-ASCII characters after ASCII ones where char is signed.
        const auto ca = static_cast<unsigned char>(engine::AsciiCase::ToUpper(a[i]));
        const auto cb = static_cast<unsigned char>(engine::AsciiCase::ToUpper(b[i]));
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

int FileBrowser_Core::SortByNameDescending(const std::string& a, const std::string& b) { return SortByNameAscending(b, a); }

void FileBrowser_Core::OpenFolder(const std::string& sPath) {
    const std::string path = Trim(sPath);
    if (path.empty() || path == "Root") {
        DisplayDrives();
        return;
    }
    std::error_code error;
    if (!fs::is_directory(path, error)) return;
    StopAllRoutines();
    FileBrowser_UI* ui = _tUI.Get();
    for (const std::string& file : Entries(path, false)) {
        const std::string name = fs::path(file).filename().string();
        if (name.find("_Temp") == std::string::npos) continue;
        // A "_Temp" file with no running job is a leftover and is deleted before the folder is
        // read for the view: "cat_Temp.gif" is checked under the job name "cat_Temp".
        if (!GalleryGifJobs::IsRunning(WithoutGifExtension(name)) && ui) ui->DeleteGif(file, true);
    }
    if (!ui) return;
    ui->ClearView();
    ui->SetFolder(path);
    CreateView(path);
}

void FileBrowser_Core::OpenParent() {
    FileBrowser_UI* ui = _tUI.Get();
    if (!ui || ui->_tCurrentFolder == "Root") return;
    const fs::path current(ui->_tCurrentFolder);
    // The parent of "/" is "/" itself, and a bare name such as "photos" has none; both end at the
    // drives. "/photos" opens "/".
    if (!current.has_parent_path() || current.parent_path() == current) {
        DisplayDrives();
        return;
    }
    OpenFolder(current.parent_path().string());
}

void FileBrowser_Core::DisplayDrives() {
    FileBrowser_UI* ui = _tUI.Get();
    if (!ui) return;
    _tOnFolderStartOpen.Invoke();
    ui->_tCurrentFolder = "Root";
    // A desktop has one tree: its root is the only drive.
    const std::string root = fs::path("/").string();
    ui->SetData({{FileBrowserTypes::ButtonType::Drive, root, root}});
    _tOnFolderOpened.Invoke();
}

void FileBrowser_Core::CreateView(const std::string& sPath) {
    FileBrowser_UI* ui = _tUI.Get();
    if (!ui) return;
    _tOnFolderStartOpen.Invoke();
    std::vector<FileBrowserTypes::ButtonData> rows;
    // Both passes this check and the file check below, so folders come ahead of files; each group
    // is sorted on its own.
    if (ui->_eToDisplay != FileBrowserTypes::ToDisplay::File) {
        std::vector<std::string> folders = Entries(sPath, true);
        _tOnDirectoryDataRetrieve.Invoke(true);
        SortAscending(folders);
        for (const std::string& folder : folders)
            rows.push_back({FileBrowserTypes::ButtonType::Folder, folder, fs::path(folder).filename().string()});
    }
    if (ui->_eToDisplay != FileBrowserTypes::ToDisplay::Folder) {
        std::vector<std::string> files = Entries(sPath, false);
        _tOnDirectoryDataRetrieve.Invoke(false);
        SortAscending(files);
        // The filter concerns files only; a null filter admits them all.
        const FileBrowserTypes::Filter* filter = ui->ListingFilter();
        for (const std::string& file : files)
            if (!filter || filter->Admits(file))
                rows.push_back({FileBrowserTypes::ButtonType::File, file, fs::path(file).filename().string()});
    }
    ui->SetData(rows);
    _tOnFolderOpened.Invoke();
}
