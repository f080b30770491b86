#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/albums/MediaKind.h"

namespace platform {

// The desktop's device gallery: each album is a folder under the gallery root, and every saved item
// is listed in the root's media index (the gallery's record of what the app added). Album and file
// names are single names: no path separators, not "." or "..". Failures are logged and give nothing.
class DeviceAlbums {
public:
    struct IndexEntry {
        std::string album;
        std::string file;
        MediaKind kind = MediaKind::Image;
    };

    static constexpr const char* kIndexFileName = ".lumora-media-index";

    // $LUMORA_GALLERY_DIR, else the XDG pictures folder (user-dirs.dirs), else ~/Pictures.
    static std::filesystem::path Root();

    // The most bytes one name in a folder may have on the file systems the gallery lives on.
    static constexpr std::size_t kMaxNameBytes = 255;

    // One folder entry's name: not empty, "." or "..", no separator or control character, and
    // short enough for the file system.
    static bool IsValidName(std::string_view name);

    // The album's folder, created when missing.
    static std::optional<std::filesystem::path> AlbumFolder(std::string_view album);

    // Where a new file of that name goes. A name holding "{0}" gets the first number from 1 up that
    // no file of the album has yet; any other name is used as it is (and overwritten when saved).
    static std::optional<std::filesystem::path> SavePath(std::string_view album, std::string_view fileName);

    // Writes the bytes (atomically) and indexes the file; returns its full path.
    static std::optional<std::filesystem::path> SaveBytes(std::string_view album, std::string_view fileName,
                                                          std::span<const std::uint8_t> bytes, MediaKind kind);
    // Copies an existing file into the album and indexes it.
    static std::optional<std::filesystem::path> CopyFile(const std::filesystem::path& source, std::string_view album,
                                                         std::string_view fileName, MediaKind kind);

    static std::vector<IndexEntry> ReadIndex();

private:
    static bool AddToIndex(const std::filesystem::path& saved, MediaKind kind);
};

}  // namespace platform
