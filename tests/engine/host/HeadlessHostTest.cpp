/*
 * Runs the headless host in its three ways: a fixed step for a number of frames, until the app
 * quits, and live at a target frame rate. The tests compare the frame count that Run returns with
 * what the scene and the clock show afterwards.
 */
#include <gtest/gtest.h>

#include "engine/Application.h"
#include "engine/core/Behaviour.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/host/HeadlessHost.h"

namespace {

// Quits the app in the given frame.
class Quitter : public engine::Behaviour {
public:
    // Static, so the test can set the frame before the component exists.
    static inline int quitFrame = 0;

protected:
    void Update() override {
        if (engine::Time::frameCount() == quitFrame) engine::Application::Quit();
    }
};

TEST(HeadlessHostTest, FixedStepRunLoadsTheStartSceneAndStopsAtTheFrameCount) {
    engine::HeadlessHost host(0.1f);
    engine::SceneManager::RegisterScene("HeadlessStart", [] { engine::New<engine::GameObject>("started"); });
    engine::SceneManager::LoadScene("HeadlessStart");
    EXPECT_EQ(host.Run(5), 5);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "HeadlessStart");
    EXPECT_NE(engine::GameObject::Find("started"), nullptr);
    // Five frames of 0.1 s each add up to 0.5 s of game time.
    EXPECT_NEAR(engine::Time::time(), 0.5f, 1e-5f);
}

TEST(HeadlessHostTest, RunEndsWhenTheAppQuits) {
    engine::HeadlessHost host(0.1f);
    Quitter::quitFrame = 3;
    engine::New<engine::GameObject>("quitter")->AddComponent<Quitter>();
    // No frame count is given, so the quit ends the run. The frame that quits is counted as well.
    EXPECT_EQ(host.Run(), 3);
}

TEST(HeadlessHostTest, LiveRunKeepsToTheTargetFrameRate) {
    engine::HeadlessHost host;
    engine::Application::TargetFrameRate(100);
    EXPECT_EQ(host.Run(5), 5);
    // Five frame starts at 100 fps span four periods of 10 ms; 35 ms leaves a little room.
    EXPECT_GE(engine::Time::realtimeSinceStartup(), 0.035f) << "paced, not run flat out";
}

}  // namespace
