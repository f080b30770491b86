#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Transform.h"

// The in-app gallery window as the last-image thumbnail uses it: opened on a folder of GIFs with
// its import button and delete toggle, reporting taps on rows and on row icons. Installed at
// start-up by the code that owns the gallery window; without one the thumbnail's gallery button
// does nothing. Main thread only; every handler runs on the main thread.
class GifGalleryWindow {
public:
    struct Handlers {
        std::function<void()> onImport;
        std::function<void(const std::string& path)> onFileTap;
        // Icon 0 opens, icon 1 asks for the GIF's information.
        std::function<void(const std::string& path, int iconId)> onIconTap;
    };
    // The pick's outcomes other than a stored file's path.
    static constexpr const char* kFileTypeNotMatch = "FileTypeNotMatch";
    static constexpr const char* kFailPickingFile = "FailPickingFile";

    virtual ~GifGalleryWindow() = default;

    // Opens the named gallery on folder under parent at its saved scroll position.
    virtual void Show(const std::string& galleryName, const std::string& folder, engine::Transform* parent,
                      Handlers handlers) = 0;
    virtual void Hide() = 0;
    // Lets the user pick a GIF and stores it under a new "GIF_" name in subFolder of the gallery;
    // onResult gets the stored path or one of the outcomes above.
    virtual void ImportGif(const std::string& subFolder, std::function<void(const std::string& result)> onResult) = 0;

    static void Install(std::shared_ptr<GifGalleryWindow> window);
    static GifGalleryWindow* Current();
};
