/*
 * Checks the add-on that sizes the sampling square, confirms or cancels a sample, offers to save
 * it and can pause picking. The tests open a panel, fetch the add-on from it and mix scripted
 * touches with direct calls of the button handlers. Sampling runs over several frames: it is
 * started, given time, then confirmed or cancelled, and the sample arrives a frame or more later.
 * The waits between the steps are therefore part of what is checked.
 */
#include <gtest/gtest.h>

#include "PickerFixture.h"
#include "colorpicker/PickerRectComponent.h"

namespace {

using PickerRectTest = PickerFixture;

TEST_F(PickerRectTest, HandleDistancesGiveSizesInStepsWithinTheLimits) {
    PickerRectComponent rect;
    // From 49 on, the cases fit the distance less 48, rounded up to a multiple of 4: 53 leaves 5
    // and gives 8, 100 gives 52, and 303 leaves 255 and gives 256. The pairs 23/24 and 52/53 sit
    // on either side of a step; 1 and 256 are the limits.
    const std::pair<int, int> cases[] = {{0, 1}, {23, 1}, {24, 4}, {49, 4}, {52, 4}, {53, 8},
                                         {100, 52}, {303, 256}, {304, 256}, {5000, 256}};
    for (auto [distance, size] : cases) EXPECT_EQ(rect.SizeForHandleDistance(distance), size) << distance;
}

TEST_F(PickerRectTest, DraggingTheHandleResizesTheSquareAndTheHandleReturnsToRest) {
    TintPicker* picker = Open();
    auto* addOn = picker->GetAddOn<PickerRectComponent>();
    ASSERT_NE(addOn, nullptr);
    // Both positions are copied before the drag, because the handle moves with it and the expected
    // distance is worked out from where it started.
    const engine::Vector3 centre = picker->rectPicker->position();
    const engine::Vector3 handle = addOn->img_RectSizeHandle->transform()->position();
    EXPECT_NEAR(handle.x - centre.x, 128, 1e-3f) << "the first rest place";
    // Dragged to 100 screen pixels from the centre along x, y kept.
    engine::InputScript::Drag({{handle.x, handle.y}, {centre.x + 100, handle.y}}, 10);
    host.RunFrames(14);
    const float dx = 100, dy = handle.y - centre.y;
    // The distance is the diagonal, cut to a whole number, so the height that was kept counts too:
    // with dy at 128 it would be 162, not 100.
    const int expected = addOn->SizeForHandleDistance(static_cast<int>(std::sqrt(dx * dx + dy * dy)));
    EXPECT_EQ(picker->pickRectSize, expected);
    EXPECT_EQ(addOn->txt_ShowRectSize->text(), std::to_string(expected));
    host.RunFrames(2);
    const engine::Vector3 rest = addOn->img_RectSizeHandle->transform()->position();
    // The handle rests at least 90 from the centre on both axes. Beyond that it is 12 plus half
    // the square: a size of 256 gives 140, while 116 gives only 70 and so stays at 90.
    const int offset = std::max(90, 48 / 4 + expected / 2);
    EXPECT_NEAR(rest.x - centre.x, offset, 1e-3f);
    EXPECT_NEAR(rest.y - centre.y, offset, 1e-3f);
}

TEST_F(PickerRectTest, CancelKeepsTheHandleAndOkHidesItUntilTheSampleArrives) {
    TintPicker* picker = Open();
    auto* addOn = picker->GetAddOn<PickerRectComponent>();
    int confirmed = 0, cancelled = 0, saved = 0;
    addOn->m_OnConfirmButtonClicked = [&] { ++confirmed; };
    addOn->m_OnCancelButtonClicked = [&] { ++cancelled; };
    // Counts only calls that carry a texture, so a save without one would leave the count at 0.
    addOn->m_OnSaveTexture = [&](engine::Texture2D* texture) { saved += texture != nullptr; };

    // The square's button enters sampling mode; the guide shows one frame later.
    const engine::Vector3 at = picker->rectPicker->position();
    Tap({at.x, at.y});
    EXPECT_TRUE(picker->enableRectPicker);
    EXPECT_TRUE(addOn->m_GuideContainer->activeSelf());
    // Sampling gets 0.6 seconds to settle before a button handler is called; the handlers are
    // called directly, not tapped.
    host.RunFor(0.6f);
    addOn->CancelButtonClicked();
    host.RunFrames(2);
    EXPECT_EQ(cancelled, 1);
    EXPECT_FALSE(picker->enableRectPicker);
    EXPECT_TRUE(addOn->img_RectSizeHandle->gameObject()->activeSelf());

    // Enters sampling mode again, this time by the direct call instead of a tap on the square.
    picker->ReadColorFromRectPicker();
    host.RunFor(0.6f);
    addOn->ConfrimButtonClicked();
    // Checked before another frame runs: confirming has to hide the handle at once, and the next
    // frame brings it back.
    EXPECT_FALSE(addOn->img_RectSizeHandle->gameObject()->activeSelf());
    host.RunFrames(1);
    EXPECT_EQ(confirmed, 1);
    EXPECT_TRUE(addOn->img_RectSizeHandle->gameObject()->activeSelf()) << "back with the sample";
    EXPECT_TRUE(addOn->m_SaveContainer->activeSelf());
    // The save group is there with the sample, but its button is checked only after this wait.
    // Saving then disables the button at once, while the group itself gets another 0.3 seconds to
    // go.
    host.RunFor(0.3f);
    EXPECT_TRUE(addOn->btn_SavePicked->interactable());
    addOn->SaveCurrentTexture();
    EXPECT_EQ(saved, 1);
    EXPECT_FALSE(addOn->btn_SavePicked->interactable());
    host.RunFor(0.3f);
    EXPECT_FALSE(addOn->m_SaveContainer->activeSelf());
}

TEST_F(PickerRectTest, WithoutAFormatTheSaveGroupNeverShows) {
    TintPicker* picker = Open();
    // Set before sampling starts, so the format is already NONE when the sample arrives.
    picker->saveFileFormat = TintPicker::SaveFileFormat::NONE;
    auto* addOn = picker->GetAddOn<PickerRectComponent>();
    int saved = 0;
    addOn->m_OnSaveTexture = [&](engine::Texture2D*) { ++saved; };
    picker->ReadColorFromRectPicker();
    host.RunFor(0.6f);
    addOn->ConfrimButtonClicked();
    host.RunFor(0.3f);
    // Proves that a sample was taken; otherwise the hidden save group would say nothing about the
    // format.
    ASSERT_TRUE(picker->readTex);
    EXPECT_FALSE(addOn->m_SaveContainer->activeSelf());
    addOn->SaveCurrentTexture();
    EXPECT_EQ(saved, 0);
}

TEST_F(PickerRectTest, APanelWithoutSquareHidesTheAddOnAndAGoneAddOnHearsNothing) {
    TintPicker* bare = Open(TintPicker::GradientBarUsage::ColorGradient, false);
    EXPECT_FALSE(bare->GetAddOn<PickerRectComponent>()->gameObject()->activeSelf());

    TintPicker* picker = Open();
    // Destroyed at once, not at the end of a frame, so the add-on is already gone when sampling
    // starts.
    engine::Object::DestroyImmediate(picker->GetAddOn<PickerRectComponent>()->gameObject());
    picker->ReadColorFromRectPicker();
    host.RunFor(0.6f);
    // With the add-on gone there is no confirm handler to call, so a second call on the picker
    // takes the sample that the first one prepared.
    picker->ReadColorFromRectPicker();
    host.RunFrames(2);
    EXPECT_TRUE(picker->readTex) << "the sample still arrives";
}

TEST_F(PickerRectTest, ATouchOnAPauseObjectPausesPickingForItsFrames) {
    TintPicker* picker = Open();
    auto* addOn = picker->GetAddOn<PickerRectComponent>();
    addOn->m_PickerPauseObjects.emplace_back(picker->colorSpace->gameObject());
    addOn->m_PickerPauseEvent = PickerRectComponent::PickerPauseEventType::OnTouching;
    addOn->m_PickerPauseFrameNum = 2;
    const engine::Vector2 on = TexelPoint(picker, picker->colorSpace.Get(), 50, 50);
    // A drag from a point to the same point is a touch held still for 3 frames, which the
    // OnTouching pause needs.
    engine::InputScript::Drag({on, on}, 3);
    host.RunFrames(1);
    addOn->CheckPickerPause();
    EXPECT_TRUE(picker->isPaused);
    // One frame more than the pause of 2, so it has to have run out.
    host.RunFrames(3);
    EXPECT_FALSE(picker->isPaused);
    // A frame count of 0 means no automatic end: the pause is still on after five more frames.
    addOn->m_PickerPauseFrameNum = 0;
    // Lets the first scripted touch play out, so that the second is a new touch and not mixed with
    // it.
    host.RunFrames(engine::InputScript::PendingFrames() + 1);
    engine::InputScript::Drag({on, on}, 3);
    host.RunFrames(1);
    addOn->CheckPickerPause();
    host.RunFrames(5);
    EXPECT_TRUE(picker->isPaused) << "until someone clears it";
}

}  // namespace
