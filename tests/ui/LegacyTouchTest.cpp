/*
 * Feeds finger events straight into iTouch and checks which buttons hear them and in what order.
 * TouchScene sets up a camera and a touch object, and its Button helper makes colliders whose
 * handlers write lines such as front:down to a log that is compared as a whole. A down picks the
 * button under the ray, a move can start a hover, and an up ends the press and may add a tap. The
 * global finger events are static, so handlers added there are removed again.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/host/TestHost.h"
#include "engine/graphics/RenderTexture.h"
#include "engine/render/BoxCollider.h"
#include "engine/render/Camera.h"
#include "ui/iTouch.h"

namespace {

using engine::Vector2;

// A camera at z -10 looking along +z into a 100 x 100 target, 10 units across: the centre ray hits
// the origin.
struct TouchScene {
    TouchScene() {
        auto cam = engine::New<engine::GameObject>("Camera");
        cam->transform()->position({0, 0, -10});
        camera = cam->AddComponent<engine::Camera>();
        camera->targetTexture(engine::New<engine::RenderTexture>(100, 100, 0).Get());
        touch = engine::New<engine::GameObject>("Touch")->AddComponent<iTouch>();
        touch->cameras = {camera};
        host.RunFrames(1);
    }
    // log is kept by reference and must outlive the touches sent to the button, while name is
    // copied. The camera looks along +z, so a larger z puts the button behind the others.
    MButton* Button(const std::string& name, float z, std::vector<std::string>& log) {
        auto go = engine::New<engine::GameObject>(name);
        go->transform()->position({0, 0, z});
        // At 10 pixels to a unit, a button at the origin spans pixels 40 to 60 both ways; the
        // point {5, 5} used below is well off it.
        go->AddComponent<engine::BoxCollider>()->size({2, 2, 1});
        auto* button = go->AddComponent<MButton>();
        button->onFingerDown = [&log, name](Vector2) { log.push_back(name + ":down"); };
        button->onFingerUp = [&log, name](Vector2) { log.push_back(name + ":up"); };
        button->onTap = [&log, name] { log.push_back(name + ":tap"); };
        return button;
    }
    engine::TestHost host;
    engine::Camera* camera;
    iTouch* touch;
    const Vector2 centre{50, 50};
};

TEST(LegacyTouchTest, TheNearestButtonTakesTheEventUnlessItPassesItOn) {
    TouchScene s;
    std::vector<std::string> log;
    MButton* front = s.Button("front", 0, log);
    s.Button("back", 5, log);
    // The 0.1 hold is short enough for a tap, which comes after the up.
    s.touch->FG_OnFingerDown(0, s.centre);
    s.touch->FG_OnFingerUp(0, s.centre, 0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"front:down", "front:up", "front:tap"}));
    log.clear();
    // The front button still gets the event first, then lets it go on to the one behind.
    front->passThrough = true;
    s.touch->FG_OnFingerDown(0, s.centre);
    EXPECT_EQ(log, (std::vector<std::string>{"front:down", "back:down"}));
}

TEST(LegacyTouchTest, AnImportantButtonTakesTheEventAlone) {
    TouchScene s;
    std::vector<std::string> log;
    s.Button("front", 0, log)->passThrough = true;
    // Importance outweighs depth: the front button is nearer and would pass the event on, yet it
    // hears nothing.
    s.Button("back", 5, log)->important = true;
    s.touch->FG_OnFingerDown(0, s.centre);
    EXPECT_TRUE(iTouch::importantTouch);
    EXPECT_EQ(log, std::vector<std::string>{"back:down"});
}

TEST(LegacyTouchTest, ALongTapSwallowsTheTapThatWouldFollow) {
    TouchScene s;
    std::vector<std::string> log;
    MButton* button = s.Button("b", 0, log);
    button->onLongTap = [&] { log.push_back("b:long"); };
    s.touch->FG_OnFingerDown(0, s.centre);
    s.touch->FG_OnFingerLongTap(s.centre);
    s.touch->FG_OnFingerUp(0, s.centre, 1.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"b:down", "b:long", "b:up"}));
}

TEST(LegacyTouchTest, FurtherFingersOnlyRaiseTheGlobalDownAndUp) {
    TouchScene s;
    std::vector<std::string> log;
    s.Button("b", 0, log);
    int downs = 0, moves = 0, ups = 0;
    // Add returns the key that Remove needs. The handlers capture locals, so left in place they
    // would write to dead variables on later touches.
    const int d = iTouch::onGlobalFingerDown.Add([&](Vector2) { ++downs; });
    const int m = iTouch::onGlobalFingerMove.Add([&](Vector2) { ++moves; });
    const int u = iTouch::onGlobalFingerUp.Add([&] { ++ups; });
    // Finger 1 is an additional finger: its down and up are announced globally, but its move is
    // dropped and the button under it hears nothing.
    s.touch->FG_OnFingerDown(1, s.centre);
    s.touch->FG_OnFingerMove(1, s.centre);
    s.touch->FG_OnFingerUp(1, s.centre, 0.1f);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(moves, 0);
    EXPECT_EQ(ups, 1);
    iTouch::onGlobalFingerDown.Remove(d);
    iTouch::onGlobalFingerMove.Remove(m);
    iTouch::onGlobalFingerUp.Remove(u);
}

TEST(LegacyTouchTest, SlidingOntoAButtonHoversOnlyWhenItWasPressedOrSelectsDynamically) {
    TouchScene s;
    std::vector<std::string> log;
    MButton* button = s.Button("b", 0, log);
    s.touch->FG_OnFingerDown(0, {5, 5});  // off the button
    s.touch->FG_OnFingerMove(0, s.centre);
    EXPECT_FALSE(button->_hover);
    button->dynamicSelect = true;
    // Moves off first, so that the next move enters the button again, now with the flag set.
    s.touch->FG_OnFingerMove(0, {5, 5});
    s.touch->FG_OnFingerMove(0, s.centre);
    EXPECT_TRUE(button->_hover);
    // Raised without a finger call, which shows that the hover ends through the global event
    // itself.
    iTouch::onGlobalFingerUp.Invoke();
    EXPECT_FALSE(button->_hover) << "any finger-up ends a hover";
}

}  // namespace

#include <stdexcept>

#include "engine/Debug.h"

namespace {

TEST(LegacyTouchTest, AFailingHandlerIsLoggedOnceAndTheOthersGoOn) {
    TouchScene s;
    std::vector<std::string> log;
    MButton* button = s.Button("b", 0, log);
    button->onFingerDown = [](Vector2) { throw std::runtime_error("button broke"); };
    engine::LogCapture capture;
    // The handler throws on both downs; the exception must neither escape these calls nor be
    // logged twice.
    s.touch->FG_OnFingerDown(0, s.centre);
    s.touch->FG_OnFingerDown(0, s.centre);
    int errors = 0;
    // The comparison yields true or false, which adds 1 for each line that holds the text.
    for (const auto& line : capture.Lines()) errors += line.text.find("button broke") != std::string::npos;
    EXPECT_EQ(errors, 1);
    s.touch->FG_OnFingerUp(0, s.centre, 0.1f);
    // The whole log is compared, so this also fixes that no tap follows, although the hold is as
    // short as in the first test.
    EXPECT_EQ(log, (std::vector<std::string>{"b:up"})) << "other handlers go on";
    // The flag is static, so it is cleared for the tests that come after.
    iTouch::sentExceptionA = false;
}

}  // namespace
