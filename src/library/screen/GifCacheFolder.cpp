/*
 * Looks up, trims and fills a folder of downloaded GIFs. A caller first checks the id with
 * IsCacheableId, then lets Prepare return the target path with its hit and rewrite flags, and
 * passes that path to Write when bytes have to be stored. File system errors count as a miss or a
 * failed write.
 */
#include "library/screen/GifCacheFolder.h"

#include <algorithm>
#include <fstream>
#include <vector>

#include "engine/Debug.h"
#include "gif/Lkp.h"

namespace fs = std::filesystem;

bool GifCacheFolder::IsCacheableId(const std::string& id) {
    if (id.empty() || id.size() > 64) return false;
    // Explicit ASCII ranges keep the result independent of the locale; dots and slashes fail the
    // test.
    return std::all_of(id.begin(), id.end(), [](unsigned char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

GifCacheFolder::Entry GifCacheFolder::Prepare(const std::string& id) const {
    Entry entry;
    entry.file = m_Folder / (id + ".gif");
    std::error_code error;
    fs::create_directories(m_Folder, error);

    struct Listed {
        fs::path path;
        fs::file_time_type written;
    };
    std::vector<Listed> files;
    // If the folder cannot be opened, the iterator starts at its end, the list stays empty and the
    // id is a plain miss. Each regular file counts towards the cap, whatever its extension.
    for (const fs::directory_entry& item : fs::directory_iterator(m_Folder, error)) {
        std::error_code itemError;
        if (!item.is_regular_file(itemError)) continue;
        files.push_back({item.path(), item.last_write_time(itemError)});
    }
    if (files.empty()) return entry;

    if (std::any_of(files.begin(), files.end(), [&](const Listed& file) { return file.path.stem() == id; })) {
        if (Lkp::GetGifInfo(entry.file.string())) {
            entry.hit = true;
        } else {
            engine::Debug::LogWarning("[GifLibrary] dropping a cached GIF that does not decode: " + entry.file.string());
            fs::remove(entry.file, error);
            // Taken off the list as well, so the deleted file does not use up a place under the
            // cap.
            files.erase(std::remove_if(files.begin(), files.end(), [&](const Listed& file) { return file.path == entry.file; }),
                        files.end());
        }
    }
    std::sort(files.begin(), files.end(), [](const Listed& a, const Listed& b) { return a.written > b.written; });
    // Newest come first, so with a cap of 3 and five files, indexes 3 and 4 are dropped. If index
    // 4 is the wanted file, it stays and is marked for rewriting. A file written after this call
    // is counted at the next Prepare.
    for (std::size_t i = m_Cap; i < files.size(); ++i) {
        if (files[i].path == entry.file) {
            entry.rewrite = true;
            continue;
        }
        fs::remove(files[i].path, error);
    }
    return entry;
}

bool GifCacheFolder::Write(const fs::path& file, std::span<const std::uint8_t> bytes) {
    const fs::path temporary = fs::path(file).concat(".part");
    {
        // The inner scope closes the stream before the rename below.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            std::error_code ignored;
            fs::remove(temporary, ignored);
            return false;
        }
    }
    std::error_code error;
    fs::rename(temporary, file, error);
    if (!error) return true;
    std::error_code ignored;
    fs::remove(temporary, ignored);
    return false;
}
