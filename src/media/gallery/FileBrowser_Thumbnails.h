#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/graphics/Texture2D.h"
#include "media/gallery/Thread_Thumbnails.h"

class FileBrowser_Button;

// Gives gallery rows their pictures: images are loaded as they are, a GIF shows its cached
// thumbnail, and a GIF without one has its first frame decoded by the GIF engine (off the main
// thread) and written as the thumbnail, once.
class FileBrowser_Thumbnails : public engine::Behaviour {
public:
    std::vector<std::string> _tThumbnailsFilter{".png", ".jpg", ".jpeg", ".gif"};
    int _tThumbnailsSize = 128;
    std::unique_ptr<Thread_Thumbnails> _tThread;
    engine::Ref<engine::Texture2D> _tTextureHigh;
    engine::Ref<engine::Texture2D> _tTextureLow;

    // Listens to the rows' thumbnail-due event.
    void GenerateThumbnails(FileBrowser_Button* row) { _GenerateThumbnails(row); }
    void _GenerateThumbnails(FileBrowser_Button* row);
    void _SimpleGenerateThumbnail(const std::string& imagePath, FileBrowser_Button* row);
    void CancelGeneration();

protected:
    void OnDestroy() override { CancelGeneration(); }
};
