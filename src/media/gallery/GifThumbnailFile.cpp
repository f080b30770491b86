/*
 * Makes a GIF's thumbnail and stores it as a PNG beside the GIF. Write shrinks the frame, encodes
 * it, writes the bytes under a temporary name at the path PathFor gives, then renames and dates
 * the file.
 */
#include "media/gallery/GifThumbnailFile.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/Debug.h"
#include "imaging/texture/ImageResizeAndRotate.h"

namespace fs = std::filesystem;

namespace GifThumbnailFile {

std::string PathFor(const std::string& gifPath) {
    const fs::path gif(gifPath);
    std::string name = gif.filename().string();
    // The match is case-sensitive and takes the last hit: "cat.gif" gives "cat.png", "cat.GIF"
    // gives "cat.GIF.png".
    if (const auto at = name.rfind(".gif"); at != std::string::npos) name.replace(at, 4, ".png");
    else name += ".png";
    return (gif.parent_path() / "GifThumbnails" / name).string();
}

engine::Ref<engine::Texture2D> Write(const std::string& gifPath, engine::Texture2D* frame) {
    if (!frame) return nullptr;
    engine::Ref<engine::Texture2D> small = Rastel::ImageResizeAndRotate::ResizeAndRotate(frame, kSize);
    if (!small) return nullptr;
    const std::vector<std::uint8_t> png = small->EncodeToPNG();
    const fs::path target = PathFor(gifPath);
    std::error_code error;
    fs::create_directories(target.parent_path(), error);
    // The ".part" name keeps a half-written PNG from being seen under the final name.
    const fs::path temporary = target.string() + ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        if (!out) {
            engine::Debug::LogError("[FileBrowser] Could not write the thumbnail " + target.string());
            fs::remove(temporary, error);
            engine::Object::Destroy(small.Get());
            return nullptr;
        }
    }
    fs::rename(temporary, target, error);
    const auto gifTime = fs::last_write_time(gifPath, error);
    // Without a readable time for the GIF the thumbnail keeps its own.
    if (!error) fs::last_write_time(target, gifTime, error);
    return small;
}

}  // namespace GifThumbnailFile
