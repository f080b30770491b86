/*
 * Checks shared UI animations: pulsing images, text colour beats, two-state swaps, cross-fades,
 * value callbacks and rotating label strings. PresetAnimation is a single object made from a
 * template, and its clock gathers frame time and hands it in steps to the shared animations. Some
 * tests run that clock through a TestHost; others build an animation directly and call Update with
 * chosen times, which fixes the phase. Pulses and fades take images through Start, drive them in
 * Update and set them back to white in Stop. Several lists and counters are static, so tests set
 * or clear them themselves.
 */
#include <gtest/gtest.h>

#include <numeric>

#include "engine/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/host/TestHost.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui/PresetAnimation/CallbacksUpdater.h"
#include "ui/PresetAnimation/CrossFades.h"
#include "ui/PresetAnimation/Group2SecondsTween.h"
#include "ui/PresetAnimation/GroupBeatTextTween.h"
#include "ui/PresetAnimation/ImagePulses.h"
#include "ui/PresetAnimation/ImageShareColor.h"
#include "ui/PresetAnimation/PresetAnimation.h"

namespace {

using engine::GameObject;

// The scene keeps the object after the local handle goes away, so the plain pointer stays usable
// in the test.
engine::Image* NewImage(const std::string& name = "Image") {
    auto go = engine::New<GameObject>(name, std::make_unique<engine::RectTransform>());
    return go->AddComponent<engine::Image>();
}

class PresetAnimationTest : public ::testing::Test {
protected:
    // The template has to be registered before _instance is first asked for.
    void SetUp() override { PresetAnimation::RegisterTemplate(); }
    engine::TestHost host;
};

TEST_F(PresetAnimationTest, SharedInstanceComesFromItsTemplateOnce) {
    // The first call makes the object and later calls return the same one. The count of 1 at the
    // end shows that the registered template is not found as a second instance.
    PresetAnimation* first = PresetAnimation::_instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Name(), "[PresetAnimation]");
    EXPECT_EQ(first->transform()->parent(), nullptr);
    EXPECT_EQ(first->transform()->localPosition(), engine::Vector3(10000, 20000, 30000));
    EXPECT_EQ(PresetAnimation::_instance(), first);
    EXPECT_NE(PresetAnimation::heartBeatText_M(), nullptr);
    EXPECT_EQ(GameObject::FindObjectsOfType<PresetAnimation>().size(), 1u);
}

TEST_F(PresetAnimationTest, ClockStepsAtOnceThenAtItsRateAndLosesNoTime) {
    engine::Image* image = NewImage();
    PresetAnimation::GetHeartBeat()->Start(image);
    PresetAnimation* clock = PresetAnimation::_instance();
    host.RunFrames(1);
    // The heartbeat falls from 2.0 to 0.3, a drop of 1.7, in 0.6 s. One frame at 60 fps is about
    // 0.0167 s, so alpha ends up close to 1.953.
    EXPECT_NEAR(image->color().a, 2.0f - host.frameDelta() / 0.6f * 1.7f, 1e-4)
        << "the first frame steps at once, with that frame's time, from the pulse's maximum";
    // Count steps over 60 frames at 60 fps: every second or third frame.
    std::vector<int> stepFrames;
    float lastNext = clock->nextTime;
    // These 60 frames and the one above make the 61 in the last check, where clock->dt is the time
    // gathered since the latest step and not yet handed out.
    for (int f = 0; f < 60; ++f) {
        host.RunFrames(1);
        // nextTime changes when the clock steps, so a difference marks a frame with a step.
        if (clock->nextTime != lastNext) stepFrames.push_back(f);
        lastNext = clock->nextTime;
    }
    // A step every third frame, the slowest rate accepted, gives 20 in 60 frames.
    ASSERT_GE(stepFrames.size(), 20u);
    for (std::size_t i = 1; i < stepFrames.size(); ++i) {
        const int gap = stepFrames[i] - stepFrames[i - 1];
        EXPECT_TRUE(gap == 2 || gap == 3) << gap;
    }
    // The steps hand over every frame's time: the cross-fade's clock, which counts up, holds all of it.
    EXPECT_NEAR(PresetAnimation::MultiImageSwaps()->time + clock->dt, 61 * host.frameDelta(), 1e-4);
}

TEST_F(PresetAnimationTest, DisabledClockHoldsEveryPhase) {
    PresetAnimation::_instance();
    host.RunFor(0.3f);
    // If all 0.3 s were handed on this would be 2.0 - 1.7 * 0.3 / 0.6 = 1.15; time still waiting
    // for the next step leaves it slightly higher.
    const float alpha = PresetAnimation::GetHeartBeat()->alpha;
    // The 3 s that pass while the clock is off are not counted, neither now nor after it is
    // switched on again.
    PresetAnimation::enable(false);
    host.RunFor(3.0f);
    EXPECT_EQ(PresetAnimation::GetHeartBeat()->alpha, alpha);
    PresetAnimation::enable(true);
    host.RunFrames(1);
    EXPECT_NEAR(PresetAnimation::GetHeartBeat()->alpha, alpha, 0.1f) << "goes on from where it stopped";
}

