/*
 * Checks that scripted touches reach Input and Gestures when the host's own frame loop drives
 * them, without a direct call to InputSystem::Update.
 */
#include <gtest/gtest.h>

#include "engine/host/TestHost.h"
#include "engine/input/Gestures.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"

namespace {

using namespace engine;

TEST(InputFrameLoopTest, ScriptedTapsReachTheGesturesThroughTheInputPhase) {
    // Input state is shared by the whole process, so whatever an earlier test left is cleared
    // first.
    InputSystem::Reset();
    TestHost host;
    int taps = 0;
    float held = 0;
    int tapId = Gestures::Tap.Add([&](int, Vector2) { ++taps; });
    int upId = Gestures::FingerUp.Add([&](int, Vector2, float seconds) { held = seconds; });
    InputScript::Tap({10, 10}, 3);
    host.RunFrames(1);
    EXPECT_EQ(Input::touchCount(), 1);
    host.RunFrames(5);
    EXPECT_EQ(taps, 1);
    EXPECT_NEAR(held, 3 / 60.0f, 1e-4);
    EXPECT_EQ(Input::touchCount(), 0);
    // The listeners refer to local variables and must be removed before the test returns.
    Gestures::Tap.Remove(tapId);
    Gestures::FingerUp.Remove(upId);
}

}  // namespace
