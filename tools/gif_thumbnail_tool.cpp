// Makes the in-app gallery's thumbnail of one GIF (its first frame, 180 pixels on the longer side,
// as PNG beside the GIF in "GifThumbnails") as one whole process, so that it can be timed the way
// other tools are:
//   lumora-gif-thumbnail <in.gif>
// Prints the thumbnail's path.
#include <cstdio>
#include <memory>
#include <vector>

#include "engine/Debug.h"
#include "engine/codec/FileBytes.h"
#include "engine/graphics/Texture2D.h"
#include "gif/LoopkitDecoder.h"
#include "media/gallery/GifThumbnailFile.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: lumora-gif-thumbnail <in.gif>\n");
        return 2;
    }
    engine::Debug::EchoLevel(engine::LogType::Error);
    auto read = engine::FileBytes::Read(argv[1]);
    if (!read) return 1;
    auto bytes = std::make_shared<const std::vector<std::uint8_t>>(std::move(*read));
    LoopkitDecoder::FrameList frames;
    int width = 0, height = 0;
    LoopkitDecoder decoder(
        bytes,
        [&](const LoopkitDecoder::FrameList& decoded, int, int w, int h) {
            frames = decoded;
            width = w;
            height = h;
        },
        engine::FilterMode::Bilinear, engine::TextureWrapMode::Clamp, false, {}, {});
    // The gallery decodes the first frame only.
    decoder.SetAdvancedDecodeSettings(1, LoopkitDecodeSettings::FramePickingMethod::ContinuousFromBeginning);
    decoder.StartDecode(0, {});
    if (frames.empty() || !frames.front()) {
        std::fprintf(stderr, "lumora-gif-thumbnail: %s gave no frame\n", argv[1]);
        return 1;
    }
    engine::Ref<engine::Texture2D> frame = frames.front()->GetTexture2D();
    engine::Ref<engine::Texture2D> written = frame ? GifThumbnailFile::Write(argv[1], frame.Get()) : nullptr;
    if (!written) return 1;
    std::printf("%s\n", GifThumbnailFile::PathFor(argv[1]).c_str());
    return 0;
}
