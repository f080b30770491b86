#include "gif/GifCameraReplay.h"

#include <memory>

#include "gif/LoopkitDecoder.h"

void GifCameraReplay::Install() { platform::ReplayFrameSource::gifDecoder = Decode; }

std::vector<platform::ReplayPicture> GifCameraReplay::Decode(std::span<const std::uint8_t> bytes) {
    std::vector<platform::ReplayPicture> pictures;
    // Each frame's canvas goes once it is copied, so the file is held about once, not twice; the
    // decode has finished, so no later frame is composed from it.
    auto onComplete = [&pictures](const LoopkitDecoder::FrameList& frames, int, int, int) {
        pictures.reserve(frames.size());
        for (const auto& frame : frames) {
            if (!frame) continue;
            {
                const std::shared_ptr<const GifTexture::Colors> colors = frame->GetColors();
                if (!colors) continue;
                platform::PixelBuffer picture;
                picture.width = frame->m_Width;
                picture.height = frame->m_Height;
                picture.pixels = *colors;
                pictures.push_back({std::move(picture), frame->m_delaySec});
            }
            frame->DropColors();
        }
    };
    // Decoded here, on the calling thread; the frames only lend their colours, no texture is made.
    LoopkitDecoder decoder(std::make_shared<const std::vector<std::uint8_t>>(bytes.begin(), bytes.end()), onComplete,
                           engine::FilterMode::Point, engine::TextureWrapMode::Clamp, false, {}, {});
    decoder.StartDecode(0, {});
    return pictures;
}
