/*
 * Tests how the recording ratio is chosen and how two dark bands mask what lies outside it. The
 * manager works out the screen's own ratio one second after its start, looks it up in its list or
 * appends it, and stepping through the list then begins there. The mask tests set a ratio directly
 * and read the band offsets.
 */
#include <gtest/gtest.h>

#include "UiScene.h"
#include "gifcapture/RecorderSettingManager.h"

namespace gifcapturetest {
namespace {

class RecorderSettingManagerTest : public UiScene {
protected:
    // The manager with its two bands under one parent, as a screen holds them.
    RecorderSettingManager* Make() {
        auto parent = engine::New<engine::GameObject>("MaskParent", std::make_unique<engine::RectTransform>());
        parent->transform()->SetParent(top->transform(), false);
        auto band = [&](const char* name) {
            auto go = engine::New<engine::GameObject>(name, std::make_unique<engine::RectTransform>());
            go->transform()->SetParent(parent->transform(), false);
            go->AddComponent<engine::Image>()->color({0, 0, 0, 0.6f});
            return go;
        };
        auto managerObject = engine::New<engine::GameObject>("RecorderSettingManager");
        auto* manager = managerObject->AddComponent<RecorderSettingManager>();
        manager->displayRegionMaskA = band("MaskA").Get();
        manager->displayRegionMaskB = band("MaskB").Get();
        return manager;
    }
    // The cast holds because each band is created with a RectTransform.
    static engine::RectTransform* Band(const engine::Ref<engine::GameObject>& band) {
        return static_cast<engine::RectTransform*>(band->transform());
    }
};

TEST_F(RecorderSettingManagerTest, TheScreenRatioIsFoundOrAppendedASecondAfterStart) {
    struct Case {
        int width, height;
        // A zero-based index one before the screen's own entry. 16:9 is entry 1, so the option is
        // 0; an appended ratio is entry 5, so the option is 4.
        int option;
        // Long side first. 2340 / 1080 reduces to 13:6, while 1920 / 1200 is given as 16:10 and
        // not as 8:5.
        engine::Vector2 ratio;
        std::size_t entries;
    } cases[] = {
        {1080, 1920, 0, {16, 9}, 5},
        {1080, 2340, 4, {13, 6}, 6},
        {1200, 1920, 4, {16, 10}, 6},
        {1080, 1080, 3, {1, 1}, 5},
    };
    for (const Case& c : cases) {
        // Set before the manager is made, since the ratio is derived from the screen.
        engine::Screen::SetResolution(c.width, c.height);
        RecorderSettingManager* manager = Make();
        host.RunFrames(1);
        EXPECT_EQ(RecorderSettingManager::Instance(), manager);
        EXPECT_EQ(manager->CurrentSaveRatioOption(), -1) << "nothing is known in the first second";
        host.RunFor(1.1f);
        EXPECT_EQ(manager->CurrentSaveRatioOption(), c.option) << c.width << "x" << c.height;
        EXPECT_EQ(manager->DefaultScreenRatio, c.ratio) << c.width << "x" << c.height;
        EXPECT_EQ(manager->SaveResolutionRatios.size(), c.entries);
        // One step forward selects the screen's own entry.
        EXPECT_EQ(manager->SetNextSaveRatio_Loop(), c.ratio);
        // Removed at once, so that Instance refers to the new manager in the next row.
        engine::Object::DestroyImmediate(manager->gameObject());
    }
}

TEST_F(RecorderSettingManagerTest, WritingTheOptionClampsToTheList) {
    RecorderSettingManager* manager = Make();
    host.RunFor(1.1f);
    // On the 1080 x 1920 screen the list has five entries, so 99 becomes 4, the last one, and -5
    // becomes 0.
    manager->CurrentSaveRatioOption(99);
    EXPECT_EQ(manager->CurrentSaveRatioOption(), 4);
    EXPECT_EQ(manager->CurrentSaveResolutionRatio(), (engine::Vector2{1, 1}));
    manager->CurrentSaveRatioOption(-5);
    EXPECT_EQ(manager->CurrentSaveResolutionRatio(), (engine::Vector2{21, 9}));
    EXPECT_EQ(manager->SetNextSaveRatio_Loop(), (engine::Vector2{16, 9}));
    manager->CurrentSaveRatioOption(4);
    EXPECT_EQ(manager->SetNextSaveRatio_Loop(), (engine::Vector2{21, 9})) << "after the last entry comes the first";
}

TEST_F(RecorderSettingManagerTest, TheMaskKeepsTheChosenWindow) {
    RecorderSettingManager* manager = Make();
    // Two frames are enough here; setting a ratio does not wait for the one-second start.
    host.RunFrames(2);
    EXPECT_FALSE(manager->displayRegionMaskA->activeSelf()) << "the screen's own shape needs no mask";

    // 1:1 on the 16:9 canvas: bands at the bottom and the top, each (1920 - 1080) / 2 high.
    manager->SetSaveRatio(1, 1, false);
    ASSERT_TRUE(manager->displayRegionMaskA->activeSelf());
    // The upper edge is pulled 1500 down from the parent's top, which leaves 420 of 1920 at the
    // bottom. Band B starts 1500 above the bottom and covers the 420 at the top.
    EXPECT_EQ(Band(manager->displayRegionMaskA)->offsetMax(), (engine::Vector2{0, -(1080 + 420)}));
    EXPECT_EQ(Band(manager->displayRegionMaskB)->offsetMin(), (engine::Vector2{0, 1080 + 420}));
    EXPECT_EQ(Band(manager->displayRegionMaskA)->offsetMin(), (engine::Vector2{0, 0}));

    // 21:9 is taller in proportion than the screen: bands left and right.
    manager->SetSaveRatio(21, 9, false);
    // The full height of 1920 gives a window about 822.9 wide, so each side band is about 128.6
    // and the offsets are about 951.4.
    const float window = 1920.0f / (21.0f / 9.0f);
    const float band = (1080 - window) / 2;
    EXPECT_FLOAT_EQ(Band(manager->displayRegionMaskA)->offsetMax().x, -(window + band));
    EXPECT_FLOAT_EQ(Band(manager->displayRegionMaskB)->offsetMin().x, window + band);

    manager->SetSaveRatio(16, 9, false);
    EXPECT_FALSE(manager->displayRegionMaskB->activeSelf());
    // An explicit request shows the bands even for a shape that had just hidden them.
    manager->SetMaskVisible(true);
    EXPECT_TRUE(manager->displayRegionMaskB->activeSelf());
}

}  // namespace
}  // namespace gifcapturetest
