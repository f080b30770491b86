/*
 * Checks that interface objects turn about z to match the way the device is held. Objects are
 * tagged with Add, and a follower object, made by enabling, watches the screen's reading and turns
 * the tagged ones over 0.3 s. The static calls can also set an angle at once or replay a single
 * turn. The simulated screen is shared static state, so the fixture resets it before and after
 * each test.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/host/TestHost.h"
#include "engine/input/Screen.h"
#include "ui/DUIOrientation.h"

namespace {

using engine::DeviceOrientation;
using engine::GameObject;
using engine::Screen;
using engine::Vector3;

class DUIOrientationTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::Reset();
        label = engine::New<GameObject>("Label");
        DUIOrientation::Add(label.Get());
    }
    void TearDown() override { Screen::Reset(); }
    // Euler angles read back between 0 and 360, so a turn to -90 shows as 270.
    float Z() const { return label->transform()->localEulerAngles().z; }
    engine::TestHost host{0.05f};
    engine::Ref<GameObject> label;
};

TEST_F(DUIOrientationTest, AnglesOfTheReadings) {
    EXPECT_EQ(DUIOrientation::DeviceOrientationToAngle(DeviceOrientation::Portrait), 0);
    EXPECT_EQ(DUIOrientation::DeviceOrientationToAngle(DeviceOrientation::PortraitUpsideDown), 180);
    EXPECT_EQ(DUIOrientation::DeviceOrientationToAngle(DeviceOrientation::LandscapeLeft), -90);
    EXPECT_EQ(DUIOrientation::DeviceOrientationToAngle(DeviceOrientation::LandscapeRight), 90);
    // -1 stands for a reading without an angle, not for a turn of one degree.
    EXPECT_EQ(DUIOrientation::DeviceOrientationToAngle(DeviceOrientation::FaceUp), -1);
}

TEST_F(DUIOrientationTest, TheFollowerTurnsTaggedObjectsWhenTheDeviceTurns) {
    DUIOrientation::SetEnable(false);
    EXPECT_FALSE(GameObject::Find("[DUIOrientation]")) << "disabling before enabling makes nothing";
    DUIOrientation::SetEnable(true);
    host.RunFrames(2);
    Screen::deviceOrientation(DeviceOrientation::FaceUp);
    host.RunFrames(2);
    EXPECT_EQ(Z(), 0) << "a reading without an angle turns nothing";
    Screen::deviceOrientation(DeviceOrientation::LandscapeRight);
    host.RunFrames(1);
    // Two steps of 0.05 s in the first frame, a third of the way: from -1 degree, not from 0 (30).
    EXPECT_NEAR(Z(), -1 + 91.0f / 3, 1e-3) << "the turn after face up starts at -1 degree";
    // With the 0.1 s already counted this passes the 0.3 s of a turn.
    host.RunFor(0.35f);
    EXPECT_NEAR(Z(), 90, 1e-3);

    Screen::deviceOrientation(DeviceOrientation::LandscapeLeft);
    // Three frames plus the extra step at the start make 0.2 s, two thirds of the turn: 90 - 120 =
    // -30, read back as 330.
    host.RunFor(0.15f);
    EXPECT_NEAR(Z(), 330, 1e-3) << "90 to -90 sweeps through 0 (-30 two thirds along), not the short way";
    host.RunFor(0.3f);
    EXPECT_NEAR(Z(), 270, 1e-3);

    auto untagged = engine::New<GameObject>("Untouched");
    DUIOrientation::Remove(label.Get());
    Screen::deviceOrientation(DeviceOrientation::Portrait);
    // Longer than a whole turn, so a label still being followed would have reached 0.
    host.RunFor(0.5f);
    EXPECT_NEAR(Z(), 270, 1e-3);
    EXPECT_EQ(untagged->transform()->localEulerAngles().z, 0);
}

TEST_F(DUIOrientationTest, SettingAtOnceAndReplayingATurn) {
    label->transform()->localEulerAngles(Vector3(10, 0, 0));
    // No frame runs before the check: this call sets the angle directly, without a tween.
    DUIOrientation::SetUIOrientation(DeviceOrientation::LandscapeLeft);
    EXPECT_NEAR(Z(), 270, 1e-3);
    EXPECT_NEAR(label->transform()->localEulerAngles().x, 10, 1e-3) << "only z turns";
    DUIOrientation::SetUIOrientation(DeviceOrientation::FaceDown);
    EXPECT_NEAR(Z(), 270, 1e-3);

    // Puts the label at 0, the end of the turn that follows, so the angle near 90 can only come
    // from a jump to the start.
    DUIOrientation::SetTargetUIOrientation(label.Get(), DeviceOrientation::Portrait);
    DUIOrientation::TweenTargetUIOrientation(label.Get(), DeviceOrientation::LandscapeRight, DeviceOrientation::Portrait);
    EXPECT_GT(Z(), 80) << "a single turn replays from its start angle even when already there";
    host.RunFor(0.35f);
    EXPECT_NEAR(Z(), 0, 1e-3);
}

}  // namespace
