/*
 * Scales, encodes and writes small copies of pictures into a folder beside their source. A render
 * texture is first read back to a texture, a texture is scaled and turned, and the outcome reaches
 * SaveThumbnail, which creates the folder, encodes and writes. Each layer releases the
 * intermediate it made whether or not the save worked, and leaves the caller's texture alone.
 */
#include "imaging/texture/ImageThumbnail.h"

#include <filesystem>
#include <system_error>

#include "engine/Debug.h"
#include "engine/codec/FileBytes.h"
#include "imaging/texture/ImageResizeAndRotate.h"
#include "imaging/texture/ImageRotate.h"
#include "imaging/texture/TextureConverter.h"
#include "imaging/texture/TextureKinds.h"

namespace Rastel {

// The extension follows imageFormat and not the source, so cat.jpg and cat.png in one folder map
// to the same thumbnail.
std::string ImageThumbnail::ThumbnailPath(const std::string& originImagePath, const std::string& subFolderName,
                                          Enum::ImageFormat imageFormat) {
    const std::filesystem::path origin(originImagePath);
    const std::filesystem::path folder = origin.parent_path() / subFolderName;
    const char* extension = imageFormat == Enum::ImageFormat::PNG ? ".png" : ".jpg";
    // The extension is appended as text because a stem may contain dots: cat.tour.png gives the
    // stem cat.tour, and replacing its extension would drop ".tour".
    return (folder / origin.stem()).string() + extension;
}

bool ImageThumbnail::SaveThumbnail(const std::string& originImagePath, const std::string& subFolderName,
                                   engine::Texture2D* thumbnailTexture, Enum::ImageFormat imageFormat) {
    if (!thumbnailTexture) return false;
    const std::filesystem::path file = ThumbnailPath(originImagePath, subFolderName, imageFormat);
    std::error_code error;
    // The error_code form reports failure without throwing, and a folder that already exists is no
    // error. A bare file name with an empty subFolderName has no parent, so nothing is created.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
    if (error) {
        engine::Debug::LogError("[ImageThumbnail] cannot create " + file.parent_path().string() + ": " +
                                error.message());
        return false;
    }
    // This test must match the one in ThumbnailPath, or the extension would disagree with the
    // encoded data.
    const std::vector<std::uint8_t> bytes = imageFormat == Enum::ImageFormat::PNG
                                                ? thumbnailTexture->EncodeToPNG()
                                                : thumbnailTexture->EncodeToJPG(90);
    // Empty bytes count as a failed encoding, so no empty file is written.
    if (bytes.empty() || !engine::FileBytes::WriteAtomically(file, bytes)) {
        engine::Debug::LogError("[ImageThumbnail] cannot write " + file.string());
        return false;
    }
    return true;
}

bool ImageThumbnail::SaveThumbnail_Texture2D(const std::string& originImagePath, const std::string& subFolderName,
                                             engine::Texture2D* originTexture, int size, Enum::Rotation rotation,
                                             Enum::ImageFormat imageFormat) {
    if (!originTexture) return false;
    engine::Ref<engine::Texture2D> thumbnail =
        ImageResizeAndRotate::ResizeAndRotate_GraphicsBlit(originTexture, size, rotation);
    const bool saved = SaveThumbnail(originImagePath, subFolderName, thumbnail.Get(), imageFormat);
    TextureKinds::Release(thumbnail.Get());
    return saved;
}

bool ImageThumbnail::SaveThumbnail_RenderTexture(const std::string& originImagePath,
                                                 const std::string& subFolderName,
                                                 engine::RenderTexture* originTexture, int size,
                                                 Enum::Rotation rotation, Enum::ImageFormat imageFormat) {
    if (!originTexture) return false;
    // Read back at full size; the scaling happens in the call below.
    engine::Ref<engine::Texture2D> copy = TextureConverter::RenderTextureToTexture2D(originTexture);
    const bool saved =
        SaveThumbnail_Texture2D(originImagePath, subFolderName, copy.Get(), size, rotation, imageFormat);
    TextureKinds::Release(copy.Get());
    return saved;
}

}  // namespace Rastel
