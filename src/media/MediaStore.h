#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "engine/graphics/Texture2D.h"

// The older gallery bridge, kept for the code written against it: it writes a file under the data
// folder and hands it to the device side, which copies it into the album (and the gallery lists
// it). Nothing in Lumora calls it; Medialoom is the bridge in use. Like Medialoom it saves only with
// the gallery permission granted. Main thread only.
class MediaStore {
public:
    MediaStore() = delete;

    enum class ImageFormat { JPG = 0, PNG = 1 };
    enum class FileType { Image = 0, Video = 1, Audio_Android = 2 };

    using PathCallback = std::function<void(const std::string& path)>;
    using TextureCallback = std::function<void(engine::Texture2D* texture)>;

    static int AndroidVerion() { return -1; }

    // The written file's path, or empty when it could not go into the album.
    static std::string SaveImage(engine::Texture2D* texture, const std::string& albumName,
                                 ImageFormat imageFormat = ImageFormat::JPG, int jpgQuality = 90);
    static std::string SaveBytes(std::span<const std::uint8_t> bytes, const std::string& fileExtension,
                                 const std::string& albumName, FileType fileType);
    static bool CopyMedia(const std::string& path, const std::string& albumName, FileType fileType);

    // The picked file's path, or "Cancelled"; the texture form gets nothing on cancel.
    static void PickImage(PathCallback onPicked);
    static void PickImage(TextureCallback onPicked);
    static void PickVideo(PathCallback onPicked);
    static void PickAudio(PathCallback onPicked);

    static engine::Ref<engine::Texture2D> _LoadImage(const std::string& answer);

private:
    static std::string _Save(std::span<const std::uint8_t> bytes, const std::string& fileName,
                             const std::string& albumName, FileType fileType);
    static bool _Copy(const std::string& path, const std::string& albumName, FileType fileType);
    static void Pick(int mediaKind, const char* mimeType, PathCallback onPicked);
};
