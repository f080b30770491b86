/*
 * Plays scripted touches and raw mouse or touch events through the input system and checks which
 * gesture events come out, and in what order. The fixture listens to the gesture events and writes
 * most of them to a log that the tests compare line by line. Drag and pinch steps are summed
 * instead, so the tests check the total movement and not the number of steps. Hold time, swipe
 * direction and swipe velocity keep the last value reported.
 */
#include <string>
#include <vector>

#include "engine/input/InputTestSupport.h"

namespace {

using namespace engine;

// Records every gesture event as a line of text, in order.
class GestureTest : public InputFixture {
protected:
    // The base SetUp clears all listeners, so it must run before any are added here. The handlers
    // hold a pointer to this fixture, and the base TearDown removes them before it is destroyed.
    void SetUp() override {
        InputFixture::SetUp();
        // Cuts coordinates to whole numbers, so a log line can be compared as plain text. The
        // handlers take a copy of this lambda, as they outlive SetUp.
        auto at = [](Vector2 p) { return "(" + std::to_string(int(p.x)) + "," + std::to_string(int(p.y)) + ")"; };
        Gestures::FingerDown.Add([=, this](int f, Vector2 p) { log.push_back("down " + std::to_string(f) + at(p)); });
        Gestures::FingerUp.Add([=, this](int f, Vector2 p, float held) {
            log.push_back("up " + std::to_string(f) + at(p));
            lastHeld = held;
        });
        Gestures::Tap.Add([=, this](int f, Vector2 p) { log.push_back("tap " + std::to_string(f) + at(p)); });
        Gestures::LongPress.Add([=, this](int f, Vector2 p) { log.push_back("long " + std::to_string(f)); });
        Gestures::DragBegin.Add([=, this](int f, Vector2 p) { log.push_back("drag-begin " + at(p)); });
        Gestures::DragEnd.Add([=, this](int f, Vector2 p) { log.push_back("drag-end " + at(p)); });
        Gestures::Drag.Add([this](int, Vector2, Vector2 delta) { dragged += delta; });
        Gestures::Swipe.Add([=, this](int f, Vector2 start, SwipeDirection d, float velocity) {
            log.push_back("swipe " + at(start));
            direction = d;
            swipeVelocity = velocity;
        });
        Gestures::PinchBegin.Add([this](Vector2, float) { log.push_back("pinch-begin"); });
        Gestures::Pinch.Add([this](Vector2 c, float, float delta) {
            pinched += delta;
            pinchCenter = c;
        });
        Gestures::PinchEnd.Add([this](Vector2, float) { log.push_back("pinch-end"); });
    }

    std::vector<std::string> log;
    // The hold time starts at -1, a value no real hold gives, so a missing finger-up event can't
    // pass for a short hold.
    float lastHeld = -1, swipeVelocity = 0, pinched = 0;
    Vector2 dragged, pinchCenter;
    SwipeDirection direction = SwipeDirection::None;
};

using Lines = std::vector<std::string>;

TEST_F(GestureTest, TapReportsDownUpAndTapWithTheTimeHeld) {
    InputScript::Tap({100, 200}, 6);
    RunScript();
    EXPECT_EQ(log, (Lines{"down 0(100,200)", "up 0(100,200)", "tap 0(100,200)"}));
    // Six frames at 60 per second are 0.1 s.
    EXPECT_NEAR(lastHeld, 0.1f, 1e-4f);
}

TEST_F(GestureTest, SmallJitterIsStillATapButAMoveBeyondTheThresholdIsADrag) {
    // A move of 8 px stays below the threshold of 9.4 px, while the 20 px of the second drag go
    // beyond it.
    InputScript::Drag({{100, 100}, {108, 100}}, 4);
    RunScript();
    EXPECT_EQ(log.back(), "tap 0(108,100)");

    log.clear();
    InputScript::Drag({{100, 100}, {120, 100}}, 30);  // slow: a drag, not a swipe
    RunScript();
    // The drag begins at the point where the finger went down, not where it crossed the threshold.
    // The part moved before the crossing is therefore still in the summed deltas.
    EXPECT_EQ(log, (Lines{"down 0(100,100)", "drag-begin (100,100)", "up 0(120,100)", "drag-end (120,100)"}));
    EXPECT_EQ(dragged, Vector2(20, 0)) << "drag deltas add up to the whole move";
}

TEST_F(GestureTest, LongPressFiresOnceAndSuppressesTheTap) {
    // Held for 60 frames, a full second, which is longer than the long press needs.
    InputScript::Tap({40, 40}, 60);
    int framesUntilLong = 0;
    // Stops at the second log line, the one after "down". The limit of 100 frames ends the loop if
    // no long press ever comes.
    while (log.size() < 2 && framesUntilLong < 100) {
        Frame();
        ++framesUntilLong;
    }
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[1], "long 0");
    // The first frame brings the touch down, and 48 more at 60 per second make 0.8 s.
    EXPECT_EQ(framesUntilLong, 1 + 48) << "0.8 s after the frame it went down";
    RunScript();
    EXPECT_EQ(log, (Lines{"down 0(40,40)", "long 0", "up 0(40,40)"}));
    EXPECT_NEAR(lastHeld, 1.0f, 1e-4f);
}

