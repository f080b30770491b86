#pragma once

#include <atomic>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/camera/CameraFrameSource.h"

namespace platform {

// Streams one V4L2 node. A capture thread dequeues the driver's buffers, converts each frame to RGBA
// into the back buffer and swaps it with the front one; the main thread takes the front buffer.
class V4l2FrameSource : public CameraFrameSource {
public:
    V4l2FrameSource(std::filesystem::path node, std::uint32_t pixelFormat, std::vector<Resolution> resolutions);
    ~V4l2FrameSource() override;

    std::vector<Resolution> Resolutions() const override { return m_Resolutions; }
    bool Open(Resolution size, int frameRate, double now) override;
    void Close() override;
    bool ReadFrame(double now, PixelBuffer& frame) override;

private:
    struct Mapped {
        void* start = nullptr;
        std::size_t length = 0;
    };
    bool StartStreaming(Resolution size, int frameRate);
    void CaptureLoop();
    void ReleaseDevice();

    std::filesystem::path m_Node;
    std::uint32_t m_PixelFormat;
    std::vector<Resolution> m_Resolutions;

    int m_Fd = -1;
    int m_Width = 0, m_Height = 0;
    std::uint32_t m_Format = 0;
    std::vector<Mapped> m_Buffers;
    std::thread m_Thread;
    std::atomic<bool> m_Stop{false};

    std::mutex m_Mutex;  // guards m_Front and m_Fresh
    PixelBuffer m_Front;
    PixelBuffer m_Back;  // the capture thread's own
    bool m_Fresh = false;
};

}  // namespace platform
