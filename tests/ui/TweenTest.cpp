/*
 * Runs tweens on a simulated clock and checks their end values, completion callbacks and side
 * effects. A completion can also refresh the rotation of tagged objects, limited by a static time
 * stamp that outlives a test. The fixture therefore resets that stamp and the global screen state
 * around each test, and the expected results follow from adding up the host time already run.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/host/TestHost.h"
#include "engine/input/Screen.h"
#include "ui/DUIOrientation.h"
#include "ui/Tween.h"

namespace {

using engine::GameObject;
using engine::Vector3;

class TweenTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Static state: a stamp left by an earlier test could hold back the first refresh expected
        // here.
        Tween::_nextUpdateTimeStamp = 0;
        engine::Screen::Reset();
        host.RunFrames(1);
    }
    void TearDown() override { engine::Screen::Reset(); }
    engine::TestHost host{0.01f};
};

TEST_F(TweenTest, ScaleToAndFromEndAtTheirScalesAndReportCompletion) {
    auto go = engine::New<GameObject>("Panel");
    int done = 0;
    Tween::ScaleTo(go.Get(), Vector3(2, 2, 2), 0.2f, [&] { ++done; }, 0, engine::Ease::OutElastic);
    host.RunFor(0.25f);
    EXPECT_EQ(go->transform()->localScale(), Vector3(2, 2, 2));
    EXPECT_EQ(done, 1);

    // Goes back to the scale the object had when called, 2, so the order of these two tweens
    // matters.
    Tween::ScaleFrom(go.Get(), Vector3(0, 0, 0), 0.2f, [&] { ++done; }, 0.1f);
    EXPECT_EQ(go->transform()->localScale(), Vector3(0, 0, 0)) << "a from-tween starts at its scale at once";
    host.RunFor(0.35f);
    EXPECT_EQ(go->transform()->localScale(), Vector3(2, 2, 2));
    EXPECT_EQ(done, 2);

    Tween::ScaleTo(nullptr, Vector3(1, 1, 1), 0.1f);  // logged, nothing else
}

TEST_F(TweenTest, CompletionsRefreshTheOrientationAtMostOnceASecond) {
    auto label = engine::New<GameObject>("Label");
    DUIOrientation::Add(label.Get());
    engine::Screen::deviceOrientation(engine::DeviceOrientation::LandscapeRight);
    auto z = [&] { return label->transform()->localEulerAngles().z; };

    Tween::ValueTo(label.Get(), 0.0f, 1.0f, 0.1f, nullptr);
    host.RunFor(0.15f);
    EXPECT_FLOAT_EQ(z(), 90) << "the first completion turns tagged objects";
    // Turned back by hand so that a further refresh would be visible as 90 again.
    label->transform()->localEulerAngles(Vector3());
    // Completes at about 0.15 + 0.5 = 0.65 s, only 0.55 s after the first completion at 0.1 s.
    Tween::ValueTo(label.Get(), 0.0f, 1.0f, 0.5f, nullptr);
    host.RunFor(0.6f);
    EXPECT_FLOAT_EQ(z(), 0) << "a second completion within the second does nothing";
    // Starts at 0.75 s and so ends at 1.11 s.
    Tween::ValueTo(label.Get(), 0.0f, 1.0f, 0.36f, nullptr);  // completes 1.01 s after the first
    host.RunFor(0.4f);
    EXPECT_FLOAT_EQ(z(), 90) << "1.01 s after the first, it refreshes again";
}

TEST_F(TweenTest, HidingRunsFromOneToZeroSlowlyFirst) {
    auto go = engine::New<GameObject>("Dialog");
    std::vector<float> values;
    bool initialised = false, completed = false;
    Tween::ObjectInOut(
        false, go.Get(), [&] { initialised = true; }, [&](float v) { values.push_back(v); }, [&] { completed = true; });
    EXPECT_TRUE(initialised);
    host.RunFor(0.25f);
    ASSERT_GE(values.size(), 15u);
    // By the quintic curve the value at half time is 1 - 0.5^5, about 0.97.
    EXPECT_GT(values[values.size() / 2], 0.9f) << "quintic ease-in: half way in time, still near 1";
    EXPECT_EQ(values.back(), 0.0f);
    for (std::size_t i = 1; i < values.size(); ++i) EXPECT_LE(values[i], values[i - 1]);
    EXPECT_TRUE(completed);
}

TEST_F(TweenTest, RepeatingTweensCompleteEveryCycleAndDieWithTheirHost) {
    auto go = engine::New<GameObject>("Pulse");
    int cycles = 0;
    Tween::ValueTo(go.Get(), engine::Color::black(), engine::Color::white(), 0.1f, [](engine::Color) {}, [&] { ++cycles; },
                   0, engine::Ease::Linear, engine::LoopMode::PingPong);
    host.RunFor(0.35f);
    // Completions fall at 0.1, 0.2 and 0.3 s, so with ping-pong each single direction counts as a
    // cycle.
    EXPECT_EQ(cycles, 3);
    engine::Object::Destroy(go.Get());
    // Long enough for five more cycles if the tween had outlived its object.
    host.RunFor(0.5f);
    EXPECT_EQ(cycles, 3);
}

}  // namespace
