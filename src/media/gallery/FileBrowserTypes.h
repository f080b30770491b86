#pragma once

#include <string>
#include <vector>

// The gallery window's kinds and records, kept apart so that rows, jobs and side components can
// use them without the window itself.
struct FileBrowserTypes {
    // Kind of a row.
    enum class ButtonType { Drive = 0, Folder = 1, File = 2 };
    // What a listing shows.
    enum class ToDisplay { Both = 0, Folder = 1, File = 2 };
    // What the window's own Open button returns.
    enum class FetchMode { SelectFile = 0, SelectFolder = 1, SaveFile = 2 };
    // What the files are: decides row labels, icons and the filter.
    enum class LenscoreContentType { File = 0, Image_WithThumbnail = 1, Image_NoThumbnail = 2, ColorSample = 3, Gif = 4 };

    struct Filter {
        std::string _sDisplay;
        // With their dot (".gif"); empty admits every file.
        std::vector<std::string> _sExtensions;
        // Whether the file name's extension is one of the list's, ignoring case.
        bool Admits(const std::string& path) const;
    };

    struct ButtonData {
        ButtonType _eType = ButtonType::File;
        std::string _sPath;
        std::string _sLabel;
    };
};
