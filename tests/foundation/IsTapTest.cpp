/*
 * Feeds touches into InputSystem one frame at a time and checks the frames in which
 * Common::UGUI::IsTap holds; the input state is static, so each test starts and ends with a reset.
 */
#include <gtest/gtest.h>

#include "engine/input/InputSystem.h"
#include "foundation/Common.h"

namespace {

using engine::InputSystem;

class IsTapTest : public ::testing::Test {
protected:
    void SetUp() override { InputSystem::Reset(); }
    void TearDown() override { InputSystem::Reset(); }
    void Frame() { InputSystem::Update(time += 1.0 / 60.0); }
    void Tap(engine::Vector2 at) {
        InputSystem::TouchDown(0, at);
        Frame();
        EXPECT_FALSE(Common::UGUI::IsTap()) << "not while the finger is down";
        InputSystem::TouchUp(0, at);
        Frame();
    }
    double time = 50;
};

TEST_F(IsTapTest, ASingleTapCountsOnlyInTheFrameItEnds) {
    Tap({10, 10});
    EXPECT_TRUE(Common::UGUI::IsTap());
    Frame();
    EXPECT_FALSE(Common::UGUI::IsTap());
}

TEST_F(IsTapTest, TheSecondTapOfADoubleTapIsNotASingleTap) {
    Tap({10, 10});
    // This finger lands right after the frame that ended the first tap, two units away.
    Tap({12, 10});
    EXPECT_FALSE(Common::UGUI::IsTap());
}

}  // namespace
