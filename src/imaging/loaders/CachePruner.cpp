/*
 * Lists the matching files of one folder, sorts them oldest first and removes them in two passes,
 * first the surplus by count and then by age, with a deleted flag carrying the outcome of the
 * first pass into the second.
 */
#include "imaging/loaders/CachePruner.h"
#include "engine/AsciiCase.h"

#include <algorithm>
#include <chrono>
#include <system_error>
#include <vector>

namespace Rastel {
namespace {

namespace fs = std::filesystem;

struct CachedFile {
    fs::path path;
    fs::file_time_type written;
    bool deleted = false;
};

}  // namespace

void CachePruner::Prune(const fs::path& folder, const std::string& extension, unsigned keep, unsigned minSeconds,
                        unsigned maxSeconds) {
    std::error_code error;
    if (keep == 0 || !fs::is_directory(folder, error)) return;
    // path::extension() keeps the dot, so extension has to be given as ".jpg"; case is ignored on
    // both sides.
    const std::string wanted = engine::AsciiCase::ToLower(extension);
    std::vector<CachedFile> files;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (!it->is_regular_file(error) || engine::AsciiCase::ToLower(it->path().extension().string()) != wanted) continue;
        files.push_back({it->path(), it->last_write_time(error)});
    }
    if (files.size() < keep) return;
    std::sort(files.begin(), files.end(), [](const CachedFile& a, const CachedFile& b) { return a.written < b.written; });
    const auto now = fs::file_time_type::clock::now();
    const auto youngest = now - std::chrono::seconds(minSeconds);
    // With 5 files and keep 3, only i = 0 and 1 qualify, the two oldest. A file younger than
    // minSeconds stays even when it is surplus.
    for (std::size_t i = 0; i + keep < files.size(); ++i) {
        if (minSeconds > 0 && files[i].written >= youngest) continue;
        files[i].deleted = fs::remove(files[i].path, error);
    }
    if (minSeconds >= maxSeconds) return;
    const auto oldest = now - std::chrono::seconds(maxSeconds);
    for (CachedFile& file : files)
        if (!file.deleted && file.written < oldest) file.deleted = fs::remove(file.path, error);
}

}  // namespace Rastel
