#pragma once

#include <string>

#include "engine/core/Behaviour.h"

class FileBrowser_UI;

// A shortcut that lists the installation data folder, the private data folder or one of the
// user's folders.
class FileBrowser_FolderShortcut : public engine::Behaviour {
public:
    // The user's folders as a desktop keeps them under the home folder.
    enum class SpecialFolder { UserProfile = 0, Desktop = 1, MyDocuments = 2, MyPictures = 3, MyMusic = 4, MyVideos = 5 };

    bool _bToApplicationDataPath = false;
    bool _bToApplicationPersistentDataPath = false;
    SpecialFolder _eFolder = SpecialFolder::MyPictures;
    engine::Ref<FileBrowser_UI> _tUI;

    void Open();
    static std::string PathOf(SpecialFolder folder);
};
