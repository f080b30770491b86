/*
 * Builds a small canvas with one centred button and checks when
 * Common::UGUI::IsPointerOverGameObject sees a finger or the mouse over it. Input is queued
 * through InputScript or InputSystem and takes effect as the host runs frames, so each check
 * follows a RunFrames call. Screen size, script and input state are static and are put back after
 * each test.
 */
#include <gtest/gtest.h>

#include "engine/host/TestHost.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "foundation/Common.h"

namespace {

using namespace engine;

class PointerOverUiTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The button's place follows from this size: the centre of 200 by 100 is (100, 50).
        Screen::SetResolution(200, 100);
        InputSystem::Reset();
        InputScript::Clear();
        auto canvasObject = New<GameObject>("Canvas", std::make_unique<RectTransform>());
        canvasObject->AddComponent<Canvas>();
        canvasObject->AddComponent<GraphicRaycaster>();
        auto button = New<GameObject>("Button", std::make_unique<RectTransform>());
        auto* rect = static_cast<RectTransform*>(button->transform());
        rect->SetParent(canvasObject->transform(), false);
        rect->sizeDelta({40, 40});  // centred: x 80..120, y 30..70
        button->AddComponent<Image>();
        // The pointer checks work through this object together with the canvas's raycaster.
        New<GameObject>("EventSystem")->AddComponent<EventSystem>();
        host.RunFrames(1);
    }
    void TearDown() override {
        InputScript::Clear();
        InputSystem::Reset();
        Screen::Reset();
    }
    TestHost host;
};

TEST_F(PointerOverUiTest, AFingerCountsInTheFrameItTouchesDownOverAnElement) {
    // No pointer has been given a position over the button yet.
    EXPECT_FALSE(Common::UGUI::IsPointerOverGameObject());
    InputScript::Tap({100, 50}, 3, 2);
    host.RunFrames(1);
    EXPECT_TRUE(Common::UGUI::IsPointerOverGameObject());
    host.RunFrames(1);
    EXPECT_FALSE(Common::UGUI::IsPointerOverGameObject()) << "held, no longer beginning";
}

TEST_F(PointerOverUiTest, TheMouseCountsWhileItIsOverAnElement) {
    InputSystem::MouseMove({100, 50});
    host.RunFrames(2);
    EXPECT_TRUE(Common::UGUI::IsPointerOverGameObject());
    // Outside the button on both axes, which end at x 120 and y 70.
    InputSystem::MouseMove({190, 90});
    host.RunFrames(1);
    EXPECT_FALSE(Common::UGUI::IsPointerOverGameObject());
}

TEST_F(PointerOverUiTest, AFingerBesideTheElementDoesNotCount) {
    InputScript::Tap({10, 10}, 2, 0);
    host.RunFrames(1);
    EXPECT_FALSE(Common::UGUI::IsPointerOverGameObject());
}

}  // namespace
