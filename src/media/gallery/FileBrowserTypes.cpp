/*
 * Matches a path against a filter with both extensions lower-cased, so "Cat.GIF" yields ".gif" and
 * passes a list holding ".Gif".
 */
#include "media/gallery/FileBrowserTypes.h"

#include <filesystem>

#include "engine/AsciiCase.h"

bool FileBrowserTypes::Filter::Admits(const std::string& path) const {
    if (_sExtensions.empty()) return true;
    const std::string extension = engine::AsciiCase::ToLower(std::filesystem::path(path).extension().string());
    for (const std::string& admitted : _sExtensions)
        if (extension == engine::AsciiCase::ToLower(admitted)) return true;
    return false;
}
