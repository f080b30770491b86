/*
 * Starts the real opener against a fake xdg-open, a small script that writes down what it was
 * given. The fixture points PATH at a private folder; one test puts the script there and compares
 * the recorded argument with the address, the other leaves the folder empty so that the start
 * fails.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/Debug.h"
#include "platform/DesktopUrlOpener.h"

namespace {

namespace fs = std::filesystem;

// Puts a folder first on PATH for the test, so that "xdg-open" is whatever the test put there.
class DesktopUrlOpenerTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_Folder = fs::temp_directory_path() / ("lumora-opener-" + std::to_string(::getpid()));
        fs::remove_all(m_Folder);
        fs::create_directories(m_Folder / "bin");
        const char* path = std::getenv("PATH");
        // Kept so that TearDown can put it back; the environment belongs to the whole process.
        m_Path = path ? path : "";
        ::setenv("PATH", (m_Folder / "bin").c_str(), 1);
    }
    void TearDown() override {
        ::setenv("PATH", m_Path.c_str(), 1);
        ::unsetenv("LUMORA_OPENER_OUT");
        fs::remove_all(m_Folder);
    }
    fs::path m_Folder;
    std::string m_Path;
};

TEST_F(DesktopUrlOpenerTest, TheAddressReachesXdgOpenAsOneArgumentWithNoShellInBetween) {
    fs::path script = m_Folder / "bin" / "xdg-open";
    {
        // The inner block closes the script before it is run, since Linux refuses to execute a
        // file still open for writing.
        std::ofstream out(script);
        // Writes the argument count and the first argument to a side file, then renames it, so the
        // waiting test never reads half a result. mv needs its full path because PATH holds only
        // the bin folder.
        out << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"$LUMORA_OPENER_OUT.tmp\"\n/bin/mv \"$LUMORA_OPENER_OUT.tmp\" "
               "\"$LUMORA_OPENER_OUT\"\n";
    }
    fs::permissions(script, fs::perms::owner_all);
    fs::path received = m_Folder / "received";
    ::setenv("LUMORA_OPENER_OUT", received.c_str(), 1);

    // A shell would split this at "&" and ";" and run the touch, creating "pwned".
    const std::string url = "https://example.com/?a=1&b=$(touch " + (m_Folder / "pwned").string() + ");c `id` d";
    platform::DesktopUrlOpener opener;
    ASSERT_TRUE(opener.Open(url));
    // The script runs in its own process, so its result is polled for: 500 rounds of 10 ms, about
    // five seconds at most.
    for (int i = 0; i < 500 && !fs::exists(received); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(received);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "1\n" + url + "\n");
    EXPECT_FALSE(fs::exists(m_Folder / "pwned"));
}

TEST_F(DesktopUrlOpenerTest, AMissingXdgOpenIsReportedNotHidden) {
    engine::LogCapture log;
    platform::DesktopUrlOpener opener;
    EXPECT_FALSE(opener.Open("https://example.com"));
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "[UrlOpener] cannot start xdg-open"));
}

}  // namespace