TEST_F(PresetAnimationTest, TimeScaleZeroStopsClockAndCallbacks) {
    PresetAnimation::_instance();
    std::vector<float> values;
    PresetAnimation::CallbacksUpdater::AddCallback("k", [&](float v) { values.push_back(v); });
    host.RunFor(0.5f);
    const float alpha = PresetAnimation::GetHeartBeat()->alpha;
    engine::Time::timeScale(0);
    // The last value received is compared, not the number of calls, so it does not matter whether
    // callbacks go on being called while time stands still.
    const float last = values.back();
    host.RunFor(1.0f);
    EXPECT_EQ(PresetAnimation::GetHeartBeat()->alpha, alpha);
    EXPECT_EQ(values.back(), last);
    // The scale is global and would hold back time in later tests.
    engine::Time::timeScale(1);
}

struct PulseCase {
    const char* name;
    float at;
    float alpha;
};

TEST(ImagePulseTest, PulsesFollowTheirTriangleWaves) {
    engine::TestHost host;
    // Advances in steps of 0.01 s. The small margin keeps rounding in t from adding one step too
    // many.
    auto step = [](ImagePulse& pulse, float total) {
        for (float t = 0; t < total - 1e-4f; t += 0.01f) pulse.Update(0.01f);
    };
    PresetAnimation::HeartBeat heart;
    // An update of no length shows the starting point, which is the top of the wave.
    heart.Update(0);
    EXPECT_FLOAT_EQ(heart.alpha, 2.0f);
    // 60 steps reach 0.6 s and the bottom of the wave; the next 60 climb back to the top at 1.2 s.
    step(heart, 0.6f - 0.001f);
    EXPECT_NEAR(heart.alpha, 0.3f, 0.01f);
    step(heart, 0.6f);
    EXPECT_NEAR(heart.alpha, 2.0f, 0.05f);

    PresetAnimation::WorldMapIconAnim map;
    PresetAnimation::EnergyCrystalAnim crystal;
    // 9 lies above the values expected here, so the first pass replaces it. Over 5 s the loop
    // finds the bottom of both waves without needing to know their periods.
    float lowestMap = 9, lowestCrystal = 9;
    for (int i = 0; i < 500; ++i) {
        map.Update(0.01f);
        crystal.Update(0.01f);
        lowestMap = std::min(lowestMap, map.alpha);
        lowestCrystal = std::min(lowestCrystal, crystal.alpha);
    }
    EXPECT_NEAR(lowestMap, 0.5f, 0.01f);
    EXPECT_NEAR(lowestCrystal, 0.0f, 0.01f);
}

TEST(ImagePulseTest, TwiceRegisteredImageNeedsTwoStops) {
    engine::TestHost host;
    PresetAnimation::HeartBeat heart;
    engine::Image* image = NewImage();
    image->color({1, 0, 0, 1});
    // Starting the same image twice makes two entries, while null makes none. Stop takes one entry
    // away, so as many stops as starts are needed.
    heart.Start(image);
    heart.Start(image);
    heart.Start(static_cast<engine::Image*>(nullptr));
    EXPECT_EQ(heart.images.size(), 2u);
    // Stop turns the image white even though one entry remains. The next Update gives it a pulsing
    // alpha again: 2.0 - 1.7 * 0.3 / 0.6 = 1.15.
    heart.Stop(image);
    EXPECT_EQ(image->color(), engine::Color::white());
    heart.Update(0.3f);
    EXPECT_LT(image->color().a, 2.0f) << "still pulsing";
    heart.Stop(image);
    EXPECT_TRUE(heart.images.empty());
    engine::Image* other = NewImage();
    other->color({0, 0, 1, 1});
    heart.Stop(other);
    EXPECT_EQ(other->color(), engine::Color(0, 0, 1, 1)) << "an unregistered image is left alone";
}

