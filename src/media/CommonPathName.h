#pragma once

#include <string>

#include "foundation/Common.h"

// Where Lumora keeps its media: one object for the process, made on the first Instance() and never
// replaced. The screens write the album names and the GIF folder when they come up; every saver and
// lister reads them here. Nothing of it is stored. Main thread only.
class Common::CommonPathName {
public:
    static CommonPathName& Instance();

    std::string ColorSampleFolderName = "ColorSamples";
    std::string _GalleryPath;
    std::string GifGalleryDirectory;
    std::string GalleryFolderName = "PHOTO";
    std::string GifFolderName = "GIF Gallery";
    std::string NativeGifFolderName = "My GIF";
    std::string NativePhotoFolderName = "My PHOTO";

    std::string ColorSamplePath() const;
    std::string LastSavedPhotoThumbnailPath() const;
    std::string LastSavedPhotoThumbnailFullFilePath() const;
    // The stored gallery path, else the user's pictures folder.
    std::string GalleryPath() const;
    void GalleryPath(const std::string& value) { _GalleryPath = value; }

private:
    CommonPathName();
};
