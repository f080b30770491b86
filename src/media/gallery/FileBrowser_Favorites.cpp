/*
 * Keeps a list of folder paths in memory and treats it as the master copy: the file is rewritten
 * whole from it and the rows are destroyed and rebuilt from it. Start loads the list, draws the
 * rows and subscribes to the core's folder-opened event, which recolours the star. AddOrRemove
 * toggles the window's current folder, then saves, redraws and recolours in turn.
 */
#include "media/gallery/FileBrowser_Favorites.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/core/GameObject.h"
#include "media/gallery/FileBrowser_Button.h"
#include "media/gallery/FileBrowser_Core.h"
#include "media/gallery/FileBrowser_UI.h"

namespace fs = std::filesystem;

std::vector<std::string> FileBrowser_Favorites::ParseFavorites(const std::string& text) {
    std::vector<std::string> paths;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        // The carriage return is in the trimmed set, so a file with Windows line ends reads the
        // same. For " /a \r" first is 1 and last is 2, which keeps the two characters "/a"; blanks
        // inside a path stay.
        const auto first = line.find_first_not_of(" \t\r\v\f");
        if (first == std::string::npos) continue;
        const auto last = line.find_last_not_of(" \t\r\v\f");
        paths.push_back(line.substr(first, last - first + 1));
    }
    return paths;
}

std::string FileBrowser_Favorites::FavoritesFilePath() const {
    switch (_ePathMode) {
    case PathMode::Absolute: return _sPathToFavoritesFile;
    // The path operator drops the base folder when the configured path is itself absolute.
    case PathMode::FromDataPath: return (fs::path(engine::Application::StreamingAssetsPath()) / _sPathToFavoritesFile).string();
    case PathMode::FromPersistentDataPath:
        return (fs::path(engine::Application::PersistentDataPath()) / _sPathToFavoritesFile).string();
    }
    return _sPathToFavoritesFile;
}

void FileBrowser_Favorites::Start() {
    if (!_tUI) _tUI = gameObject()->GetComponent<FileBrowser_UI>();
    // Taken before anything here recolours the star, because this is the colour it returns to for
    // a folder that is not a favourite.
    if (_tFavoriteImage) _tDefaultColor = _tFavoriteImage->color();
    std::ifstream in(FavoritesFilePath(), std::ios::binary);
    if (in) {
        std::ostringstream text;
        text << in.rdbuf();
        _sFavorites = ParseFavorites(text.str());
    }
    UpdateView();
    // The event can outlive this component, so the listener holds a Ref and tests it on each call.
    engine::Ref<FileBrowser_Favorites> self(this);
    if (auto* core = gameObject()->GetComponent<FileBrowser_Core>())
        core->_tOnFolderOpened.Add([self] {
            if (self) self->CheckCurrentFolder();
        });
}

void FileBrowser_Favorites::UpdateView() {
    for (auto& row : _tCurrentView)
        if (row) engine::Object::Destroy(row.Get());
    _tCurrentView.clear();
    if (!_tButtonTemplate) return;
    for (const std::string& favorite : _sFavorites) {
        engine::Ref<engine::GameObject> row = engine::Instantiate(_tButtonTemplate, _tButtonParent.Get(), false);
        if (!row) continue;
        row->SetActive(true);
        if (auto* button = row->GetComponent<FileBrowser_Button>())
            button->ShowFolder(favorite, fs::path(favorite).filename().string());
        _tCurrentView.push_back(row);
    }
}

void FileBrowser_Favorites::AddOrRemove() {
    if (!_tUI) return;
    const std::string current = _tUI->_tCurrentFolder;
    // One path per line: a folder whose path holds a line break cannot be kept.
    if (current.empty() || current.find_first_of("\r\n") != std::string::npos) return;
    // Paths are compared as exact text, so "/a" and "/a/" count as two different favourites.
    auto found = std::find(_sFavorites.begin(), _sFavorites.end(), current);
    if (found != _sFavorites.end()) _sFavorites.erase(found);
    else _sFavorites.push_back(current);
    SaveFavorites();
    UpdateView();
    CheckCurrentFolder();
}

void FileBrowser_Favorites::SaveFavorites() {
    const fs::path file = FavoritesFilePath();
    std::error_code error;
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), error);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    for (const std::string& favorite : _sFavorites) out << favorite << '\n';
    // A file that could not be opened is reported here too, since a failed stream ignores the
    // writes and stays failed.
    if (!out) engine::Debug::LogError("[FileBrowser] Could not save the favourites into " + file.string());
}

void FileBrowser_Favorites::CheckCurrentFolder() {
    if (!_tFavoriteImage || !_tUI) return;
    const bool favourite = std::find(_sFavorites.begin(), _sFavorites.end(), _tUI->_tCurrentFolder) != _sFavorites.end();
    _tFavoriteImage->color(favourite ? _tFavoriteColor : _tDefaultColor);
}