TEST(ColourBeatTest, RedTextHoldsFullRedAroundTheMiddleOfTheCycle) {
    engine::TestHost host;
    auto go = engine::New<GameObject>("Red");
    auto* mesh = go->AddComponent<TextMesh>();
    // One text is enough; the other two may be null.
    PresetAnimation::Group_BeatTextTween beat(mesh, nullptr, nullptr);
    beat.Update(0);
    EXPECT_EQ(mesh->material->color(), engine::Color(1, 1, 1, 1));
    // Green falls from 1 to 0.3 by 0.6 s, is still there at 1.0 s and has begun to rise at 1.2 s,
    // so the wave has a flat bottom where the heartbeat has a point.
    for (float t = 0; t < 0.6f; t += 0.01f) beat.Update(0.01f);
    EXPECT_NEAR(mesh->material->color().g, 0.3f, 1e-4) << "at 0.6 s";
    for (float t = 0; t < 0.4f; t += 0.01f) beat.Update(0.01f);
    EXPECT_NEAR(mesh->material->color().g, 0.3f, 1e-4) << "at 1.0 s";
    for (float t = 0; t < 0.2f; t += 0.01f) beat.Update(0.01f);
    EXPECT_GT(mesh->material->color().g, 0.3f) << "at 1.2 s";
}

TEST(TwoSecondSwapTest, ShowsStateTwoFirstAndAdvancesTheTextIndexAtEachChange) {
    engine::TestHost host;
    // Both are static and may hold values from an earlier test; true matches the positive val at
    // time 0.
    PresetAnimation::TextIndex = 0;
    PresetAnimation::lastPositive = true;
    engine::Image* one = NewImage("One");
    engine::Image* two = NewImage("Two");
    PresetAnimation::ImageShareColor::AddToSet1(one);
    PresetAnimation::ImageShareColor::AddToSet1(two);
    PresetAnimation::ImageShareColor::AddToSet2(two);  // moves it
    EXPECT_EQ(PresetAnimation::ImageShareColor::material1_Images.size(), 1u);

    PresetAnimation::Group_2SecondsTween swap(nullptr, nullptr, nullptr);
    // At time 0 val is at 3. Set 2 takes a positive val as its alpha while set 1 is hidden; once
    // val is below 0, set 2 is hidden instead.
    swap.Update(0);
    EXPECT_NEAR(swap.val, 3, 1e-5);
    EXPECT_EQ(one->color().a, 0);
    EXPECT_NEAR(two->color().a, 3, 1e-5);
    // The three runs end at 1.05, 3.05 and 5.05 s. In each of them val changes sign once, which
    // moves TextIndex on by one.
    for (int i = 0; i < 105; ++i) swap.Update(0.01f);  // past 1 s
    EXPECT_LT(swap.val, 0);
    EXPECT_EQ(PresetAnimation::TextIndex, 1);
    EXPECT_EQ(two->color().a, 0);
    for (int i = 0; i < 200; ++i) swap.Update(0.01f);
    EXPECT_EQ(PresetAnimation::TextIndex, 2);

    PresetAnimation::TextIndex = 59;
    // Keeps the stored sign in line with val, so that the next count comes from a real change of
    // sign.
    PresetAnimation::lastPositive = swap.val > 0;
    for (int i = 0; i < 200; ++i) swap.Update(0.01f);
    EXPECT_EQ(PresetAnimation::TextIndex, 0) << "wraps at 60";
    // The sets are static, so the images are taken out before the test ends; removal also restores
    // white.
    PresetAnimation::ImageShareColor::Remove(one);
    PresetAnimation::ImageShareColor::Remove(two);
    EXPECT_EQ(one->color(), engine::Color::white());
}

TEST(CrossFadeTest, StatesFadeInHoldAndOutInTurn) {
    engine::TestHost host;
    PresetAnimation::Swaps swaps;
    engine::Image* a = NewImage("A");
    engine::Image* b = NewImage("B");
    // An empty first state registers nothing.
    swaps.Start({}, {b});
    EXPECT_TRUE(swaps.samples.empty());
    swaps.Start({a}, {b});
    EXPECT_EQ(a->color().a, 0);
    // val runs at 2 per duration, so the updates below bring it to 0.1, 0.2, 0.6 and 1.1. A fade
    // takes 0.2 of val: 0.1 / 0.2 gives alpha 0.5, and at 1.1 the second state is at (1.1 - 1) /
    // 0.2 = 0.5 of its own.
    const float d = swaps._duration;
    swaps.Update(d * 0.05f);  // val 0.1: fading in
    EXPECT_NEAR(a->color().a, 0.5f, 1e-4);
    EXPECT_EQ(b->color().a, 0);
    swaps.Update(d * 0.05f);  // val exactly 0.2: neither changes
    EXPECT_NEAR(a->color().a, 0.5f, 1e-4);
    swaps.Update(d * 0.2f);   // val 0.6: hold
    EXPECT_EQ(a->color().a, 1);
    swaps.Update(d * 0.25f);  // val 1.1: state 2 fades in
    EXPECT_EQ(a->color().a, 0);
    EXPECT_NEAR(b->color().a, 0.5f, 1e-3);
}

