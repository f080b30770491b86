/*
 * Picks one folder and has the core on the window's object list it. The two flags are tested
 * before the user's folder, and the installation data folder wins when both are set. Without a
 * window or a core nothing happens.
 */
#include "media/gallery/FileBrowser_FolderShortcut.h"

#include <cstdlib>
#include <filesystem>

#include "engine/Application.h"
#include "engine/core/GameObject.h"
#include "media/gallery/FileBrowser_Core.h"
#include "media/gallery/FileBrowser_UI.h"

namespace fs = std::filesystem;

std::string FileBrowser_FolderShortcut::PathOf(SpecialFolder folder) {
    // An unset or empty HOME falls back to the root: MyPictures gives "/home/u/Pictures" with HOME
    // at "/home/u", and "/Pictures" without it.
    const char* home = std::getenv("HOME");
    const fs::path base = home && *home ? fs::path(home) : fs::path("/");
    switch (folder) {
    case SpecialFolder::UserProfile: return base.string();
    case SpecialFolder::Desktop: return (base / "Desktop").string();
    case SpecialFolder::MyDocuments: return (base / "Documents").string();
    case SpecialFolder::MyPictures: return (base / "Pictures").string();
    case SpecialFolder::MyMusic: return (base / "Music").string();
    case SpecialFolder::MyVideos: return (base / "Videos").string();
    }
    // Reached only by a value outside the enumeration.
    return base.string();
}

void FileBrowser_FolderShortcut::Open() {
    FileBrowser_UI* ui = _tUI ? _tUI.Get() : FileBrowser_UI::Instance.Get();
    FileBrowser_Core* core = ui ? ui->gameObject()->GetComponent<FileBrowser_Core>() : nullptr;
    if (!core) return;
    if (_bToApplicationDataPath) core->OpenFolder(engine::Application::StreamingAssetsPath().string());
    else if (_bToApplicationPersistentDataPath) core->OpenFolder(engine::Application::PersistentDataPath().string());
    else core->OpenFolder(PathOf(_eFolder));
}
