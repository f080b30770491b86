#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

// One disk cache of the GIF library: a folder of "<id>.gif" files holding the GIFs' bytes exactly
// as they were downloaded, kept to a number of files by dropping the oldest. Only ids of letters,
// digits, "_" and "-" (1 to 64 of them) name a file, so no id can reach outside the folder.
class GifCacheFolder {
public:
    struct Entry {
        std::filesystem::path file;  // where the GIF's bytes go
        bool hit = false;            // the file exists and decodes: play it instead of the address
        bool rewrite = false;        // the file outlived the cap: write it again so it becomes the newest
    };

    GifCacheFolder(std::filesystem::path folder, std::size_t cap) : m_Folder(std::move(folder)), m_Cap(cap) {}

    static bool IsCacheableId(const std::string& id);

    // Creates the folder when missing, looks the id up and drops the oldest files beyond the cap
    // (never the id's own file, which is marked to be written again). A cached file that does not
    // decode is deleted and is no hit.
    Entry Prepare(const std::string& id) const;

    // Writes to a temporary name beside the file and renames it, so a reader never sees half a GIF.
    static bool Write(const std::filesystem::path& file, std::span<const std::uint8_t> bytes);

    const std::filesystem::path& folder() const { return m_Folder; }

private:
    std::filesystem::path m_Folder;
    std::size_t m_Cap;
};
