#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <vector>

#include "platform/camera/CameraFrameSource.h"

namespace platform {

// A picture of a replay and how long it shows; 0 seconds is one camera frame.
struct ReplayPicture {
    PixelBuffer picture;
    double seconds = 0;
};

// Plays pictures as a camera feed, looping, each scaled to the size of the first: a still picture
// for one frame at the frame rate, an animation's frames for their own times (rounded to whole
// camera frames). The pictures are decoded once, up to a memory bound.
class ReplayFrameSource : public CameraFrameSource {
public:
    static constexpr std::size_t kMaxPictures = 1000;
    static constexpr long long kMaxTotalPixels = 64LL * 1024 * 1024;

    // Decodes an animated file (a GIF) into its composed frames; empty when it does not decode.
    // The GIF engine sits above the platform and installs it at start-up; without it GIF files are
    // not replayed.
    using AnimationDecoder = std::function<std::vector<ReplayPicture>(std::span<const std::uint8_t> bytes)>;
    static inline AnimationDecoder gifDecoder;

    explicit ReplayFrameSource(std::vector<ReplayPicture> pictures);

    // PNG, JPEG and (with a decoder) GIF files of the folder in name order, or the one file named;
    // nothing decodable gives an empty list.
    static std::vector<ReplayPicture> LoadPictures(const std::filesystem::path& path);

    std::vector<Resolution> Resolutions() const override;
    bool Open(Resolution size, int frameRate, double now) override;
    void Close() override { m_Open = false; }
    bool ReadFrame(double now, PixelBuffer& frame) override;

private:
    std::vector<ReplayPicture> m_Pictures;
    // Camera frames each picture lasts, and their running sums, at the frame rate opened with.
    std::vector<long long> m_EndFrame;
    bool m_Open = false;
    double m_StartedAt = 0;
    int m_FrameRate = 30;
    long long m_Shown = -1;
};

}  // namespace platform
