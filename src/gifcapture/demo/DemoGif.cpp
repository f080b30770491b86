/*
 * Draws each frame in memory, passes it to a LoopkitEncoder and saves the finished bytes to disk.
 * The encoder is configured, started, fed and finished in that order, and its stream is read only
 * after Finish. The bytes go to a neighbouring part file first, so a failed write does not leave
 * half a GIF under the final name.
 */
#include "gifcapture/demo/DemoGif.h"

#include <cstdint>
#include <filesystem>
#include <fstream>

#include "gif/Frame.h"
#include "gif/LoopkitEncoder.h"

namespace DemoGif {
namespace {

constexpr int kDelayMs = 80;
constexpr int kQuality = 10;

Frame Picture(int width, int height, int index, int frameCount) {
    Frame frame;
    frame.Width = width;
    frame.Height = height;
    frame.Data.resize(static_cast<std::size_t>(width) * height);
    // The added 1 keeps the band visible in pictures narrower than 8 pixels.
    const int band = width / 8 + 1;
    // At width 400 with 24 frames, the 51-pixel band starts at 200 in frame 12 and at 383 in frame
    // 23, where the right edge cuts it.
    const int bandX = (index * width) / frameCount;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const bool inBand = x >= bandX && x < bandX + band;
            // Rows run bottom first; the top quarter is marked so an upside-down picture shows.
            const bool top = y >= height * 3 / 4;
            frame.Data[static_cast<std::size_t>(y) * width + x] =
                inBand ? engine::Color32{250, 220, 40, 255}
                       : engine::Color32{static_cast<std::uint8_t>(255 * x / width), static_cast<std::uint8_t>(top ? 40 : 120),
                                         static_cast<std::uint8_t>(255 * y / height), 255};
        }
    return frame;
}

}  // namespace

bool Write(const std::string& path, int width, int height, int frameCount) {
    LoopkitEncoder encoder(0, kQuality, 0, nullptr);
    encoder.m_IsLastEncoder = true;
    encoder.SetDelay(kDelayMs);
    encoder.Start();
    for (int i = 0; i < frameCount; ++i) {
        const Frame frame = Picture(width, height, i, frameCount);
        encoder.AddFrame(&frame);
    }
    encoder.Finish();
    const auto& bytes = *encoder.GetMemoryStream();
    std::error_code error;
    // A failure here is not tested, because the stream below then cannot open and Write returns
    // false.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
    const std::string part = path + ".part";
    {
        std::ofstream out(part, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) return false;
    }
    std::filesystem::rename(part, path, error);
    return !error;
}

}  // namespace DemoGif
