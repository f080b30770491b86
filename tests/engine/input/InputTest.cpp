/*
 * Checks the state that Input reports from frame to frame for touches, mouse, keys and typed text,
 * along with the screen, tap counts and the gyroscope. Events go in through InputScript or
 * straight into InputSystem, and show in Input after the next frame of the fixture. Flags such as
 * down and up, scroll and text last one frame, while held buttons and keys stay until their
 * release.
 */
#include "engine/input/InputTestSupport.h"

namespace {

using namespace engine;

using InputTest = InputFixture;

TEST_F(InputTest, ATouchGoesThroughItsPhasesAndDrivesTheMouse) {
    // Two steps over 20 px make 10 px a frame: down at 10, then 20, then 30, and up in the fourth
    // frame.
    InputScript::Drag({{10, 10}, {30, 10}}, 2);
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), Vector3(10, 10, 0));
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(10, 0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    Frame();
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(30, 10));
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    // An ended touch can still be read for this one frame, and the simulated mouse button goes up
    // with it. The next frame drops both.
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled) << "out of range reads as an empty touch";
}

TEST_F(InputTest, AStillFingerIsStationary) {
    InputScript::Tap({5, 5}, 3);
    // The first frame is the touch going down; by the second it hasn't moved, and it is not up
    // until later.
    Frames(2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(0, 0));
}

TEST_F(InputTest, PressAndReleaseBetweenTwoFramesAreSeenInTwoFrames) {
    // Down and up both arrive before a frame runs. The up is held back to the next frame, or code
    // that polls once per frame would miss the press altogether.
    InputSystem::TouchDown(3, {1, 2});
    InputSystem::TouchUp(3, {1, 2});
    InputSystem::Key(KeyCode::Escape, true);
    InputSystem::Key(KeyCode::Escape, false);
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
}

TEST_F(InputTest, KeysAndMouseButtonsAreDownAndUpForExactlyOneFrame) {
    InputScript::KeyPress(KeyCode::Escape, 3);
    int downs = 0, ups = 0, held = 0;
    for (int i = 0; i < 6; ++i) {
        Frame();
        downs += Input::GetKeyDown(KeyCode::Escape);
        ups += Input::GetKeyUp(KeyCode::Escape);
        held += Input::GetKey(KeyCode::Escape);
    }
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 1);
    // The key reads as held in the frame it goes down and the two after it, but not in the frame
    // it goes up.
    EXPECT_EQ(held, 3);

    InputSystem::MouseMove({7, 8});
    InputSystem::MouseButton(1, true);
    // Scroll belongs to a single frame and falls back to zero in the next, while the button
    // pressed beside it stays held.
    InputSystem::MouseScroll({0, 2});
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, 2));
    EXPECT_EQ(Input::mousePosition(), Vector3(7, 8, 0));
    Frame();
    EXPECT_TRUE(Input::GetMouseButton(1));
    EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, 0));
    // A button or key number out of range reads as not pressed.
    EXPECT_FALSE(Input::GetMouseButton(7));
    EXPECT_FALSE(Input::GetKey(static_cast<KeyCode>(9999)));
}

TEST_F(InputTest, WithoutSimulationTouchesLeaveTheMouseAlone) {
    InputSystem::SimulateMouseWithTouches(false);
    InputScript::Tap({50, 50});
    Frame();
    EXPECT_EQ(Input::touchCount(), 1);
    EXPECT_FALSE(Input::GetMouseButton(0));
    // The mouse stays where the reset in SetUp left it.
    EXPECT_EQ(Input::mousePosition(), Vector3(0, 0, 0));
}

TEST_F(InputTest, TypedTextLastsOneFrame) {
    // Texts that arrive before the same frame are joined in order; the second is one character of
    // several bytes.
    InputSystem::Text("a");
    InputSystem::Text("设");
    Frame();
    EXPECT_EQ(Input::inputString(), "a设");
    Frame();
    EXPECT_EQ(Input::inputString(), "");
}

TEST_F(InputTest, ScreenKeepsItsSizeWhenTheDeviceTurns) {
    Screen::SetResolution(720, 1280);
    Screen::deviceOrientation(DeviceOrientation::LandscapeLeft);
    EXPECT_EQ(Screen::width(), 720);
    EXPECT_EQ(Screen::height(), 1280);
    EXPECT_EQ(Screen::deviceOrientation(), DeviceOrientation::LandscapeLeft);
    // The number is checked as well as the name, so a change in the order of the enum's values
    // fails here.
    EXPECT_EQ(static_cast<int>(Screen::deviceOrientation()), 3);
    Screen::Reset();
    EXPECT_EQ(Screen::deviceOrientation(), DeviceOrientation::Portrait);
}

}  // namespace

namespace {

using namespace engine;

// The tap count of a touch that starts after a first tap at (10, 10) ended; 96 dpi makes the
// repeat radius 24 px.
struct RepeatTapCase {
    const char* name;
    // Frames that pass between the frame of the release and the frame of the second press.
    int framesBetween;
    // Compared with the 24 px radius: (15, 12) is about 5.4 px from the first tap, (60, 10) is 50
    // px away.
    Vector2 secondAt;
    int tapCount;
};

// InputFixture is already a gtest Test, so the parameter comes in through the bare interface;
// TestWithParam would bring in a second Test base.
class RepeatTapTest : public InputFixture, public testing::WithParamInterface<RepeatTapCase> {};

TEST_P(RepeatTapTest, CountsQuickTapsAtOnePlace) {
    const RepeatTapCase& c = GetParam();
    InputSystem::TouchDown(0, {10, 10});
    Frame();
    InputSystem::TouchUp(0, {10, 10});
    Frame();
    EXPECT_EQ(Input::GetTouch(0).tapCount, 1);
    Frames(c.framesBetween);
    // The second touch has another finger id, as a repeat is judged by time and place and not by
    // the finger.
    InputSystem::TouchDown(1, c.secondAt);
    Frame();
    EXPECT_EQ(Input::GetTouch(0).tapCount, c.tapCount);
}

// From release to second press there is one frame more than the row's number: 6 frames are 0.1 s
// and still count as a repeat, 31 frames are about 0.52 s and start again at 1.
INSTANTIATE_TEST_SUITE_P(Taps, RepeatTapTest,
                         testing::Values(RepeatTapCase{"QuickAndClose", 5, {15, 12}, 2},
                                         RepeatTapCase{"TooLate", 30, {10, 10}, 1},
                                         RepeatTapCase{"TooFar", 5, {60, 10}, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

TEST(GyroscopeTest, ARateReadsOnlyWhileTheGyroscopeIsOnAndAnIntervalMustBePositive) {
    engine::Gyroscope& gyro = engine::Input::gyro();
    // The gyroscope is one shared object, so the test resets it at the start and again at the end.
    gyro.Reset();
    gyro.FeedRotationRate({1, 2, 3});
    EXPECT_EQ(gyro.rotationRateUnbiased(), engine::Vector3(0, 0, 0)) << "switched off";
    gyro.enabled(true);
    // The rate fed while it was off has been kept and shows as soon as it is switched on, without
    // a new feed.
    EXPECT_EQ(gyro.rotationRateUnbiased(), engine::Vector3(1, 2, 3));
    gyro.updateInterval(0.01f);
    // A negative interval is ignored and the one set before stays.
    gyro.updateInterval(-1);
    EXPECT_FLOAT_EQ(gyro.updateInterval(), 0.01f);
    gyro.Reset();
    EXPECT_FALSE(gyro.enabled());
}
