#pragma once

#include <filesystem>
#include <string>

namespace Rastel {

// Keeps a picture cache folder small: beyond `keep` files of the extension the oldest go (unless
// younger than minSeconds), and when minSeconds < maxSeconds every file older than maxSeconds goes
// too. Files of other extensions are never counted or touched. keep 0 switches it off.
class CachePruner {
public:
    static void Prune(const std::filesystem::path& folder, const std::string& extension, unsigned keep,
                      unsigned minSeconds, unsigned maxSeconds);
};

}  // namespace Rastel
