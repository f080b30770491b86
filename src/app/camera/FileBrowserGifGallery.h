#pragma once

#include "gifcapture/GifGalleryWindow.h"

// The GIF thumbnail's gallery over the shared in-app gallery window: each named gallery is set up
// on its folder the first time, opened on GIFs with its import button and delete toggle, and its
// picks are copied by the gallery's import. Installed at start-up.
class FileBrowserGifGallery : public GifGalleryWindow {
public:
    void Show(const std::string& galleryName, const std::string& folder, engine::Transform* parent,
              Handlers handlers) override;
    void Hide() override;
    void ImportGif(const std::string& subFolder, std::function<void(const std::string& result)> onResult) override;
};
