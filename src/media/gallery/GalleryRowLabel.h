#pragma once

#include <string>

#include "engine/Color.h"
#include "media/gallery/FileBrowserTypes.h"

// What a gallery row shows for a file by the window's content type: its label, the delete
// button's tint and the picture it has until a thumbnail arrives. Pure, so any name is safe.
struct GalleryRowLabel {
    enum class Picture { None, TypeIcon, GifIcon };

    std::string label;
    bool tintDelete = false;  // false: the delete button keeps its tint
    engine::Color deleteTint = engine::Color::white();
    Picture picture = Picture::TypeIcon;

    // fileName with extension; sizeInMB of the file; sizeLabel and timeLabel the looked-up texts.
    static GalleryRowLabel Compose(FileBrowserTypes::LenscoreContentType contentType, const std::string& fileName,
                                   float sizeInMB, const std::string& sizeLabel, const std::string& timeLabel);
    // A line break, the size label, " : ", the size with two decimals and "MB".
    static std::string SizeLine(float sizeInMB, const std::string& sizeLabel);
    // The file name with every ".gif" and then every "GIF_" taken out.
    static std::string GifBaseName(const std::string& fileName);
};
