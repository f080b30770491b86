/*
 * Feeds argument lists to CommandLine::Parse and compares the parsed fields with a table. Each row
 * of the table becomes a test of its own, named after the row. A row that expects an error checks
 * just that an error text is set, while the other rows check all the fields.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/host/CommandLine.h"

namespace {

// The three strings at the end default to empty, so most rows leave them out. The rows fill the
// fields by position, so a row that expects a scene must first pass "" for the camera and the
// screenshot.
struct Case {
    const char* name;
    std::vector<const char*> args;
    bool help;
    bool headless;
    int frames;
    bool error;
    const char* camera = "";
    const char* screenshot = "";
    const char* scene = "";
};

class CommandLineTest : public testing::TestWithParam<Case> {};

TEST_P(CommandLineTest, Parses) {
    const Case& c = GetParam();
    // Parse gets its arguments as main does, with the program's name at index 0, so the row's own
    // arguments start at index 1.
    std::vector<const char*> argv{"lumora"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    engine::CommandLine line = engine::CommandLine::Parse(static_cast<int>(argv.size()), argv.data());
    // The error text is printed on a mismatch, which shows why a row that should parse was
    // refused.
    EXPECT_EQ(!line.error.empty(), c.error) << line.error;
    // After an error the other fields are not compared, so their values in the error rows carry no
    // expectation.
    if (c.error) return;
    EXPECT_EQ(line.help, c.help);
    EXPECT_EQ(line.headless, c.headless);
    EXPECT_EQ(line.frames, c.frames);
    EXPECT_EQ(line.camera, c.camera);
    EXPECT_EQ(line.screenshot, c.screenshot);
    EXPECT_EQ(line.scene, c.scene);
}

// The count after --frames must be a whole number above zero: "0", "-3", "12x", an empty string
// and a missing count are all errors. The lambda at the end turns the row's name into the test's
// name, so names must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Arguments, CommandLineTest,
                         testing::Values(Case{"None", {}, false, false, 0, false},
                                         Case{"Help", {"--help"}, true, false, 0, false},
                                         Case{"HeadlessFrames", {"--headless", "--frames", "30"}, false, true, 30,
                                              false},
                                         Case{"FramesFirst", {"--frames", "5", "--headless"}, false, true, 5, false},
                                         Case{"FramesWithoutCount", {"--frames"}, false, false, 0, true},
                                         Case{"ZeroFrames", {"--frames", "0"}, false, false, 0, true},
                                         Case{"NegativeFrames", {"--frames", "-3"}, false, false, 0, true},
                                         Case{"TrailingLetters", {"--frames", "12x"}, false, false, 0, true},
                                         Case{"EmptyCount", {"--frames", ""}, false, false, 0, true},
                                         Case{"UnknownOption", {"--window"}, false, false, 0, true},
                                         Case{"Camera", {"--camera", "replay:/tmp/shots"}, false, false, 0, false,
                                              "replay:/tmp/shots"},
                                         Case{"CameraWithoutChoice", {"--camera"}, false, false, 0, true},
                                         Case{"Screenshot", {"--frames", "2", "--screenshot", "s.png"}, false, false, 2,
                                              false, "", "s.png"},
                                         Case{"ScreenshotWithoutFile", {"--screenshot"}, false, false, 0, true},
                                         Case{"Scene", {"--scene", "FramePlayerDemo"}, false, false, 0, false, "", "",
                                              "FramePlayerDemo"},
                                         Case{"SceneWithoutName", {"--scene"}, false, false, 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
