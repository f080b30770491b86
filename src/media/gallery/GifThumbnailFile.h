#pragma once

#include <string>

#include "engine/graphics/Texture2D.h"

// A GIF's cached thumbnail: a PNG whose longer side is 180 pixels, named like the GIF, in the
// folder "GifThumbnails" beside it. The file takes its GIF's last-write time, so writing it never
// makes it the newest picture of the folder.
namespace GifThumbnailFile {

constexpr int kSize = 180;

// <gif folder>/GifThumbnails/<gif name with ".png" for ".gif">.
std::string PathFor(const std::string& gifPath);
// Resizes the frame, writes it and dates it; the texture written (owned by the caller), or null
// when nothing could be written. Touches no scene object, so any thread may call it.
engine::Ref<engine::Texture2D> Write(const std::string& gifPath, engine::Texture2D* frame);

}  // namespace GifThumbnailFile
