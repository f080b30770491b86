#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/camera/PixelBuffer.h"

namespace platform {

// Draws the synthetic scene's next picture on a thread of its own, as a real camera exposes and
// converts its frames away from the app's main thread. One picture is asked for at a time; taking
// it waits only if the thread has not finished it yet.
class SyntheticDrawThread {
public:
    explicit SyntheticDrawThread(bool frontFacing);
    ~SyntheticDrawThread();
    SyntheticDrawThread(const SyntheticDrawThread&) = delete;
    SyntheticDrawThread& operator=(const SyntheticDrawThread&) = delete;

    // Starts drawing the scene at `time` at this size; replaces a picture asked for before.
    void Ask(double time, int width, int height);
    // Waits for the asked picture and swaps it into `frame`, whose old pixels the thread reuses;
    // false when none was asked.
    bool Take(PixelBuffer& frame);

private:
    void Run();

    const bool m_FrontFacing;
    std::mutex m_Mutex;
    std::condition_variable m_Changed;
    PixelBuffer m_Picture;  // the thread's while a picture is asked and not yet drawn
    double m_Time = 0;
    bool m_Asked = false;
    bool m_Drawn = false;
    bool m_Stop = false;
    std::thread m_Thread;
};

}  // namespace platform
