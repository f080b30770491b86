/*
 * Turns a file name, size and content type into the text, delete tint and picture of a gallery
 * row. Compose starts from the bare file name and the struct's defaults, and each content type
 * overrides just what differs. It reads no file and keeps no state.
 */
#include "media/gallery/GalleryRowLabel.h"

#include <cmath>
#include <vector>

#include "foundation/Common.h"

namespace {

// part must not be empty, or the loop would not end. The search resumes at the cut, so "GIGIF_F_"
// without "GIF_" leaves "GIF_".
std::string RemoveAll(std::string text, const std::string& part) {
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at)) text.erase(at, part.size());
    return text;
}

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string::size_type start = 0;
    for (auto at = text.find(separator); at != std::string::npos; at = text.find(separator, start)) {
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    // The rest is added even when empty, so the result has at least one part.
    parts.push_back(text.substr(start));
    return parts;
}

// Whole numbers with the fraction cut, as the channel read-out shows them.
std::string Whole(float value) { return std::to_string(static_cast<long long>(std::trunc(value))); }

}  // namespace

std::string GalleryRowLabel::SizeLine(float sizeInMB, const std::string& sizeLabel) {
    return "\n" + sizeLabel + " : " + Common::NumToFloatString(sizeInMB, "F2") + "MB";
}

std::string GalleryRowLabel::GifBaseName(const std::string& fileName) {
    return RemoveAll(RemoveAll(fileName, ".gif"), "GIF_");
}

GalleryRowLabel GalleryRowLabel::Compose(FileBrowserTypes::LenscoreContentType contentType, const std::string& fileName,
                                         float sizeInMB, const std::string& sizeLabel, const std::string& timeLabel) {
    using Type = FileBrowserTypes::LenscoreContentType;
    GalleryRowLabel row;
    row.label = fileName;
    switch (contentType) {
    case Type::File: break;
    case Type::Image_WithThumbnail: row.picture = Picture::None; break;
    case Type::Image_NoThumbnail:
        row.label += SizeLine(sizeInMB, sizeLabel);
        row.tintDelete = true;
        break;
    case Type::ColorSample: {
        row.picture = Picture::None;
        row.tintDelete = true;
        // "CS_1030_FF8000.png" splits into three parts: the third becomes "#FF8000" and the second
        // follows the time label. With fewer than three parts the label stays the file name and
        // the tint is black.
        const std::vector<std::string> parts = Split(fileName, '_');
        if (parts.size() <= 2) {
            row.deleteTint = engine::Color(0, 0, 0, 1);
            break;
        }
        const std::string colour = "#" + RemoveAll(RemoveAll(parts[2], ".jpg"), ".png");
        const engine::Vector4 rgba = Common::HexToVector4(colour);
        row.label = colour + "\nR" + Whole(rgba.x) + " G" + Whole(rgba.y) + " B" + Whole(rgba.z) + "\n" + timeLabel +
                    " : " + parts[1];
        // The label shows channels on a 0 to 255 scale, while Color takes 0 to 1.
        row.deleteTint = engine::Color(rgba.x / 255.0f, rgba.y / 255.0f, rgba.z / 255.0f, 1);
        break;
    }
    case Type::Gif:
        // "GIF_12.gif" of 1.5 MB with the size label "Size" gives "12", then "Size : 1.50MB" on
        // the next line.
        row.label = GifBaseName(fileName) + SizeLine(sizeInMB, sizeLabel);
        row.tintDelete = true;
        row.picture = Picture::GifIcon;
        break;
    }
    return row;
}
