#pragma once

#include <memory>
#include <vector>

#include "platform/camera/CameraFrameSource.h"
#include "platform/camera/SyntheticDrawThread.h"

namespace platform {

// Films the synthetic scene. The first frame comes `latency` seconds after the start, later ones
// at the frame rate, each showing the scene at the time it was due. Frames are drawn ahead on a
// thread of the source's own; stills are drawn afresh at the photo size.
class SyntheticFrameSource : public CameraFrameSource {
public:
    SyntheticFrameSource(std::vector<Resolution> resolutions, bool frontFacing, double latency);

    std::vector<Resolution> Resolutions() const override { return m_Resolutions; }
    bool Open(Resolution size, int frameRate, double now) override;
    void Close() override { m_Open = false; }
    bool ReadFrame(double now, PixelBuffer& frame) override;
    bool RenderStill(double now, PixelBuffer& still) override;

private:
    std::vector<Resolution> m_Resolutions;
    bool m_FrontFacing;
    double m_Latency;
    bool m_Open = false;
    double m_FirstFrameAt = 0;
    double m_NextFrameAt = 0;
    double m_FrameInterval = 1.0 / 30;
    std::unique_ptr<SyntheticDrawThread> m_Drawer;  // made at the first start
};

}  // namespace platform
