#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// The file caches of the downloaders under the private data folder.
class CacheFolder {
public:
    CacheFolder() = delete;

    // The private data folder's subfolder `folderName`.
    static std::filesystem::path PathOf(const std::string& folderName);

    // When the folder holds more than `maxFiles` files, deletes the one written earliest (the first
    // listed on equal times) if it is more than a day old. At most one file goes per call.
    static void TrimOldest(const std::filesystem::path& folder, std::size_t maxFiles);

    // Writes to a temporary name beside `path`, then renames it into place, so a reader never sees
    // half a file and a failed write leaves the old one. Creates the folder when missing.
    static bool WriteFile(const std::filesystem::path& path, std::string_view bytes);

    // The whole file, or nothing when it is missing, unreadable or longer than `maxBytes`.
    static std::optional<std::string> ReadFile(const std::filesystem::path& path, std::size_t maxBytes);

    // Files directly inside the folder (0 when it does not exist); subfolders are not counted.
    static int CountFiles(const std::filesystem::path& folder);
    // Deletes the files directly inside the folder; subfolders stay.
    static void DeleteFiles(const std::filesystem::path& folder);
};
