/*
 * Checks the table of live effects: stepping through it, naming positions and putting the matching
 * filter on the main camera. Two numbers must be kept apart: m_EffectIndex is the position in the
 * table, m_EffectID the effect actually applied, and the first can move without the second.
 * Positions take effect only after Ready and EffectsOn, and a GIF recording blocks them for a
 * while. At most one filter may be on the camera at a time, and none at position 0.
 */
#include <gtest/gtest.h>

#include "RigScene.h"
#include "camera/filters/CameraFilters.h"
#include "camera/filters/CustomCameraFilter_ColorFilter.h"

namespace cameratest {
namespace {

class LiveEffectTableTest : public RigScene {};

TEST_F(LiveEffectTableTest, SetupBuildsSeventySixPositionsAndTheSliderSetUpLeavesEffectsOffAtFive) {
    // Positions run from 0 to 75. Position 0 stands for no effect, which is why the total shown to
    // the user is one less than the list's size.
    EXPECT_EQ(rig->effectActionList.size(), 76u);
    EXPECT_EQ(rig->m_EffectTotal, 75);
    Ready();
    EXPECT_EQ(screen.sliderTotal, 75);
    EXPECT_FALSE(rig->IsEffectEnabled());
    // Position 5 is already chosen while nothing is applied; turning effects on then starts there.
    EXPECT_EQ(rig->m_EffectIndex, 5);
    EXPECT_EQ(rig->m_EffectID, 0);
    EXPECT_TRUE(Filters().empty());
    EXPECT_FALSE(canvasSwitch->IsCameraSpace());

    EffectsOn();
    EXPECT_EQ(screen.names.back(), "Sweet (5/75)");
    EXPECT_EQ(rig->m_EffectID, 5);
    EXPECT_EQ(screen.sliderValues.back(), 5);
    EXPECT_TRUE(canvasSwitch->IsCameraSpace());
}

TEST_F(LiveEffectTableTest, NextAndPreviousWrapAndNameThePositionExceptAtZero) {
    Ready();
    EffectsOn();
    struct Step {
        int from;
        bool next;
        int position;
        const char* shown;
        int id;
    };
    // The first two rows wrap at the ends, 75 to 0 and 0 to 75. IDs don't follow positions, as
    // position 61 has ID 64, so neither number can be worked out from the other.
    const Step steps[] = {
        {75, true, 0, "No Effect", 0},
        {0, false, 75, "Our Love (75/75)", 57},
        {60, true, 61, "Grayscale  (61/75)", 64},
        {1, false, 0, "No Effect", 0},
        {26, true, 27, "Swimming Pool (27/75)", 45},
        {28, false, 27, "Swimming Pool (27/75)", 45},
        {71, true, 72, "Earth Quake (72/75)", 76},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.shown);
        // Sets the place to step from; the checks apply to the step that follows.
        rig->SetEffectIndex(step.from);
        if (step.next) rig->NextEffect();
        else rig->PreviousEffect();
        EXPECT_EQ(rig->m_EffectIndex, step.position);
        EXPECT_EQ(screen.names.back(), step.shown);
        EXPECT_EQ(rig->m_EffectID, step.id);
        const auto filters = Filters();
        // No frame runs inside this loop, so the old filter has to be gone from the camera by the
        // time the step returns.
        ASSERT_EQ(filters.size(), step.position == 0 ? 0u : 1u) << "one filter at a time";
        if (!filters.empty()) {
            EXPECT_EQ(filters[0]->ID, step.id);
            EXPECT_EQ(rig->m_CameraFilterBase.Get(), filters[0]);
        }
    }
}

TEST_F(LiveEffectTableTest, EveryPositionAppliedInTurnLeavesExactlyItsOwnFilterAndFramesRunBetween) {
    Ready();
    EffectsOn();
    // The frame after each choice lets the filter run before the next one replaces it, unlike
    // quick steps without frames between.
    for (int position = 0; position <= 75; ++position) {
        rig->SetEffectByIndex(position);
        host.RunFrames(1);
        EXPECT_EQ(Filters().size(), position == 0 ? 0u : 1u) << "position " << position;
    }
    rig->SetEffectByIndex(0);
    EXPECT_TRUE(Filters().empty());
    EXPECT_EQ(rig->m_EffectID, 0);
}

TEST_F(LiveEffectTableTest, WhileAGifRecordsASwitchIsRefusedButASwipeStillMovesThePosition) {
    Ready();
    EffectsOn();
    screen.recording = true;
    // The position goes from 5 to 6 before the recording is taken into account, so only the
    // applying is refused.
    rig->NextEffect();
    EXPECT_EQ(rig->m_EffectIndex, 6) << "the swipe moved the position";
    EXPECT_EQ(rig->m_EffectID, 5) << "and applied nothing";
    // A direct choice is refused as a whole: the position stays at 6 instead of going to 40.
    rig->SetEffectByIndex(40);
    EXPECT_EQ(rig->m_EffectIndex, 6);
    EXPECT_EQ(screen.refusals, 2);
    ASSERT_EQ(Filters().size(), 1u);
    EXPECT_EQ(Filters()[0]->ID, 5);

    screen.recording = false;
    // Applies the position left behind by the refused swipe, so the two numbers agree again.
    rig->SetCurrentEffect();
    EXPECT_EQ(rig->m_EffectID, 6);
    EXPECT_EQ(screen.names.back(), "Sweet Mix (6/75)");
}

TEST_F(LiveEffectTableTest, WithEffectsOffStepsAndChoicesChangeNothing) {
    Ready();
    // Counted beforehand to show that no name appears either, not even the current one again.
    const std::size_t shown = screen.names.size();
    rig->NextEffect();
    rig->PreviousEffect();
    rig->SetEffectByIndex(30);
    EXPECT_EQ(rig->m_EffectIndex, 5);
    EXPECT_EQ(rig->m_EffectID, 0);
    EXPECT_TRUE(Filters().empty());
    EXPECT_EQ(screen.names.size(), shown);
}

TEST_F(LiveEffectTableTest, TwentySevenThenTwentyEightKeepsOneCausticFilterWithTheSecondRowsSlots) {
    Ready();
    EffectsOn();
    // This position and the next use the same filter class and the same ID 45 with different
    // slots. If the switch went by class or ID alone, the values of 27 would stay in place under
    // the name of 28.
    rig->SetEffectByIndex(27);
    host.RunFrames(1);
    rig->SetEffectByIndex(28);
    const auto caustics = rig->m_MainCamera->gameObject()->GetComponents<CameraFilter_Caustic>();
    ASSERT_EQ(caustics.size(), 1u);
    const CameraFilterBase& f = *caustics[0];
    EXPECT_EQ(f.ID, 45);
    EXPECT_EQ(f.name3, "Distance");
    EXPECT_FLOAT_EQ(f.value3, 0.7f);
    EXPECT_FLOAT_EQ(f.defaultValue3, 0.7f);
    EXPECT_EQ(f.name4, "Speed");
    EXPECT_FLOAT_EQ(f.value4, 2);
    EXPECT_FLOAT_EQ(f.minValue4, -2);
    EXPECT_FLOAT_EQ(f.maxValue2, 2);
    // A slot is enabled when the row gives it a name, so four named slots leave the fifth off.
    EXPECT_TRUE(f.enable1 && f.enable2 && f.enable3 && f.enable4);
    EXPECT_FALSE(f.enable5) << "the fifth slot has no name";
    EXPECT_EQ(screen.names.back(), "Energy Shockwave (28/75)");
}

TEST_F(LiveEffectTableTest, PlainRowsHandTheirValuesAndPicturesToTheFilter) {
    Ready();
    EffectsOn();
    struct Row {
        int position;
        std::array<float, 5> values;
        const char* picture;
    };
    // Values stand in slot order from value1 to value5, and an empty picture name means that the
    // row uses none.
    const Row rows[] = {
        {5, {0.2f, 0.15f, 0.22f, 0.15f, 0}, ""},
        {16, {0, -0.1f, 0.1f, 0.6f, 0}, ""},
        {62, {2, 0, 1.23f, 0, 0}, ""},
        {63, {0.7f, 1, 1, 1, 0.2f}, "Drov_Blizzard"},
        {66, {0.7f, 1, 2, 0.4f, 0.03f}, "Drov_SnowDrop01"},
        {75, {0.7f, 1, 1.5f, 0.45f, 0}, "Drov_Heart01"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.position);
        rig->SetEffectByIndex(row.position);
        ASSERT_EQ(Filters().size(), 1u);
        const CameraFilterBase& f = *Filters()[0];
        // Exact comparison of floats works here only because the values are handed over unchanged;
        // any arithmetic on the way would call for a tolerance.
        EXPECT_EQ((std::array<float, 5>{f.value1, f.value2, f.value3, f.value4, f.value5}), row.values);
        EXPECT_EQ(f.textureFileName, row.picture);
        EXPECT_FALSE(f.enable1) << "a plain row names no slot";
    }
    rig->SetEffectByIndex(5);
    // The checks on the filter's own fields come after a frame has run: value1 to value4 arrive as
    // red, green, blue and fade, here 0.2, 0.15, 0.22 and 0.15.
    host.RunFrames(1);
    auto* tint = rig->m_MainCamera->gameObject()->GetComponent<CustomCameraFilter_ColorFilter>();
    ASSERT_NE(tint, nullptr);
    EXPECT_FLOAT_EQ(tint->ChangeRed, 0.2f);
    EXPECT_FLOAT_EQ(tint->ChangeGreen, 0.15f);
    EXPECT_FLOAT_EQ(tint->ChangeBlue, 0.22f);
    EXPECT_FLOAT_EQ(tint->Fade, 0.15f);
}

}  // namespace
}  // namespace cameratest
