#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "media/gallery/FileBrowserTypes.h"
#include "ui/DButton.h"
#include "ui/DScrollbarWrapper.h"
#include "ui/DToggle.h"

class FileBrowser_Button;
class VirtualView;

// The gallery window: one full-screen panel that slides in from below and lists one folder's
// files through the recycled list. Its listing object is FileBrowser_Core on the same object.
// Main thread only.
class FileBrowser_UI : public engine::Behaviour {
public:
    using ButtonType = FileBrowserTypes::ButtonType;
    using ToDisplay = FileBrowserTypes::ToDisplay;
    using FetchMode = FileBrowserTypes::FetchMode;
    using LenscoreContentType = FileBrowserTypes::LenscoreContentType;
    using Filter = FileBrowserTypes::Filter;
    using ButtonData = FileBrowserTypes::ButtonData;

    static inline engine::Ref<FileBrowser_UI> Instance;
    // True from the end of opening to the end of closing.
    static inline bool HasFileBrowser = false;
    // True while the window slides in or out.
    static inline bool OnInOutAnimating = false;

    // Set in the template.
    engine::Ref<engine::GameObject> _tRoot;
    engine::Ref<engine::RectTransform> _tContainer;
    engine::Ref<engine::Image> _tBlockLayer;
    engine::Ref<engine::InputField> _tAdressBar;
    engine::Ref<VirtualView> _tVirtualView;
    bool hasFilter = false;
    engine::Ref<engine::Dropdown> _tFiltersList;
    std::vector<Filter> _tFilters;
    engine::Ref<engine::InputField> _tFileName;
    engine::Ref<engine::GameObject> _tConfirmFileOverride;
    engine::Ref<engine::Text> _tOpenButtonLabel;
    engine::Ref<DScrollbarWrapper> _tScrollbarWrapper;
    ToDisplay _eToDisplay = ToDisplay::File;
    FetchMode _eFetchMode = FetchMode::SelectFile;
    bool _bOpenWithOneClick = false;
    float _fDoubleClickDelay = 0.5f;
    engine::Ref<DButton> m_DBtnImportFile;
    engine::Ref<DToggle> m_DTogEnableDelete;

    // Runtime.
    engine::Ref<FileBrowser_Button> _tCurrentlySelected;
    engine::Ref<FileBrowser_Button> _tLastSelected;
    std::string _tCurrentFolder;
    std::string _sResult;
    bool _bIsOpen = false;
    float _fDoubleClickTime = 0;
    std::vector<ButtonData> _tContent;
    std::string _sDefaultExtension;

    std::function<void()> m_OnHideWindow;
    std::function<void(ButtonType, const std::string&)> m_OnItemClick;
    std::function<void(ButtonType, const std::string&, int)> m_OnIconClick;
    LenscoreContentType m_LenscoreContentType = LenscoreContentType::File;

    void SetComponentOptions(bool showImportFileOption, bool showDeleteFileOption);

    void ShowWindow(const std::string& sStartPath, ToDisplay eToDisplay, FetchMode eFetchMode,
                    const std::string& sDefaultExtension = "");
    void ShowWindow(const std::string& sStartPath, ToDisplay eToDisplay, const std::string& sDefaultExtension = "");
    void ShowWindow(const std::string& sStartPath, FetchMode eFetchMode, const std::string& sDefaultExtension = "");
    void ShowWindow(const std::string& sStartPath, const std::string& sDefaultExtension = "");
    // Nothing while the window is closed or already closing, so the hide callback runs once.
    void HideWindow(const std::string& sReturnValue);
    bool IsClosing() const { return _bClosing; }

    void Open_DoubleClick(ButtonType type, const std::string& path);
    void Open_OnIconClick(ButtonType type, const std::string& path, int iconButtonId);
    void Open_UI();
    void SaveFile(const std::string& sName = "");
    void ConfirmSave(bool bConfirm);

    void Refresh(bool restorePosition = true);
    void SetData(const std::vector<ButtonData>& data);
    void AddData(const ButtonData& data);
    void AddData(const std::vector<ButtonData>& data);
    void AddCallback(engine::GameObject* row, int index);
    void ClearView();
    void SetFolder(const std::string& path);
    void SetSelected(FileBrowser_Button* row);
    // The recycled list's refresh request.
    bool NeedRefresh() const;
    void NeedRefresh(bool value);

    // Deletes one gallery file with its thumbnail and share info; a running job's "_Temp" GIF is
    // kept (logged).
    void DeleteGif(const std::string& sPath, bool restorePosition = true);

    // The filter the listing uses: entry 1 for GIF content, 0 otherwise; null when absent.
    const Filter* ListingFilter() const;
    // The filter chosen in the filter list (the search's); null when absent.
    const Filter* SelectedFilter() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Slide(bool show, std::function<void()> onComplete);
    void PlaceSlide(float v);
    void BlockTouchesBriefly();
    void Arrange();
    void FillFilterList();
    std::string SaveTarget() const;
    void ShowBadName();

    bool _bClosing = false;
};
