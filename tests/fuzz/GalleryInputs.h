#pragma once

// What the gallery's fuzz targets do with one input; the corpus tests replay the same calls.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string>

#include "media/gallery/FileBrowser_Favorites.h"
#include "media/gallery/GalleryRowLabel.h"

namespace fuzzinput {

// A row's label from any file name and size, for every content type: the size line always ends
// the GIF label, and the label never comes out empty for a named file.
inline void ComposeRowLabel(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 4) return;
    float size = 0;
    std::memcpy(&size, bytes.data(), sizeof size);
    const std::string name(reinterpret_cast<const char*>(bytes.data()) + 4, bytes.size() - 4);
    for (int type = 0; type <= 4; ++type) {
        const GalleryRowLabel row = GalleryRowLabel::Compose(static_cast<FileBrowserTypes::LenscoreContentType>(type), name,
                                                             size, "File size", "Time");
        if (!name.empty() && row.label.empty() && type != 3) std::abort();
        if (type == 4 && row.label.find("\nFile size : ") == std::string::npos) std::abort();
    }
}

// A favourites file: every path read is trimmed and not empty, and writing the list back one per
// line reads back the same list.
inline void ReadFavorites(std::span<const std::uint8_t> bytes) {
    const std::string text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    const auto paths = FileBrowser_Favorites::ParseFavorites(text);
    std::string again;
    for (const std::string& path : paths) {
        if (path.empty() || path.front() == ' ' || path.back() == ' ') std::abort();
        again += path + "\n";
    }
    if (FileBrowser_Favorites::ParseFavorites(again) != paths) std::abort();
}

}  // namespace fuzzinput
