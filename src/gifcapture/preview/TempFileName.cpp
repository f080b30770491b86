/*
 * Strips the temporary suffix from the end of a file's stem, keeping folder and extension: with
 * suffix "_t", "a/b_t.gif" becomes "a/b.gif", while other paths come back unchanged.
 */
#include "gifcapture/preview/TempFileName.h"

#include <filesystem>

#include "foundation/Config.h"

namespace TempFileName {

std::string WithoutTempSuffix(const std::string& path) {
    const std::filesystem::path file(path);
    std::string stem = file.stem().string();
    const std::string suffix = Config::Core::TempFileNameSuffix;
    if (stem.size() < suffix.size() || stem.compare(stem.size() - suffix.size(), suffix.size(), suffix) != 0) return path;
    stem.erase(stem.size() - suffix.size());
    return (file.parent_path() / (stem + file.extension().string())).string();
}

}  // namespace TempFileName