TEST_F(GestureTest, SwipesReportDirectionAndVelocity) {
    struct Case {
        Vector2 from, to;
        SwipeDirection direction;
    };
    // Each move also drifts a little sideways; the larger of the two distances decides. From (500,
    // 500) to (480, 800) is 20 left and 300 up, so it counts as up.
    const Case cases[] = {
        {{500, 500}, {800, 520}, SwipeDirection::Right},
        {{500, 500}, {200, 450}, SwipeDirection::Left},
        {{500, 500}, {480, 800}, SwipeDirection::Up},
        {{500, 500}, {530, 200}, SwipeDirection::Down},
    };
    for (const auto& c : cases) {
        log.clear();
        InputScript::Swipe(c.from, c.to, 10);
        RunScript();
        // Neighbouring cases expect different directions, so a value left over from the case
        // before would fail here.
        EXPECT_EQ(direction, c.direction);
        // 11 frames from down to up at 60 per second.
        EXPECT_NEAR(swipeVelocity, Vector2::Distance(c.from, c.to) / (11.0f / 60.0f), 1.0f);
        // Looks for the line that a tap at the end point would log, as a swipe must not count as a
        // tap too.
        EXPECT_EQ(std::count(log.begin(), log.end(), "tap 0(" + std::to_string(int(c.to.x)) + "," +
                                                      std::to_string(int(c.to.y)) + ")"),
                  0);
    }
}

TEST_F(GestureTest, SlowOrShortMovesAreNoSwipe) {
    InputScript::Swipe({100, 100}, {400, 100}, 60);  // a whole second
    // At 96 dpi a centimetre is about 38 px, so 20 px is too short however fast the finger moves.
    InputScript::Swipe({100, 100}, {120, 100}, 2);   // below a centimetre
    RunScript();
    // Both moves start at (100, 100), so this one count covers them both.
    EXPECT_EQ(std::count(log.begin(), log.end(), "swipe (100,100)"), 0);
}

TEST_F(GestureTest, PinchReportsTheWholeChangeOfDistance) {
    InputScript::Pinch({300, 300}, 100, 300, 10);
    RunScript();
    // The distance grows from 100 to 300, and the deltas must add up to all 200 of it, including
    // what passed before the pinch was recognised.
    EXPECT_NEAR(pinched, 200, 1e-3);
    EXPECT_EQ(pinchCenter, Vector2(300, 300));
    EXPECT_EQ(std::count(log.begin(), log.end(), "pinch-begin"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "pinch-end"), 1);
    // The fingers sit on both sides of the center, half the distance away: 300 + 300 / 2 = 450 for
    // finger 1.
    EXPECT_EQ(std::count(log.begin(), log.end(), "up 1(450,300)"), 1);

    pinched = 0;
    InputScript::Pinch({300, 300}, 300, 100, 5);
    RunScript();
    EXPECT_NEAR(pinched, -200, 1e-3) << "closing fingers give negative deltas";
}

TEST_F(GestureTest, TheMouseIsFingerZeroWhenNoFingerIsDown) {
    InputSystem::MouseMove({20, 30});
    InputSystem::MouseButton(0, true);
    Frame();
    InputSystem::MouseButton(0, false);
    Frame();
    EXPECT_EQ(log, (Lines{"down 0(20,30)", "up 0(20,30)", "tap 0(20,30)"}));

    log.clear();
    InputScript::Tap({5, 5});  // the touch moves the mouse too, but only counts once
    RunScript();
    EXPECT_EQ(log, (Lines{"down 0(5,5)", "up 0(5,5)", "tap 0(5,5)"}));
}

TEST_F(GestureTest, ACanceledTouchEndsWithoutTap) {
    InputSystem::TouchDown(2, {10, 10});
    Frame();
    // A cancel still reports the finger as up, so a listener that tracks fingers gets an end for
    // this down.
    InputSystem::TouchCancel(2);
    Frame();
    EXPECT_EQ(log, (Lines{"down 2(10,10)", "up 2(10,10)"}));
}

}  // namespace
