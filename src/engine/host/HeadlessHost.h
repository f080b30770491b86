#pragma once

#include <string>

#include "engine/core/Clock.h"
#include "engine/host/FramePacer.h"
#include "engine/host/HostInput.h"

namespace engine {

// The app without a window. With a fixed delta, frames run back to back on a manual clock (the
// same run every time); without one, on the system clock at the target frame rate.
// One host at a time; destroying it shuts the engine down.
class HeadlessHost {
public:
    explicit HeadlessHost(float fixedDelta = 0);
    ~HeadlessHost();
    HeadlessHost(const HeadlessHost&) = delete;
    HeadlessHost& operator=(const HeadlessHost&) = delete;

    // Runs until the app quits or maxFrames frames have run (0: no limit); returns the frames run.
    int Run(int maxFrames = 0);
    // Saves the composed screen as a PNG file; false (logged) when nothing composed it yet.
    bool Screenshot(const std::string& path);

private:
    void RunOneFrame();

    float m_FixedDelta;
    SystemClock m_SystemClock;
    ManualClock m_ManualClock;
    FramePacer m_Pacer;
    HostInput m_Input;
};

}  // namespace engine
