#include "media/gallery/GifFileLabel.h"

#include "engine/AsciiCase.h"
#include "foundation/Config.h"

namespace GifFileLabel {

std::string Shown(const std::string& path) {
    // Lower-casing ASCII only keeps every byte where it was, so the position holds in the path.
    const std::size_t at = engine::AsciiCase::ToLower(path).find("/gif_");
    return at == std::string::npos ? path : path.substr(at + 1);
}

bool IsUnfinished(const std::string& path) {
    return Shown(path).find(Config::Core::TempFileNameSuffix) != std::string::npos;
}

}  // namespace GifFileLabel
