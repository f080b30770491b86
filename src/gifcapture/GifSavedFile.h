#pragma once

#include <string>

#include "engine/graphics/Texture2D.h"

// The file steps after a capture panel's GIF is encoded: the unfinished "_Temp" file gets its final
// name and its thumbnail. A thumbnail is written under a temporary name and renamed, so that no
// half-written file ever carries a final name.
namespace GifSavedFile {

// The path with "_Temp" taken off the end of the file's base name; folders keep theirs. A path
// whose base name does not end in "_Temp" is returned as it is.
std::string FinalPath(const std::string& tempPath);
// "GifThumbnails/<base name>.png" beside the GIF.
std::string ThumbnailPath(const std::string& gifPath);
// Moves the finished file to its final name; false (logged) when the disk refused.
bool MoveToFinalName(const std::string& tempPath, const std::string& finalPath);
// Writes the texture as the GIF's PNG thumbnail, creating the folder; false when nothing was written.
bool WriteThumbnail(const std::string& gifPath, const engine::Texture2D& thumbnail);

}  // namespace GifSavedFile