TEST(CrossFadeTest, StopTakesImagesOutOfEverySample) {
    engine::TestHost host;
    PresetAnimation::Swaps swaps;
    engine::Image* a = NewImage("A");
    engine::Image* b = NewImage("B");
    engine::Image* c = NewImage("C");
    swaps.Start({a}, {b});
    swaps.Start({a, c}, {b});
    // a and b leave both samples. The first is then empty and is dropped; the second keeps c, so
    // one sample with one state 1 image remains.
    swaps.Stop({a}, {b});
    // Asserted rather than expected, since the next line indexes the first sample.
    ASSERT_EQ(swaps.samples.size(), 1u);
    EXPECT_EQ(swaps.samples[0].state1Images.size(), 1u);
    EXPECT_EQ(a->color(), engine::Color::white());

    PresetAnimation::ImageNText mixed;
    mixed.Start({a}, {b});
    mixed.Stop(a);
    // With this call both states have lost their image, so the sample itself is dropped.
    mixed.Stop(static_cast<engine::Graphic*>(b));
    EXPECT_TRUE(mixed.samples.empty());
}

TEST(CallbacksUpdaterTest, OneTriangleValueForEveryKey) {
    engine::TestHost host;
    using U = PresetAnimation::CallbacksUpdater;
    // Asking for a key or removing one while nothing is registered must not create the trigger
    // object.
    EXPECT_FALSE(U::HasCallback("x"));
    U::RemoveCallback("x");
    EXPECT_EQ(GameObject::Find("[CallbacksTrigger]"), nullptr);

    std::vector<float> a, b;
    engine::LogCapture log;
    // Both keys are added before a frame runs, so a and b collect the same number of values and
    // can be compared whole.
    U::AddCallback("a", [&](float v) { a.push_back(v); });
    // A key already in use is logged and keeps its first callback; the second would fail the test
    // if it were called.
    U::AddCallback("a", [&](float) { FAIL() << "the first callback stays"; });
    EXPECT_TRUE(log.Contains("Key existed!"));
    U::AddCallback("b", [&](float v) { b.push_back(v); });
    // The value climbs from 0 to 1 in the first second and falls back to 0 in the next.
    host.RunFor(1.0f);
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a, b);
    EXPECT_NEAR(a.back(), 1.0f, 0.02f);
    host.RunFor(1.0f);
    EXPECT_NEAR(a.back(), 0.0f, 0.02f);

    // The trigger object stays while a key is left. Removing the last key destroys it, which takes
    // a frame to show.
    U::RemoveCallback("a");
    EXPECT_TRUE(U::HasCallback("b"));
    U::RemoveCallback("b");
    host.RunFrames(1);
    EXPECT_EQ(GameObject::Find("[CallbacksTrigger]"), nullptr);
    EXPECT_FALSE(U::HasCallback("b"));

    std::vector<float> fresh;
    U::AddCallback("c", [&](float v) { fresh.push_back(v); });
    // Two frames are about 0.033 s, so a value that climbs by 1 per second from 0 stays under the
    // 0.05 allowed.
    host.RunFrames(2);
    ASSERT_FALSE(fresh.empty());
    EXPECT_LT(fresh.front(), 0.05f) << "a new trigger starts again at 0";
}

}  // namespace

#include "ui/PresetAnimation/TextToggle.h"

namespace {

TEST(TextToggleTest, LabelsTakeTheirStringAtTheTextIndexAndWrapAtSixty) {
    engine::TestHost host;
    using TT = PresetAnimation::TextToggle;
    auto go = engine::New<GameObject>("Label", std::make_unique<engine::RectTransform>());
    auto* text = go->AddComponent<engine::Text>();
    auto other = engine::New<GameObject>("Other", std::make_unique<engine::RectTransform>());
    auto* second = other->AddComponent<engine::Text>();
    // Strings are picked by the text index modulo their number: index 59 gives 59 % 2 = 1, so Y,
    // for the first label and 3, so 4, for the second. At index 0 the second label jumps from 4
    // back to 1 instead of going on to 5.
    TT::Start(text, "A", "B");
    TT::Start(second, std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7"});
    // A second Start for a label swaps its strings but keeps its slot, so there are still two
    // samples with this label first.
    TT::Start(text, std::vector<std::string>{"X", "Y"});  // replaced in its place
    ASSERT_EQ(TT::samples.size(), 2u);
    EXPECT_EQ(TT::samples[0].textContentObject.Get(), text);
    TT::_Step(59, 0.5f);
    EXPECT_EQ(text->text(), "Y");
    EXPECT_EQ(second->text(), "4");  // 59 % 7
    TT::_Step(0, 0.5f);
    EXPECT_EQ(second->text(), "1") << "back to the first string after index 59";
    // Stop puts back the first string and white. The other label is still registered, so the
    // static list is cleared by hand afterwards.
    TT::Stop(text, nullptr);
    EXPECT_EQ(text->text(), "X");
    EXPECT_EQ(text->color(), engine::Color::white());
    TT::samples.clear();
}

}  // namespace
