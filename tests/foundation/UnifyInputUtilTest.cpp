/*
 * Scripts a finger tap or a key press, steps the test host one frame at a time and reads the
 * outcome through UnifyInputUtil's static queries. The script sets what the coming frames will
 * see, so each check has to follow a RunFrames call. Input state is global to the process, which
 * is why the fixture resets it on both sides of each test.
 */
#include <gtest/gtest.h>

#include "engine/host/TestHost.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "foundation/UnifyInputUtil.h"

namespace {

using Drov::Util::UnifyInputUtil;
using engine::Vector3;

class UnifyInputUtilTest : public ::testing::Test {
protected:
    void SetUp() override { engine::InputSystem::Reset(); }
    void TearDown() override { engine::InputSystem::Reset(); }
    engine::TestHost host;
};

TEST_F(UnifyInputUtilTest, APressIsReportedOnceAndHeldInBetween) {
    EXPECT_FALSE(UnifyInputUtil::IsInputSystemEnabled());
    EXPECT_TRUE(UnifyInputUtil::IsLegacyInputEnabled());
    host.RunFrames(1);
    EXPECT_EQ(UnifyInputUtil::TouchCount(), 0);
    EXPECT_FALSE(UnifyInputUtil::IsTouchOrMousePressed()) << "no finger, no press";

    engine::InputScript::Tap({30, 40}, 3);
    int pressed = 0, released = 0, held = 0;
    // Six frames outlast the three-frame tap, so the release and some idle frames fall inside the
    // loop. Adding up the bool answers shows a repeated edge as a count above 1.
    for (int frame = 0; frame < 6; ++frame) {
        host.RunFrames(1);
        pressed += UnifyInputUtil::WasTouchOrMousePressed();
        released += UnifyInputUtil::WasTouchOrMouseReleased();
        held += UnifyInputUtil::IsTouchOrMousePressed();
        if (frame == 0) {
            EXPECT_TRUE(UnifyInputUtil::IsTouchOrMousePressed()) << "held in the frame of the press";
        }
    }
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(released, 1);
    EXPECT_EQ(held, 3);
}

TEST_F(UnifyInputUtilTest, AnyTouchIndexGivesThePointerPosition) {
    engine::InputScript::Tap({30, 40}, 3);
    host.RunFrames(1);
    ASSERT_EQ(UnifyInputUtil::TouchCount(), 1);
    // The start value of -1 lies off the tapped point, so the check fails if the call returns true
    // without writing. Index 3 is asked for although only one touch exists.
    Vector3 position(-1, -1, -1);
    EXPECT_TRUE(UnifyInputUtil::TryGetTouchPosition(3, position));
    EXPECT_EQ(position, Vector3(30, 40, 0));
    EXPECT_EQ(UnifyInputUtil::GetCursorPosition(), Vector3(30, 40, 0));
}

TEST_F(UnifyInputUtilTest, TheBackKeyGoesDownForOneFrame) {
    // The key stays down for two frames, so the second frame tells "went down" apart from "is
    // down".
    engine::InputScript::KeyPress(engine::KeyCode::Escape, 2);
    host.RunFrames(1);
    EXPECT_TRUE(UnifyInputUtil::GetKeyDown(engine::KeyCode::Escape));
    host.RunFrames(1);
    EXPECT_FALSE(UnifyInputUtil::GetKeyDown(engine::KeyCode::Escape));
}

}  // namespace
