/*
 * Delivers drawn frames on a schedule while staying one picture ahead. Open asks the drawing
 * thread for the first picture, and each successful ReadFrame takes the finished one and asks for
 * the next.
 */
#include "platform/camera/SyntheticFrameSource.h"

#include <algorithm>

#include "platform/camera/SyntheticScene.h"

namespace platform {

SyntheticFrameSource::SyntheticFrameSource(std::vector<Resolution> resolutions, bool frontFacing, double latency)
    : m_Resolutions(std::move(resolutions)), m_FrontFacing(frontFacing), m_Latency(std::max(0.0, latency)) {
    SortBySize(m_Resolutions);
}

bool SyntheticFrameSource::Open(Resolution size, int frameRate, double now) {
    m_Open = true;
    m_FirstFrameAt = now + m_Latency;
    m_NextFrameAt = m_FirstFrameAt;
    m_FrameInterval = 1.0 / std::max(1, frameRate);
    // Kept across later starts; the Ask below replaces a picture left over from an earlier run.
    if (!m_Drawer) m_Drawer = std::make_unique<SyntheticDrawThread>(m_FrontFacing);
    m_Drawer->Ask(m_NextFrameAt, size.width, size.height);
    return true;
}

bool SyntheticFrameSource::ReadFrame(double now, PixelBuffer& frame) {
    // A little slack so that a fixed-step clock hitting the interval exactly is not a frame late.
    if (!m_Open || now + 1e-6 < m_NextFrameAt) return false;
    // Read before Take swaps the buffers, so the next picture has the size the caller passed in.
    const int width = frame.width, height = frame.height;
    m_Drawer->Take(frame);
    // Late reads do not cause a burst of catching up. With an interval of 0.1 and a frame due at
    // 1.0, reading at 1.02 schedules 1.1, but reading at 1.5 schedules 1.55.
    m_NextFrameAt = std::max(m_NextFrameAt + m_FrameInterval, now + m_FrameInterval * 0.5);
    m_Drawer->Ask(m_NextFrameAt, width, height);
    return true;
}

bool SyntheticFrameSource::RenderStill(double now, PixelBuffer& still) {
    SyntheticScene::Render(now, m_FrontFacing, still);
    return true;
}

}  // namespace platform
