/*
 * Steps a colour tween frame by frame and reads the result back from the image. The channels are
 * held as numbers from 0 to 255 and written to the image as fractions of 255.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/host/TestHost.h"
#include "ui/DUIColorTween.h"

namespace {

class DUIColorTweenTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto go = engine::New<engine::GameObject>("Blink");
        image = go->AddComponent<engine::Image>();
        tween = go->AddComponent<DUIColorTween>();
        tween->m_Image = image;
        tween->A_Enabled = true;
        // Alpha runs between 100 and 255 and moves by 5 in each frame of the host.
        tween->A_Min = 100;
        tween->A_Speed = 5;
    }
    std::vector<float> Alphas(int frames) {
        std::vector<float> alphas;
        for (int i = 0; i < frames; ++i) {
            host.RunFrames(1);
            alphas.push_back(std::round(image->color().a * 255));
        }
        return alphas;
    }
    engine::TestHost host{1.0f / 30};
    engine::Image* image = nullptr;
    DUIColorTween* tween = nullptr;
};

TEST_F(DUIColorTweenTest, PingPongTurnsAtTheLimits) {
    tween->A_PingPong = true;
    tween->A = 110;
    tween->A_Direction = -1;
    // 100 is still within the limit, so the value goes on to 95. The next frame starts again from
    // 100 in the other direction and shows 105.
    EXPECT_EQ(Alphas(5), (std::vector<float>{105, 100, 95, 105, 110}))
        << "the value passes the limit for a frame, then turns";
}

TEST_F(DUIColorTweenTest, WithoutPingPongItWrapsToTheOtherLimit) {
    tween->A = 250;
    // 260 is past the top, so the next frame starts from 100 and adds 5.
    EXPECT_EQ(Alphas(3), (std::vector<float>{255, 260, 105}));
}

TEST_F(DUIColorTweenTest, DisabledChannelsKeepTheirStoredValuesAndNoChannelLeavesTheColour) {
    // Red is not enabled, yet its stored value still reaches the image as long as another channel
    // runs.
    tween->R = 255;
    tween->A_PingPong = true;
    Alphas(1);
    EXPECT_FLOAT_EQ(image->color().r, 1.0f);
    EXPECT_FLOAT_EQ(image->color().g, 0.0f);
    tween->A_Enabled = false;
    image->color(engine::Color::green());
    Alphas(2);
    EXPECT_EQ(image->color(), engine::Color::green());
}

}  // namespace
