/*
 * Decides for one row whether its file gets a picture and from where. Ordinary images load
 * directly, and a GIF uses its thumbnail file if there is one. Otherwise the first frame is
 * requested, and a callback writes the thumbnail and hands it to the row.
 */
#include "media/gallery/FileBrowser_Thumbnails.h"

#include <filesystem>
#include <system_error>

#include "engine/AsciiCase.h"
#include "imaging/files/FilePathName.h"
#include "media/gallery/FileBrowser_Button.h"
#include "media/gallery/GalleryGifJobs.h"
#include "media/gallery/GifThumbnailFile.h"

namespace fs = std::filesystem;

void FileBrowser_Thumbnails::_GenerateThumbnails(FileBrowser_Button* row) {
    if (!row) return;
    const std::string path = row->_sPath;
    std::error_code error;
    if (path.find("_Temp") != std::string::npos || !fs::is_regular_file(path, error)) return;
    const std::string extension = engine::AsciiCase::ToLower(fs::path(path).extension().string());
    bool qualifies = false;
    // An entry matches when the extension contains it, ignoring case: ".jp" would admit both
    // ".jpg" and ".jpeg", and an empty entry would admit any extension.
    for (const std::string& entry : _tThumbnailsFilter)
        if (!extension.empty() && extension.find(engine::AsciiCase::ToLower(entry)) != std::string::npos) qualifies = true;
    if (!qualifies) return;
    if (extension != ".gif") {
        _SimpleGenerateThumbnail(path, row);
        return;
    }
    const std::string thumbnail = GifThumbnailFile::PathFor(path);
    if (fs::is_regular_file(thumbnail, error)) {
        _SimpleGenerateThumbnail(thumbnail, row);
        return;
    }
    if (!GalleryGifJobs::firstFrame) return;
    fs::create_directories(fs::path(thumbnail).parent_path(), error);
    // The row may be destroyed before the frame arrives, so the callback holds a Ref and its own
    // copy of the path.
    engine::Ref<FileBrowser_Button> asker(row);
    GalleryGifJobs::firstFrame(path, [asker, path](engine::Texture2D* frame) {
        // A damaged GIF keeps its icon and writes nothing, so the next listing tries again.
        if (!frame) return;
        // The new texture is either passed to the row or destroyed below, so it does not leak when
        // the row has moved on.
        engine::Ref<engine::Texture2D> small = GifThumbnailFile::Write(path, frame);
        if (!small) return;
        // The row may have been refilled with another file while the frame was decoded.
        if (asker && asker->_sPath == path) asker->ShowGeneratedPicture(small);
        else engine::Object::Destroy(small.Get());
    });
}

void FileBrowser_Thumbnails::_SimpleGenerateThumbnail(const std::string& imagePath, FileBrowser_Button* row) {
    if (row) row->_SimpleGenerateThumbnail(imagePath, row->_tSubImage.Get());
}

// Can be called repeatedly, since the worker and textures are cleared after release.
void FileBrowser_Thumbnails::CancelGeneration() {
    if (_tThread) {
        _tThread->Abort();
        _tThread.reset();
    }
    if (_tTextureHigh) engine::Object::Destroy(_tTextureHigh.Get());
    if (_tTextureLow) engine::Object::Destroy(_tTextureLow.Get());
    _tTextureHigh = nullptr;
    _tTextureLow = nullptr;
    StopAllRoutines();
}
