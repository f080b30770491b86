#pragma once

#include <filesystem>
#include <string>

// Checks on names the user types into the gallery (create, rename, save, paste targets) and on
// where a folder may go.
namespace GalleryNames {

// One name inside a folder: not empty, not "." or "..", no '/', '\' or NUL.
bool IsSingleName(const std::string& name);
// Whether path is folder itself or lies below it (by the lexically normal forms of both).
bool IsSameOrBelow(const std::filesystem::path& path, const std::filesystem::path& folder);
// folder / name when that is free, else folder / (name + " (n)") with the first free n from 0;
// the number goes after the whole name, extension included ("a.gif (0)").
std::filesystem::path FreeName(const std::filesystem::path& folder, const std::string& name);

}  // namespace GalleryNames
