#pragma once

#include <functional>
#include <map>
#include <string>

#include "media/gallery/FileBrowserConfig.h"
#include "media/gallery/FileBrowser_UI.h"

#include "media/gallery/FileBrowser_Core.h"

namespace Drov {

// The screens' one way into the in-app gallery: named galleries share the single window, each
// remembering its folder, its screen object and its scroll position. Main thread only.
class FileBrowserManager {
public:
    enum class FileType { GIF = 0, JPG = 1, PNG = 2, MP4 = 3 };
    using OnShow = std::function<void(const std::string& name)>;
    using OnClose = std::function<void(const std::string& name)>;
    using OnItemClick = std::function<void(FileBrowser_UI::ButtonType, const std::string& fullPath)>;
    using OnIconClick = std::function<void(FileBrowser_UI::ButtonType, const std::string& fullPath, int iconId)>;
    using OnImported = std::function<void(const std::string& result, const std::string& useCaseMessage)>;

    static inline std::map<std::string, Component::FileBrowserConfig> browserConfigs;
    static inline engine::Ref<FileBrowser_Core> m_Core;

    static Component::FileBrowserConfig& SetupFileBrowser(const std::string& fileBrowserName,
                                                          const std::string& taregtDirectory,
                                                          engine::Canvas* referenceCanvas,
                                                          engine::RectTransform* parentT);
    static FileBrowser_UI* m_UI();
    static bool IsReady() { return static_cast<bool>(m_Core); }
    static bool IsShowing() { return FileBrowser_UI::HasFileBrowser; }

    static void ShowBrowser(const std::string& fileBrowserName, OnShow onShow, OnClose onClose, OnItemClick onItemClick,
                            OnIconClick onIconClick,
                            FileBrowser_UI::LenscoreContentType displayContentType = FileBrowser_UI::LenscoreContentType::Gif,
                            float scrollPosition = -1);
    static void HideBrowser();

    // Lets the user pick one file of the type and copies it into the private data folder; the
    // result is the copy's path, "FailPickingFile" (nothing picked, or no copy made) or
    // "FileTypeNotMatch". Nothing is reported when the permission is refused.
    static void ImportFile(const std::string& useCaseMessage, FileType fileType = FileType::GIF,
                           const std::string& toSubFolder = "", OnImported onComplete = {});
    // Deletes files directly in the folder whose extension is fileType and whose name holds
    // "_Temp"; how many were deleted.
    static int ClearTemporaryFiles(const std::string& directory, const std::string& fileType = ".gif");

    static std::string NameOf(FileType fileType);
};

}  // namespace Drov
