#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "engine/Application.h"
#include "engine/host/TestHost.h"

namespace networktest {

// A private data folder of its own for each test, removed afterwards.
class TemporaryDataFolder {
public:
    TemporaryDataFolder() {
        static int counter = 0;
        m_Path = std::filesystem::temp_directory_path() /
                 ("lumora-net-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(m_Path);
        engine::Application::OverridePersistentDataPath(m_Path);
    }
    ~TemporaryDataFolder() {
        engine::Application::OverridePersistentDataPath({});
        std::error_code ignored;
        std::filesystem::remove_all(m_Path, ignored);
    }
    const std::filesystem::path& Path() const { return m_Path; }

private:
    std::filesystem::path m_Path;
};

// Runs frames of the test host until the condition holds, giving the network thread 10 ms of real
// time per frame (so a 5 s time-out of frame time is 3 s of real time, plenty for a loopback answer
// on a loaded machine). False when it still does not hold after `maxFrames`.
inline bool RunUntil(engine::TestHost& host, const std::function<bool()>& condition, int maxFrames = 3000) {
    for (int frame = 0; frame < maxFrames; ++frame) {
        if (condition()) return true;
        host.RunFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return condition();
}

}  // namespace networktest
