/*
 * Adjusts the gallery's row height and orders its retrieved paths. Start hooks Sort to the listing
 * component's data event, so each retrieval reorders _tCurrentData in place with a comparison
 * picked from the sort mode and from whether folders or files arrived. Changing the mode stores it
 * and then asks the window to refresh. Changing the height updates the virtual view first and then
 * the rows already built under its content.
 */
#include "media/gallery/FileBrowser_Appearance.h"

#include <algorithm>
#include <filesystem>
#include <sys/stat.h>

#include "engine/core/GameObject.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "media/gallery/FileBrowser_Button.h"
#include "media/gallery/FileBrowser_Core.h"
#include "media/gallery/FileBrowser_UI.h"
#include "media/gallery/VirtualView.h"

namespace fs = std::filesystem;

namespace {

// Compares bytes, so capitals come before small letters: "Zoo" sorts ahead of "ant".
int Ordinal(const std::string& a, const std::string& b) { return a < b ? -1 : (b < a ? 1 : 0); }

// The status-change time stands in for the creation time, which not every file system keeps.
long long CreationTime(const std::string& path) {
    struct stat info {};
    // A path that can't be read gets 0 and so sorts as the oldest.
    if (::stat(path.c_str(), &info) != 0) return 0;
    // Seconds and nanoseconds form one number, so files changed within the same second can still
    // be told apart.
    return static_cast<long long>(info.st_ctim.tv_sec) * 1000000000LL + info.st_ctim.tv_nsec;
}

int ByCreation(const std::string& a, const std::string& b) {
    const long long ta = CreationTime(a), tb = CreationTime(b);
    return ta < tb ? -1 : (tb < ta ? 1 : 0);
}

}  // namespace

void FileBrowser_Appearance::Start() {
    if (!_tUI) _tUI = gameObject()->GetComponent<FileBrowser_UI>();
    engine::Ref<FileBrowser_Appearance> self(this);
    if (auto* core = gameObject()->GetComponent<FileBrowser_Core>())
        core->_tOnDirectoryDataRetrieve.Add([self](bool isDirectory) {
            if (self) self->Sort(isDirectory);
        });
}

void FileBrowser_Appearance::SetHeight(float fValue) {
    if (!_tUI || !_tUI->_tVirtualView) return;
    VirtualView* view = _tUI->_tVirtualView.Get();
    view->_fHeight = fValue;
    view->UpdateLook();
    engine::RectTransform* content = view->_tScrollRect ? view->_tScrollRect->content() : nullptr;
    if (!content) return;
    for (int i = 0; i < content->childCount(); ++i) {
        auto* row = content->GetChild(i)->gameObject()->GetComponent<FileBrowser_Button>();
        if (!row) continue;
        // Picture and label follow the height: 100 gives the picture a width delta of 90 and the
        // label a left offset of 105.
        if (row->_tSubImage)
            if (auto* rt = dynamic_cast<engine::RectTransform*>(row->_tSubImage->transform()))
                rt->sizeDelta({fValue - 10, rt->sizeDelta().y});
        if (row->_sLabel)
            if (auto* rt = dynamic_cast<engine::RectTransform*>(row->_sLabel->transform()))
                rt->offsetMin({fValue + 5, rt->offsetMin().y});
    }
}

void FileBrowser_Appearance::SetSortMode(int iValue) {
    // Out-of-range values are clamped before the cast: 7 becomes 2, Type, and -1 becomes 0, Name.
    _eSortMode = static_cast<SortMode>(std::clamp(iValue, 0, 2));
    if (_tUI) _tUI->Refresh(true);
}

void FileBrowser_Appearance::Sort(bool bIsDirectory) {
    FileBrowser_Core* core = gameObject()->GetComponent<FileBrowser_Core>();
    if (!core || !core->_tCurrentData) return;
    int (*compare)(const std::string&, const std::string&) = nullptr;
    // Folders have no type order, so Type mode sorts them by name.
    if (bIsDirectory) compare = _eSortMode == SortMode::Date ? CompareDirectoryByDate : CompareDirectoryByName;
    else if (_eSortMode == SortMode::Date) compare = CompareFileByDate;
    else if (_eSortMode == SortMode::Type) compare = CompareFileByType;
    else compare = CompareFileByName;
    // Stability matters in Type mode, where files with equal extensions compare as 0 and keep
    // their earlier order.
    std::stable_sort(core->_tCurrentData->begin(), core->_tCurrentData->end(),
                     [compare](const std::string& a, const std::string& b) { return compare(a, b) < 0; });
}

int FileBrowser_Appearance::CompareDirectoryByName(const std::string& a, const std::string& b) { return Ordinal(a, b); }
int FileBrowser_Appearance::CompareDirectoryByDate(const std::string& a, const std::string& b) { return ByCreation(a, b); }
int FileBrowser_Appearance::CompareFileByName(const std::string& a, const std::string& b) { return Ordinal(a, b); }
int FileBrowser_Appearance::CompareFileByDate(const std::string& a, const std::string& b) { return ByCreation(a, b); }
int FileBrowser_Appearance::CompareFileByType(const std::string& a, const std::string& b) {
    return Ordinal(fs::path(a).extension().string(), fs::path(b).extension().string());
}
