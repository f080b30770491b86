/*
 * Drives the shared MediaPicker through scripted answers and through fake chooser programs written
 * as shell scripts into a temporary folder. PATH is pointed at that folder, so the picker finds
 * what a test put there and no chooser installed on the machine. The scripts write down their
 * arguments and print a path or fail, which lets a test check both the command line and how the
 * printed answer is judged. Answers arrive through the main thread's posted work, so waiting means
 * running that queue repeatedly.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/Debug.h"
#include "engine/core/MainThread.h"
#include "platform/albums/MediaPicker.h"
#include "platform/support/TempFolder.h"

namespace platform {
namespace {

using platform::testing::ScopedEnv;
using platform::testing::TempFolder;
namespace fs = std::filesystem;

class MediaPickerTest : public ::testing::Test {
protected:
    // The picker is one instance shared by the whole process, so scripted answers and recorded
    // requests would leak between tests without a reset on both sides.
    void SetUp() override { picker.Reset(); }
    void TearDown() override { picker.Reset(); }

    // Picks and polls until the answer arrives (a chooser process may take a moment).
    std::optional<std::optional<fs::path>> PickAndWait(MediaPicker::Request request) {
        // The outer optional tells whether the callback ran, the inner one whether a file was
        // picked. A cancelled pick is therefore a set outer value holding an empty inner one, and
        // a timeout leaves the outer one empty.
        std::optional<std::optional<fs::path>> answer;
        picker.Pick(std::move(request), [&](std::optional<fs::path> picked) { answer = std::move(picked); });
        EXPECT_FALSE(answer) << "never answered inside the call";
        // Up to 500 rounds of 10 ms give a chooser process about five seconds; a scripted answer
        // usually ends the loop much sooner.
        for (int i = 0; i < 500 && !answer; ++i) {
            engine::MainThread::RunPosted();
            if (!answer) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return answer;
    }

    // A stand-in zenity that records its arguments and answers with what the test asks.
    void InstallFakeZenity(const std::string& body) { InstallFakeChooser("zenity", body); }
    void InstallFakeChooser(const std::string& program, const std::string& body) {
        fs::path script = bin.Path() / program;
        // The temporary stream closes at the end of this statement, so the script is complete
        // before it is made executable and run. Each run truncates the args file, which therefore
        // holds the arguments of the latest call, one per line.
        std::ofstream(script) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '"
                              << (bin.Path() / "args").string() << "'\n" << body << "\n";
        ::chmod(script.c_str(), 0755);
    }

    std::vector<std::string> RecordedArgs() {
        std::ifstream in(bin.Path() / "args");
        std::vector<std::string> args;
        for (std::string line; std::getline(in, line);) args.push_back(line);
        return args;
    }

    MediaPicker& picker = MediaPicker::Instance();
    TempFolder bin;
};

TEST_F(MediaPickerTest, ScriptedAnswersComeBackInOrderOnTheMainThread) {
    picker.ScriptAnswer(fs::path("/pictures/cat.gif"));
    picker.ScriptAnswer(std::nullopt);
    EXPECT_EQ(PickAndWait({MediaKind::Image, "image/gif", "GIF"}), std::optional<fs::path>("/pictures/cat.gif"));
    auto cancelled = PickAndWait({MediaKind::Image, "image/*", "JPG / PNG"});
    ASSERT_TRUE(cancelled);
    EXPECT_FALSE(*cancelled);
    ASSERT_EQ(picker.Requests().size(), 2u);
    EXPECT_EQ(picker.Requests()[1].title, "JPG / PNG");
}

TEST_F(MediaPickerTest, WithoutAChooserNothingIsPicked) {
    // The folder is still empty here, so no program can be found on this PATH.
    ScopedEnv path("PATH", bin.Path().string());
    ScopedEnv display("DISPLAY", ":0");
    engine::LogCapture log;
    auto answer = PickAndWait({MediaKind::Image, "image/*", "Pick"});
    ASSERT_TRUE(answer);
    EXPECT_FALSE(*answer);
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "[MediaPicker] No file chooser installed: nothing picked"));
}

TEST_F(MediaPickerTest, RunsTheChooserWithPlainArgumentsAndTakesTheFileItNames) {
    fs::path picked = bin.Path() / "picked image.png";
    std::ofstream(picked) << "png";
    InstallFakeZenity("echo '" + picked.string() + "'");
    ScopedEnv path("PATH", bin.Path().string());
    ScopedEnv display("DISPLAY", ":0");

    // The quote, the semicolon, the variable and the hash would each change a command line that
    // went through a shell. Passed as a plain argument, the title comes back character for
    // character.
    const std::string title = "Pick'; touch \"$HOME/owned\" #";
    auto answer = PickAndWait({MediaKind::Image, "image/gif", title});
    ASSERT_TRUE(answer);
    EXPECT_EQ(*answer, picked);
    auto args = RecordedArgs();
    ASSERT_EQ(args.size(), 3u);
    EXPECT_EQ(args[0], "--file-selection");
    EXPECT_EQ(args[1], "--title=" + title) << "the title reaches the chooser as one untouched argument";
    EXPECT_EQ(args[2], "--file-filter=" + title + " | *.gif *.GIF");
}

TEST_F(MediaPickerTest, KdialogServesWhenThereIsNoZenity) {
    fs::path picked = bin.Path() / "clip.mp4";
    std::ofstream(picked) << "mp4";
    InstallFakeChooser("kdialog", "echo '" + picked.string() + "'");
    ScopedEnv path("PATH", bin.Path().string());
    ScopedEnv display("WAYLAND_DISPLAY", "wayland-0");
    ScopedEnv noX("DISPLAY", "");
    // The chooser is told to start in the home folder, so HOME is fixed to make the second
    // expected argument predictable.
    ScopedEnv home("HOME", bin.Path().string());
    auto answer = PickAndWait({MediaKind::Video, "video/mp4", "Video"});
    ASSERT_TRUE(answer);
    EXPECT_EQ(*answer, picked);
    EXPECT_EQ(RecordedArgs(), (std::vector<std::string>{"--getopenfilename", bin.Path().string(), "*.mp4 *.MP4", "--title", "Video"}));
}

TEST_F(MediaPickerTest, CancelOrAnAnswerThatIsNoFileMeansNothingPicked) {
    ScopedEnv path("PATH", bin.Path().string());
    ScopedEnv display("DISPLAY", ":0");
    // In turn: a failing exit as on cancel, an absolute path with no file behind it, a relative
    // name, and an existing path that is a folder.
    for (const std::string& body : {std::string("exit 1"), std::string("echo /no/such/file.png"),
                                    std::string("echo relative.png"), "echo '" + bin.Path().string() + "'"}) {
        InstallFakeZenity(body);
        auto answer = PickAndWait({MediaKind::Video, "video/mp4", "Video"});
        ASSERT_TRUE(answer) << body;
        EXPECT_FALSE(*answer) << body;
    }
}

TEST(MediaPickerPatternsTest, MimeFiltersBecomeFilePatterns) {
    EXPECT_EQ(MediaPicker::PatternsFor(MediaKind::Image, "image/gif"), "*.gif *.GIF");
    EXPECT_EQ(MediaPicker::PatternsFor(MediaKind::Image, "IMAGE/PNG"), "*.png *.PNG");
    // A wildcard yields several patterns, so one is searched for and the full list may grow
    // without breaking this test.
    EXPECT_NE(MediaPicker::PatternsFor(MediaKind::Image, "image/*").find("*.jpg"), std::string::npos);
    EXPECT_EQ(MediaPicker::PatternsFor(MediaKind::Video, "video/mp4"), "*.mp4 *.MP4");
    EXPECT_EQ(MediaPicker::PatternsFor(MediaKind::Image, "application/x-unknown"), "");
}

}  // namespace
}  // namespace platform
