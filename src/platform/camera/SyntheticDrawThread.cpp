#include "platform/camera/SyntheticDrawThread.h"

#include <utility>

#include "platform/camera/SyntheticScene.h"

namespace platform {

SyntheticDrawThread::SyntheticDrawThread(bool frontFacing)
    : m_FrontFacing(frontFacing), m_Thread([this] { Run(); }) {}

SyntheticDrawThread::~SyntheticDrawThread() {
    {
        std::lock_guard lock(m_Mutex);
        m_Stop = true;
    }
    m_Changed.notify_all();
    m_Thread.join();
}

void SyntheticDrawThread::Ask(double time, int width, int height) {
    std::unique_lock lock(m_Mutex);
    // A picture being drawn is finished first: the buffer is the thread's until then.
    m_Changed.wait(lock, [this] { return !m_Asked || m_Drawn; });
    if (m_Picture.width != width || m_Picture.height != height) m_Picture = PixelBuffer(width, height);
    m_Time = time;
    m_Asked = true;
    m_Drawn = false;
    lock.unlock();
    m_Changed.notify_all();
}

bool SyntheticDrawThread::Take(PixelBuffer& frame) {
    std::unique_lock lock(m_Mutex);
    if (!m_Asked) return false;
    m_Changed.wait(lock, [this] { return m_Drawn; });
    std::swap(frame, m_Picture);
    m_Asked = false;
    return true;
}

void SyntheticDrawThread::Run() {
    std::unique_lock lock(m_Mutex);
    while (true) {
        m_Changed.wait(lock, [this] { return m_Stop || (m_Asked && !m_Drawn); });
        if (m_Stop) return;
        const double time = m_Time;
        // The buffer is not touched by the other side while asked and not drawn.
        lock.unlock();
        SyntheticScene::Render(time, m_FrontFacing, m_Picture);
        lock.lock();
        m_Drawn = true;
        m_Changed.notify_all();
    }
}

}  // namespace platform
