#pragma once

#include <string>

#include "engine/graphics/RenderTexture.h"
#include "engine/graphics/Texture2D.h"
#include "imaging/texture/RastelEnum.h"

namespace Rastel {

// Thumbnail files: in subFolderName beside the source image, named after the source without its
// last extension, ".jpg" (quality 90) or ".png". Each returns false, with a logged error, when the
// folder or the file cannot be written; a null texture writes nothing and returns false.
class ImageThumbnail {
public:
    static bool SaveThumbnail_Texture2D(const std::string& originImagePath, const std::string& subFolderName,
                                        engine::Texture2D* originTexture, int size = 128,
                                        Enum::Rotation rotation = Enum::Rotation::None,
                                        Enum::ImageFormat imageFormat = Enum::ImageFormat::PNG);
    static bool SaveThumbnail_RenderTexture(const std::string& originImagePath, const std::string& subFolderName,
                                            engine::RenderTexture* originTexture, int size = 128,
                                            Enum::Rotation rotation = Enum::Rotation::None,
                                            Enum::ImageFormat imageFormat = Enum::ImageFormat::PNG);
    static bool SaveThumbnail(const std::string& originImagePath, const std::string& subFolderName,
                              engine::Texture2D* thumbnailTexture,
                              Enum::ImageFormat imageFormat = Enum::ImageFormat::PNG);

    // Where SaveThumbnail writes for that source path.
    static std::string ThumbnailPath(const std::string& originImagePath, const std::string& subFolderName,
                                     Enum::ImageFormat imageFormat);
};

}  // namespace Rastel
