/*
 * Keeps downloaded files in folders under the app's persistent data path. Callers get a folder
 * from PathOf, read and write whole files in it, and can trim, count or empty it. File system
 * errors are reported through error codes, so a missing folder acts like an empty one when it is
 * listed.
 */
#include "foundation/network/CacheFolder.h"

#include <chrono>
#include <span>
#include <vector>

#include "engine/Application.h"
#include "engine/codec/FileBytes.h"

namespace fs = std::filesystem;

fs::path CacheFolder::PathOf(const std::string& folderName) {
    return engine::Application::PersistentDataPath() / folderName;
}

void CacheFolder::TrimOldest(const fs::path& folder, std::size_t maxFiles) {
    std::error_code error;
    std::size_t count = 0;
    fs::path oldest;
    fs::file_time_type oldestTime;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        if (!entry.is_regular_file(error)) continue;
        ++count;
        fs::file_time_type written = entry.last_write_time(error);
        // A file whose time cannot be read still counts towards the limit but is not a candidate
        // for deletion.
        if (error) continue;
        if (oldest.empty() || written < oldestTime) {
            oldest = entry.path();
            oldestTime = written;
        }
    }
    if (count <= maxFiles || oldest.empty()) return;
    // Being over the limit is not enough: with maxFiles 10 and 11 files, nothing goes while the
    // oldest is 23 hours old.
    if (oldestTime < fs::file_time_type::clock::now() - std::chrono::hours(24)) fs::remove(oldest, error);
}

bool CacheFolder::WriteFile(const fs::path& path, std::string_view bytes) {
    std::error_code error;
    fs::create_directories(path.parent_path(), error);
    return engine::FileBytes::WriteAtomically(
        path, std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

std::optional<std::string> CacheFolder::ReadFile(const fs::path& path, std::size_t maxBytes) {
    std::error_code error;
    // Turns away folders and missing paths before any read is tried.
    if (!fs::is_regular_file(path, error)) return std::nullopt;
    std::optional<std::vector<std::uint8_t>> bytes = engine::FileBytes::Read(path, maxBytes);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

int CacheFolder::CountFiles(const fs::path& folder) {
    std::error_code error;
    int count = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error))
        if (entry.is_regular_file(error)) ++count;
    return count;
}

void CacheFolder::DeleteFiles(const fs::path& folder) {
    std::error_code error;
    // The paths are gathered first because it is unspecified whether a running directory iterator
    // notices files removed meanwhile.
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error))
        if (entry.is_regular_file(error)) files.push_back(entry.path());
    for (const fs::path& file : files) fs::remove(file, error);
}
