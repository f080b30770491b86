#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include <chrono>
#include <fstream>
#include <iterator>
#include <random>
#include <thread>
#include <vector>

#include "CameraScreenFixture.h"
#include "engine/codec/JpegCodec.h"

namespace {

namespace fs = std::filesystem;
using CameraScreenKilledSaveTest = CameraScreenFixture;

extern "C" char** environ;

// The saving process is this test program run afresh on one test, which saves into the folder this
// variable names; a fork would inherit the locks of threads that earlier tests started.
constexpr const char* kSaverFolder = "LUMORA_KILLED_SAVE_FOLDER";
constexpr const char* kSaverTest = "CameraScreenKilledSaveTest.SavesPhotosUntilKilled";

pid_t StartSaver(const fs::path& folder) {
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    const std::string filter = std::string("--gtest_filter=") + kSaverTest;
    const std::string variable = std::string(kSaverFolder) + "=" + folder.string();
    std::vector<char*> environment;
    for (char** entry = environ; *entry; ++entry) environment.push_back(*entry);
    environment.push_back(const_cast<char*>(variable.c_str()));
    environment.push_back(nullptr);
    char* arguments[] = {const_cast<char*>(self.c_str()), const_cast<char*>(filter.c_str()), nullptr};
    pid_t child = -1;
    return ::posix_spawn(&child, self.c_str(), nullptr, nullptr, arguments, environment.data()) == 0 ? child : -1;
}

std::vector<std::uint8_t> ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A whole JPEG ends in its end marker and decodes to a picture.
bool IsWholeJpeg(const fs::path& path) {
    const std::vector<std::uint8_t> bytes = ReadBytes(path);
    if (bytes.size() < 4 || bytes[bytes.size() - 2] != 0xFF || bytes.back() != 0xD9) return false;
    return engine::JpegCodec::Decode(bytes).width > 0;
}

// A camera screen taking and saving photos through its shutter and save buttons is killed at
// random moments. Every photo in the album and the last-photo thumbnail must then be whole; what a
// kill cuts short may only stay behind under a hidden temporary name.
TEST_F(CameraScreenKilledSaveTest, AProcessKilledMidSaveLeavesWholePhotosAndAWholeThumbnail) {
    std::size_t landed = 0;
    std::mt19937 random(20261227);
    constexpr int kRounds = 3;
    for (int round = 0; round < kRounds; ++round) {
        const pid_t child = StartSaver(m_Folder);
        ASSERT_GT(child, 0);
        // A failed check below must not leave the saver running.
        struct Reaper {
            pid_t pid;
            ~Reaper() {
                if (pid <= 0) return;
                ::kill(pid, SIGKILL);
                ::waitpid(pid, nullptr, 0);
            }
        } reaper{child};
        // One more photo must land first, so every round adds one; the kill then comes at a random
        // moment of the saves that follow.
        const std::size_t before = landed;
        int status = 0;
        while (landed == before) {
            // A saver that ended by itself saves nothing more: the camera screen failed in it.
            if (::waitpid(child, &status, WNOHANG) == child) {
                reaper.pid = 0;
                FAIL() << "the saving process ended with status " << status;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            landed = AlbumPhotos().size();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(std::uniform_int_distribution<int>(0, 400)(random)));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        reaper.pid = 0;
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
        landed = AlbumPhotos().size();
    }

    std::size_t photos = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(m_Albums / "Lumora")) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with(".")) continue;  // a temporary file or the album's own records
        ASSERT_EQ(entry.path().extension(), ".jpg") << "stray file " << name;
        EXPECT_TRUE(IsWholeJpeg(entry.path())) << name << " is not a whole photo";
        ++photos;
    }
    EXPECT_GE(photos, static_cast<std::size_t>(kRounds));
    ASSERT_TRUE(fs::exists(ThumbnailFile()));
    EXPECT_TRUE(IsWholeJpeg(ThumbnailFile())) << "the thumbnail is not whole";
    for (const fs::directory_entry& entry : fs::directory_iterator(ThumbnailFile().parent_path())) {
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(name == ThumbnailFile().filename().string() || name.starts_with(".")) << "stray file " << name;
    }
}

// The saving process of the test above; skipped when run on its own.
TEST_F(CameraScreenKilledSaveTest, SavesPhotosUntilKilled) {
    const char* folder = std::getenv(kSaverFolder);
    if (!folder) GTEST_SKIP() << "run by the killed-save test";
    fs::remove_all(m_Folder);  // this run's own empty folder; the test's folder takes its place
    m_Folder = folder;
    m_Albums = m_Folder / "albums";
    engine::Application::OverridePersistentDataPath(m_Folder);
    ::setenv("LUMORA_GALLERY_DIR", m_Albums.c_str(), 1);
    OpenCameraScreen();
    // Saves until it is killed; the other process decides when.
    for (;;) {
        TakePhoto();
        Tap("Btn_SavePhoto");
        host->RunFor(AppManager_ColorPicker::kSaveDebounce + 0.1f);
    }
}

}  // namespace
