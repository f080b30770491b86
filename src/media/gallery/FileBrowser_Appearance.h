#pragma once

#include <string>

#include "engine/core/Behaviour.h"

class FileBrowser_UI;

// Row height and sort mode of the gallery window.
class FileBrowser_Appearance : public engine::Behaviour {
public:
    enum class SortMode { Name = 0, Date = 1, Type = 2 };

    SortMode _eSortMode = SortMode::Name;
    engine::Ref<FileBrowser_UI> _tUI;

    void SetHeight(float fValue);
    void SetSortMode(int iValue);
    // Orders the listing's _tCurrentData in place; nothing while it is absent.
    void Sort(bool bIsDirectory);

    static int CompareDirectoryByName(const std::string& a, const std::string& b);
    static int CompareDirectoryByDate(const std::string& a, const std::string& b);
    static int CompareFileByName(const std::string& a, const std::string& b);
    static int CompareFileByType(const std::string& a, const std::string& b);
    static int CompareFileByDate(const std::string& a, const std::string& b);

protected:
    void Start() override;
};
