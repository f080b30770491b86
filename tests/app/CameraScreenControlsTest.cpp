/*
 * Sends taps, swipes and slider moves to the camera screen and checks which of them reach the
 * effect controls. Input goes either through InputScript, which plays a gesture over the next
 * frames, or straight into the touch router where a test needs an exact speed. The router, the
 * dialogs and GifLibrary's flag are shared between the steps of a test, so what one step switches
 * on is switched off again before the next relies on it.
 */
#include <gtest/gtest.h>

#include "CameraScreenFixture.h"
#include "engine/input/InputScript.h"
#include "engine/ui/Image.h"
#include "library/screen/GifLibrary.h"
#include "foundation/Locale.h"
#include "ui/templates/TemplateParts.h"
#include "ui/DBlockLayer.h"

namespace {

using CameraScreenControlsTest = CameraScreenFixture;

// Corners 0 and 2 lie opposite each other, so half their sum is the middle: (100, 40) and (200,
// 80) give (150, 60). The object must exist and have a RectTransform, as the result is used at
// once.
engine::Vector2 CentreOf(const std::string& name) {
    engine::Vector3 corners[4];
    static_cast<engine::RectTransform*>(engine::GameObject::Find(name)->transform())->GetWorldCorners(corners);
    return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
}

TEST_F(CameraScreenControlsTest, SwipesOverTheCameraImageStepTheEffect) {
    OpenCameraScreen();
    EXPECT_FALSE(Manager().effectEnabled) << "the first slider set-up turns the effect off";
    Tap("Btn_Effect");
    ASSERT_TRUE(Manager().effectEnabled);
    ASSERT_EQ(Rig().m_EffectIndex, 5);
    KeepScreenshot("lumora-camera-effect.png");
    const engine::Vector2 image{180, 380};
    engine::InputScript::Swipe(image, {image.x - 200, image.y}, 2);
    // More frames than the swipe's two, so that the release has been handled as well.
    host->RunFrames(6);
    EXPECT_EQ(Rig().m_EffectIndex, 6) << "a swipe to the left is the next effect";
    EXPECT_TRUE(TouchManager::IsSwipe);

    TouchManager& router = *TouchManager::Instance();
    struct Case {
        const char* what;
        std::function<void()> arrange;
        float velocity;
        engine::SwipeDirection direction;
        int expected;
    };
    // The cases run in order on one shared index. Speed 999 leaves it at 6, speed 1000 to the
    // right steps back to 5, and each later case is stopped by its own condition and must leave
    // that 5 alone.
    const Case cases[] = {
        {"slower than 1000", [] {}, 999, engine::SwipeDirection::Right, 6},
        {"1000 to the right", [] {}, 1000, engine::SwipeDirection::Right, 5},
        {"up", [] {}, 3000, engine::SwipeDirection::Up, 5},
        {"while a GIF records", [&] { router.IsGIFRecording(true); }, 3000, engine::SwipeDirection::Left, 5},
        {"with a dialog open", [&] {
             DDialog* dialog = DDialog::Create(DTopCanvas::Instance()->transform());
             dialog->AddButton("OK");
             dialog->Show();
         }, 3000, engine::SwipeDirection::Left, 5},
        {"while the GIF library shows", [] { GifLibrary::IsShowing = true; }, 3000, engine::SwipeDirection::Left, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.arrange();
        // The finger goes down on the image first, because the start of a swipe decides whose it
        // is.
        router.OnFingerDown(0, image);
        router.OnSwipe(0, image, c.direction, c.velocity);
        EXPECT_EQ(Rig().m_EffectIndex, c.expected);
        // Undone after every case, needed or not, so that a condition set by one cannot be what
        // stops the next.
        router.IsGIFRecording(false);
        GifLibrary::IsShowing = false;
        AnswerDialogs();
    }
    // A swipe that begins on a button is the button's.
    engine::InputScript::Swipe(CentreOf("Btn_Effect"), {CentreOf("Btn_Effect").x + 200, CentreOf("Btn_Effect").y}, 2);
    host->RunFrames(6);
    EXPECT_EQ(Rig().m_EffectIndex, 5);
}

TEST_F(CameraScreenControlsTest, ATapIsSwallowedByAnOpenDialogAndIgnoredOverAMask) {
    OpenCameraScreen();
    DDialog* dialog = DDialog::Create(DTopCanvas::Instance()->transform());
    dialog->AddButton("OK");
    dialog->Show();
    host->RunFor(0.3f);
    sounds.clear();
    Tap("Btn_Effect");
    EXPECT_FALSE(TouchManager::Instance()->IsEffect) << "cleared, though nothing ran";
    EXPECT_FALSE(Manager().effectEnabled);
    EXPECT_EQ(Played("di"), 0);
    AnswerDialogs();

    DBlockLayer* mask = DBlockLayer::CreateScreenBlockingMask(DTopCanvas::Instance()->transform(), {0, 0, 0, 0.2f});
    ASSERT_NE(mask, nullptr);
    host->RunFrames(2);
    Tap("Btn_Effect");
    EXPECT_FALSE(Manager().effectEnabled) << "the mask was hit with the button";
    mask->Exit();
    host->RunFor(0.5f);
    // The same tap works once the mask has gone, so the mask is what stopped it before.
    Tap("Btn_Effect");
    EXPECT_TRUE(Manager().effectEnabled);
}

TEST_F(CameraScreenControlsTest, APickHoldsOnlyWhenTheFingerLeavesOverTheButtonItWentDownOn) {
    OpenCameraScreen();
    engine::Transform* top = DTopCanvas::Instance()->transform();
    // The two rectangles carry just the names of the picker's buttons, and 400 between their
    // centres at a width of 300 keeps them from overlapping.
    for (auto [name, x] : {std::pair{"Btn_PickColorOK", 200.0f}, std::pair{"Btn_PickColorCancel", -200.0f}}) {
        engine::RectTransform* rect = TemplateParts::UIChild(top, name, {300, 200});
        rect->anchoredPosition({x, 0});
        TemplateParts::Fill(rect, {1, 1, 1, 1});
    }
    host->RunFrames(2);
    struct Case {
        const char* from;
        const char* to;
        bool held;
    };
    // IsPickerDone is set by either button, as long as down and up fall on the same one.
    for (const Case& c : {Case{"Btn_PickColorOK", "Btn_PickColorCancel", false}, Case{"Btn_PickColorOK", "Btn_PickColorOK", true},
                          Case{"Btn_PickColorCancel", "Btn_PickColorCancel", true}}) {
        SCOPED_TRACE(std::string(c.from) + " to " + c.to);
        engine::InputScript::Drag({CentreOf(c.from), CentreOf(c.to)}, 4);
        host->RunFrames(7);
        EXPECT_EQ(TouchManager::Instance()->IsPickerDone, c.held);
    }
}

TEST_F(CameraScreenControlsTest, TheEffectSliderShowsItsValueAndAppliesHalfASecondAfterTheLastMove) {
    OpenCameraScreen();
    Tap("Btn_Effect");
    const int total = Rig().m_EffectTotal;
    ASSERT_EQ(total, 75);
    Manager().slider_Effect_Top->m_Slider->value(12);
    host->RunFrames(1);
    EXPECT_EQ(TextOf(Manager().text_ShowValue), "12 / 75");
    EXPECT_TRUE(Manager().text_ShowValue->gameObject()->activeSelf());
    EXPECT_TRUE(Manager()._settingEffect) << "not applied while the value is being chosen";
    host->RunFor(0.6f);
    EXPECT_FALSE(Manager()._settingEffect);
    EXPECT_NE(TextOf(Manager().text_EffectName).find("(12/75)"), std::string::npos) << TextOf(Manager().text_EffectName);
    host->RunFor(1.2f);
    EXPECT_FALSE(Manager().text_ShowValue->gameObject()->activeSelf()) << "the toast hides when its time is up";
}

TEST_F(CameraScreenControlsTest, WhileAGifRecordsTheEffectStaysAndTheRefusalToastComesOncePerThreeSeconds) {
    OpenCameraScreen();
    TouchManager::Instance()->IsGIFRecording(true);
    EXPECT_FALSE(Manager().slider_Effect_Top->gameObject()->activeSelf());
    const std::string refused = Locale::t("LABEL_16");
    Tap("Btn_Effect");
    // Both taps fall within the three seconds, so the second is refused without a new toast.
    Tap("Btn_Effect");
    EXPECT_EQ(Bubbles(refused), 1);
    EXPECT_FALSE(Manager().effectEnabled);
    Manager().SwitchOnOffEffect(true, true);
    EXPECT_TRUE(Manager().effectEnabled) << "a forced switch passes";
    TouchManager::Instance()->IsGIFRecording(false);
    EXPECT_TRUE(Manager().slider_Effect_Top->gameObject()->activeSelf());
}

}  // namespace
