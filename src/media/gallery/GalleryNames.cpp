/*
 * Checks typed names and folder nesting on the text alone, and finds unused names by asking the
 * disk.
 */
#include "media/gallery/GalleryNames.h"

#include <system_error>

namespace GalleryNames {

namespace fs = std::filesystem;

bool IsSingleName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    // The length 3 keeps the NUL in the set; a plain literal would end before it.
    return name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

bool IsSameOrBelow(const fs::path& path, const fs::path& folder) {
    const fs::path p = path.lexically_normal();
    const fs::path f = folder.lexically_normal();
    auto pi = p.begin();
    for (auto fi = f.begin(); fi != f.end(); ++fi, ++pi) {
        if (fi->empty()) continue;  // a trailing separator
        // Whole elements are compared, so "/a/bc" is not below "/a/b".
        if (pi == p.end() || *pi != *fi) return false;
    }
    return true;
}

fs::path FreeName(const fs::path& folder, const std::string& name) {
    std::error_code error;
    fs::path target = folder / name;
    // symlink_status does not follow links, so a dangling link counts as taken.
    for (int n = 0; fs::exists(fs::symlink_status(target, error)); ++n)
        target = folder / (name + " (" + std::to_string(n) + ")");
    return target;
}

}  // namespace GalleryNames
