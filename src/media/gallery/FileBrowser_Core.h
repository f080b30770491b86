#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

class FileBrowser_UI;

// The gallery window's folder reading: which rows a folder gives, in which order, and the events
// the side components follow. It lives on the window's object. Main thread only.
class FileBrowser_Core : public engine::Behaviour {
public:
    static inline engine::Ref<FileBrowser_Core> Instance;

    engine::Event<> _tOnFolderStartOpen;
    engine::Event<> _tOnFolderOpened;
    // True before folders are read, false before files are read.
    engine::Event<bool> _tOnDirectoryDataRetrieve;
    // Left empty by the listing (the appearance sort works on it when something fills it).
    std::optional<std::vector<std::string>> _tCurrentData;

    engine::Ref<FileBrowser_UI> _tUI;

    // Deletes stale unfinished files and lists the folder; "Root" or empty lists the drives; a
    // missing folder changes nothing.
    void OpenFolder(const std::string& sPath);
    void OpenParent();
    void DisplayDrives();
    void CreateView(const std::string& sPath);

    // Ordinal comparisons ignoring case.
    static int SortByNameAscending(const std::string& a, const std::string& b);
    static int SortByNameDescending(const std::string& a, const std::string& b);

protected:
    void Awake() override;
};
