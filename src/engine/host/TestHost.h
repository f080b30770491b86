#pragma once

#include <string>

#include "engine/core/Clock.h"
#include "engine/host/HostInput.h"

namespace engine {

// Runs the engine for tests: a fixed frame delta on a manual clock, so frames never sleep and
// every run is the same. Pointers and keys scripted with InputScript reach the frames' input.
// One host at a time; destroying it shuts the engine down.
class TestHost {
public:
    explicit TestHost(float frameDelta = 1.0f / 60.0f);
    ~TestHost();
    TestHost(const TestHost&) = delete;
    TestHost& operator=(const TestHost&) = delete;

    void RunFrames(int count);
    // Runs whole frames until at least this many seconds of clock time have passed.
    void RunFor(float seconds);
    // Loads a registered scene at once, as at start-up.
    void LoadScene(const std::string& name);

    float frameDelta() const { return m_FrameDelta; }

private:
    ManualClock m_Clock;
    float m_FrameDelta;
    HostInput m_Input;
};

}  // namespace engine
