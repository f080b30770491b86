#pragma once

#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Resources.h"
#include "engine/ui/Image.h"

class FileBrowser_UI;

// Favourite folders, kept in a text file of one full path per line, shown as folder rows, with a
// star that lights up while the current folder is one of them.
class FileBrowser_Favorites : public engine::Behaviour {
public:
    enum class PathMode { Absolute = 0, FromDataPath = 1, FromPersistentDataPath = 2 };

    engine::Ref<engine::Image> _tFavoriteImage;
    engine::Color _tDefaultColor = engine::Color::white();
    engine::Color _tFavoriteColor{1, 235 / 255.0f, 4 / 255.0f, 1};
    const engine::Template* _tButtonTemplate = nullptr;
    // Where the favourite rows go.
    engine::Ref<engine::Transform> _tButtonParent;
    std::string _sPathToFavoritesFile = "GalleryFavorites.txt";
    PathMode _ePathMode = PathMode::FromPersistentDataPath;
    std::vector<std::string> _sFavorites;
    std::vector<engine::Ref<engine::GameObject>> _tCurrentView;
    engine::Ref<FileBrowser_UI> _tUI;

    void AddOrRemove();
    void SaveFavorites();
    void UpdateView();
    void CheckCurrentFolder();

    std::string FavoritesFilePath() const;
    // The file's lines trimmed, blank ones dropped.
    static std::vector<std::string> ParseFavorites(const std::string& text);

protected:
    void Start() override;
};
