#pragma once

#include <filesystem>
#include <vector>

#include "platform/camera/CameraFrameSource.h"

namespace platform {

// Plays pictures as a camera feed: one picture per frame at the frame rate, looping, each scaled to
// the size of the first. The pictures are decoded once, up to a memory bound.
class ReplayFrameSource : public CameraFrameSource {
public:
    static constexpr std::size_t kMaxPictures = 1000;
    static constexpr long long kMaxTotalPixels = 64LL * 1024 * 1024;

    explicit ReplayFrameSource(std::vector<PixelBuffer> pictures);

    // PNG and JPEG files of the folder in name order (or the one file named); nothing decodable
    // gives an empty list.
    static std::vector<PixelBuffer> LoadPictures(const std::filesystem::path& path);

    std::vector<Resolution> Resolutions() const override;
    bool Open(Resolution size, int frameRate, double now) override;
    void Close() override { m_Open = false; }
    bool ReadFrame(double now, PixelBuffer& frame) override;

private:
    std::vector<PixelBuffer> m_Pictures;
    bool m_Open = false;
    double m_StartedAt = 0;
    int m_FrameRate = 30;
    long long m_Shown = -1;
};

}  // namespace platform
