/*
 * Serves several named galleries with one shared window. Setting up a gallery loads the window
 * once, keeps a config under its name and moves the window under that gallery's parent. Showing it
 * goes through the same set-up, then fills the window and replaces its handlers, and the hide
 * handler writes the scroll position back to the config. The window reference and the configs are
 * static and shared by all callers. Importing a file and clearing temporary files stand apart from
 * this and touch neither.
 */
#include "media/gallery/FileBrowserManager.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/AsciiCase.h"
#include "engine/Debug.h"
#include "engine/core/GameObject.h"
#include "foundation/Locale.h"
#include "foundation/ResourcesManager/PrefabLoader.h"
#include "imaging/files/FilePathName.h"
#include "media/CommonPermissionHandler.h"
#include "media/Medialoom.h"
#include "media/gallery/FileBrowser_Core.h"

namespace fs = std::filesystem;

namespace Drov {

std::string FileBrowserManager::NameOf(FileType fileType) {
    switch (fileType) {
    case FileType::GIF: return "GIF";
    case FileType::JPG: return "JPG";
    case FileType::PNG: return "PNG";
    case FileType::MP4: return "MP4";
    }
    return "GIF";
}

// Null until SetupFileBrowser has loaded the window; the UI is looked up on the same object that
// holds m_Core.
FileBrowser_UI* FileBrowserManager::m_UI() {
    return m_Core ? m_Core->gameObject()->GetComponent<FileBrowser_UI>() : nullptr;
}

// The first call for a name fixes its folder and canvas; later calls ignore those arguments and
// use parentT just when the stored parent is missing. The returned reference points into a
// std::map, so adding further galleries leaves it valid. If the window cannot be loaded, the
// config is still stored and returned.
Component::FileBrowserConfig& FileBrowserManager::SetupFileBrowser(const std::string& fileBrowserName,
                                                                   const std::string& taregtDirectory,
                                                                   engine::Canvas* referenceCanvas,
                                                                   engine::RectTransform* parentT) {
    if (!m_Core) {
        m_Core = ResourcesManager::PrefabLoader::Load<FileBrowser_Core>(ResourcesManager::PrefabLoader::ID::FileBrowser_Mobile_Prefab);
        if (!m_Core) engine::Debug::LogError("[FileBrowserManager] The gallery template is missing");
    }
    auto found = browserConfigs.find(fileBrowserName);
    if (found == browserConfigs.end()) {
        std::error_code error;
        if (!taregtDirectory.empty()) fs::create_directories(taregtDirectory, error);
        Component::FileBrowserConfig config;
        config.m_FileBrowserName = fileBrowserName;
        config.m_TargetDirectory = taregtDirectory;
        config.m_ParentTransform = parentT;
        config.m_ScrollPosition = 0;
        config.m_ReferenceCanvas = referenceCanvas;
        found = browserConfigs.emplace(fileBrowserName, std::move(config)).first;
    } else if (!found->second.m_ParentTransform) {
        found->second.m_ParentTransform = parentT;
    }
    Component::FileBrowserConfig& config = found->second;
    if (m_Core) {
        auto* window = dynamic_cast<engine::RectTransform*>(m_Core->transform());
        engine::RectTransform* parent = config.m_ParentTransform.Get();
        m_Core->transform()->SetParent(parent, true);
        if (parent) m_Core->transform()->rotation(parent->rotation());
        m_Core->transform()->localScale({1, 1, 1});
        m_Core->transform()->localPosition({0, 0, 0});
        if (window) {
            // Anchors at the parent's corners with zero offsets make the window fill its parent,
            // whatever size it had before.
            window->anchorMin({0, 0});
            window->anchorMax({1, 1});
            window->offsetMin({0, 0});
            window->offsetMax({0, 0});
        }
    }
    return config;
}

void FileBrowserManager::ShowBrowser(const std::string& fileBrowserName, OnShow onShow, OnClose onClose,
                                     OnItemClick onItemClick, OnIconClick onIconClick,
                                     FileBrowser_UI::LenscoreContentType displayContentType, float scrollPosition) {
    // With empty arguments this finds the stored config and brings the window under its parent; an
    // unknown name gets a new config with no folder.
    Component::FileBrowserConfig& config = SetupFileBrowser(fileBrowserName, "", nullptr, nullptr);
    FileBrowser_UI* ui = m_UI();
    if (!ui) return;
    ui->gameObject()->SetActive(true);
    ui->m_LenscoreContentType = displayContentType;
    ui->ShowWindow(config.m_TargetDirectory, "");
    // The window is shared, so its handlers are replaced on each showing; otherwise clicks would
    // go to the gallery shown before.
    ui->m_OnItemClick = [onItemClick](FileBrowser_UI::ButtonType type, const std::string& path) {
        if (onItemClick) onItemClick(type, path);
    };
    ui->m_OnIconClick = [onIconClick](FileBrowser_UI::ButtonType type, const std::string& path, int id) {
        if (onIconClick) onIconClick(type, path, id);
    };
    const std::string name = fileBrowserName;
    engine::Ref<FileBrowser_UI> window(ui);
    // Looks the config up by name when it runs and holds the window by Ref, as either may be gone
    // by then. The position is saved before onClose, so a handler that reopens the gallery finds
    // it.
    ui->m_OnHideWindow = [window, name, onClose] {
        auto found = browserConfigs.find(name);
        if (window && window->_tScrollbarWrapper && found != browserConfigs.end())
            found->second.m_ScrollPosition = window->_tScrollbarWrapper->GetPosition();
        if (onClose) onClose(name);
    };
    // Zero or more is taken as given; the default of -1 returns to the saved position, such as 0.4
    // from the last hide.
    if (ui->_tScrollbarWrapper) ui->_tScrollbarWrapper->SetPosition(scrollPosition >= 0 ? scrollPosition : config.m_ScrollPosition);
    if (onShow) onShow(name);
}

void FileBrowserManager::HideBrowser() {
    if (FileBrowser_UI* ui = m_UI()) ui->HideWindow("");
}

// Runs in steps that call back: permission, then the picker, then check and copy. The lambdas copy
// what they need, since they may run after this call has returned.
void FileBrowserManager::ImportFile(const std::string& useCaseMessage, FileType fileType, const std::string& toSubFolder,
                                    OnImported onComplete) {
    CommonPermissionHandler* handler = CommonPermissionHandler::Instance();
    auto afterPermission = [useCaseMessage, fileType, toSubFolder, onComplete](Medialoom::Permission answer) {
        if (answer != Medialoom::Permission::Granted && answer != Medialoom::Permission::Limited) return;
        FilePathName& names = FilePathName::Instance();
        const std::string folder = names.GetSaveDirectory(false, toSubFolder, true);
        std::string stem;
        switch (fileType) {
        case FileType::GIF: stem = names.GetGifFileName(); break;
        case FileType::JPG: stem = names.GetJpgFileName(); break;
        case FileType::PNG: stem = names.GetPngFileName(); break;
        case FileType::MP4: stem = "Video_" + names.GetFileNameWithoutExt(false); break;
        }
        const std::string type = engine::AsciiCase::ToLower(NameOf(fileType));
        const std::string mime = (fileType == FileType::MP4 ? "video/" : "image/") + type;
        const std::string title = Locale::t("LABEL_97") + " (" + NameOf(fileType) + ")";
        Medialoom::PickImage(
            [folder, stem, type, useCaseMessage, onComplete](const std::optional<std::string>& picked) {
                auto report = [&](const std::string& result) {
                    if (onComplete) onComplete(result, useCaseMessage);
                };
                if (!picked || picked->empty()) return report("FailPickingFile");
                // type is lower case and has no dot, so Clip.MP4 gives .mp4 and passes for MP4,
                // while a file without an extension fails.
                if (engine::AsciiCase::ToLower(fs::path(*picked).extension().string()) != "." + type)
                    return report("FileTypeNotMatch");
                const std::string destination = (fs::path(folder) / (stem + "." + type)).string();
                // The desktop copies as the phone does; a pick we could not copy is no import.
                std::error_code error;
                // The file test comes first, so CopyFile is not tried on a folder or a missing
                // path.
                if (!fs::is_regular_file(*picked, error) || !FilePathName::Instance().CopyFile(*picked, destination, true))
                    return report("FailPickingFile");
                report(destination);
            },
            title, mime, false, "_Temp", false);
    };
    if (handler) handler->RequestExternalSDPermission(true, afterPermission, false);
    else Medialoom::RequestPermission(afterPermission);
}

int FileBrowserManager::ClearTemporaryFiles(const std::string& directory, const std::string& fileType) {
    std::error_code error;
    if (!fs::is_directory(directory, error)) return 0;
    // fileType must include the dot, because extension() returns it: .gif matches Shot_Temp.GIF,
    // while gif without the dot would match nothing.
    const std::string wanted = engine::AsciiCase::ToLower(fileType);
    // Paths are gathered first and deleted afterwards, as the standard leaves open what a
    // directory_iterator sees of changes made during the walk.
    std::vector<fs::path> unfinished;
    for (fs::directory_iterator it(directory, error), end; !error && it != end; it.increment(error)) {
        std::error_code kindError;
        if (!it->is_regular_file(kindError)) continue;
        const fs::path& path = it->path();
        if (engine::AsciiCase::ToLower(path.extension().string()) != wanted) continue;
        // This match keeps case, unlike the one on the extension: Shot_temp.gif stays.
        if (path.filename().string().find("_Temp") == std::string::npos) continue;
        unfinished.push_back(path);
    }
    int deleted = 0;
    for (const fs::path& path : unfinished) {
        fs::remove(path);
        ++deleted;
    }
    return deleted;
}

}  // namespace Drov
