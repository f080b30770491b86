/*
 * Tests how button menus place, open and close their buttons. MenuScene builds a DButtonMenu with
 * a chosen layout; the tests then run frames for the menu's own set-up, or call Setup directly,
 * and read positions, scales, active flags, events and sound cues. The last test covers
 * DButtonMenuDynamic, which creates its layers from lists of capacities and distances and takes
 * buttons until they are full.
 */
#include <gtest/gtest.h>

#include "engine/Debug.h"
#include "engine/core/Lifecycle.h"
#include "engine/input/Screen.h"
#include "foundation/ResourcesManager/PrefabLoader.h"
#include "ui/AudioPlayer.h"
#include "ui/DButtonMenu.h"
#include "ui/DButtonMenuDynamic.h"
#include "ui/DialogTestScene.h"

namespace {

using engine::Vector2;
using RM = ResourcesManager::PrefabLoader;

struct MenuScene : uitest::DialogScene {
    // Returns a menu that has not run a frame yet, so a test can still change its fields before
    // the set-up sees them.
    DButtonMenu* Make(DButtonMenu::ButtonPositionType type, int count) {
        engine::RectTransform* menuRect = uitest::MakeRect("Menu", root, {100, 100});
        engine::RectTransform* layer = uitest::MakeRect("Layer1", menuRect, {0, 0});
        engine::BuildScope build;
        auto* menu = menuRect->gameObject()->AddComponent<DButtonMenu>();
        menu->m_BtnPositionType = type;
        menu->m_Layer1_RT = layer;
        for (int i = 0; i < count; ++i) {
            auto* button = RM::Load<DButton>(RM::ID::DButton_Prefab, layer);
            // With both anchors in the middle, anchoredPosition counts from the centre of the
            // layer, which is also the centre of the circle that the layout tests expect.
            static_cast<engine::RectTransform*>(button->transform())->anchorMin({0.5f, 0.5f});
            static_cast<engine::RectTransform*>(button->transform())->anchorMax({0.5f, 0.5f});
            menu->m_Buttons_L1.emplace_back(button);
        }
        return menu;
    }
};

TEST(DButtonMenuTest, FourButtonsAroundTheCentre) {
    MenuScene s;
    DButtonMenu* menu = s.Make(DButtonMenu::ButtonPositionType::AroundWithAngleDistance, 4);
    menu->Setup(false);  // open: the closing flight of an auto start would move them
    // Four buttons share 360 degrees, so they stand 90 apart at the menu's default distance of
    // 200: angle 0 gives (200, 0), angle 90 gives (0, 200).
    const Vector2 expected[] = {{200, 0}, {0, 200}, {-200, 0}, {0, -200}};
    for (int i = 0; i < 4; ++i) {
        const Vector2 at = static_cast<engine::RectTransform*>(menu->m_Buttons_L1[i]->transform())->anchoredPosition();
        EXPECT_NEAR(at.x, expected[i].x, 1e-3);
        EXPECT_NEAR(at.y, expected[i].y, 1e-3);
    }
    EXPECT_TRUE(menu->IsShow);
    s.host.RunFrames(2);
    EXPECT_TRUE(menu->IsShow) << "the first frame's set-up does nothing more";
}

TEST(DButtonMenuTest, AutoStartLeavesTheMenuClosed) {
    MenuScene s;
    DButtonMenu* menu = s.Make(DButtonMenu::ButtonPositionType::PresetPosition, 2);
    // Without a call to Setup, the menu sets itself up during these frames and ends closed. The
    // tests below use this to begin from a closed menu.
    s.host.RunFrames(2);
    EXPECT_FALSE(menu->IsShow);
    EXPECT_FALSE(menu->m_Buttons_L1[0]->gameObject()->activeSelf());
}

TEST(DButtonMenuTest, OpeningTwiceDoesNothingTheSecondTime) {
    MenuScene s;
    DButtonMenu* menu = s.Make(DButtonMenu::ButtonPositionType::PresetPosition, 2);
    s.host.RunFrames(2);
    int ins = 0, outs = 0;
    // The listeners are added after the automatic start, so its closing is not counted.
    menu->m_OnMenuIn.AddListener([&] { ++ins; });
    menu->m_OnMenuOut.AddListener([&] { ++outs; });
    std::vector<std::string> cues;
    AudioPlayer::onCuePlayed = [&](const std::string& id) { cues.push_back(id); };
    // The menu is already closed, so this call must raise no out event. Of the two ShowButtons
    // calls that follow, only the first may raise an event and play a cue.
    menu->HideButtons();
    menu->ShowButtons();
    menu->ShowButtons();
    s.host.RunFor(0.3f);
    EXPECT_EQ(ins, 1);
    EXPECT_EQ(outs, 0);
    EXPECT_EQ(cues, std::vector<std::string>{"menuInOut"});
    EXPECT_TRUE(menu->m_Buttons_L1[1]->gameObject()->activeSelf());
    bool done = false;
    // The menu is open, so the switch closes it. The buttons are checked after the closing time
    // has passed, once the callback has reported the end.
    menu->ShowButtonSwitch([&] { done = true; });
    s.host.RunFor(0.3f);
    EXPECT_TRUE(done);
    EXPECT_FALSE(menu->m_Buttons_L1[1]->gameObject()->activeSelf());
    AudioPlayer::onCuePlayed = {};
}

TEST(DButtonMenuTest, OpeningTurnsTheButtonsUpright) {
    MenuScene s;
    DButtonMenu* menu = s.Make(DButtonMenu::ButtonPositionType::PresetPosition, 1);
    s.host.RunFrames(2);
    engine::Screen::deviceOrientation(engine::DeviceOrientation::LandscapeLeft);
    menu->ShowButtons();
    // A turn of -90 degrees reads back as 270, because Euler angles are reported from 0 to 360.
    EXPECT_NEAR(menu->m_Buttons_L1[0]->transform()->localEulerAngles().z, 270, 1e-3);  // -90
    // Needed before the next ShowButtons, which does nothing while the menu is open and would
    // leave the old angle in place.
    menu->HideButtonsInstantly();
    engine::Screen::deviceOrientation(engine::DeviceOrientation::FaceUp);
    // Lying face up tells nothing about how the device is turned, and the buttons are expected at
    // angle 0.
    menu->ShowButtons();
    EXPECT_NEAR(menu->m_Buttons_L1[0]->transform()->localEulerAngles().z, 0, 1e-3);
}

TEST(DButtonMenuTest, StayAndScaleGrowsInPlace) {
    MenuScene s;
    DButtonMenu* menu = s.Make(DButtonMenu::ButtonPositionType::StayAndScale, 1);
    s.host.RunFrames(2);
    engine::Transform* t = menu->m_Buttons_L1[0]->transform();
    const engine::Vector3 before = t->position();
    menu->ShowButtons();
    s.host.RunFor(0.1f);
    // After 0.1 seconds the growth is still under way; after 0.3 in total the scale must be
    // exactly one, not merely close to it.
    EXPECT_LT(t->localScale().x, 1);
    s.host.RunFor(0.2f);
    EXPECT_EQ(t->localScale(), engine::Vector3::one());
    EXPECT_EQ(t->position(), before);
}

TEST(DButtonMenuTest, ColumnsOpenAwayFromAMainButtonOnTheRight) {
    MenuScene s;
    DButtonMenu* menu = s.Make(DButtonMenu::ButtonPositionType::ColumnByLayers, 1);
    engine::RectTransform* main = s.Panel("Main", menu->transform(), {50, 50}, {100, 0});
    menu->m_MainButton = main->gameObject()->AddComponent<engine::Button>();
    // Main button and shift are set before the first frames, so the menu's set-up already finds
    // them. The button sits to the right, and the layer must therefore end up at a negative x.
    menu->m_MainButtonPositionShift = true;
    s.host.RunFrames(2);
    menu->ShowButtons();
    EXPECT_LT(menu->m_Layer1_RT->localPosition().x, 0);
}

TEST(DButtonMenuDynamicTest, LayersFillByCapacityAndRefuseTheRest) {
    MenuScene s;
    engine::LogCapture log;
    // One capacity against two distances: the lists must be equally long, otherwise Create logs
    // and returns null.
    EXPECT_EQ(DButtonMenuDynamic::Create("Bad", {2}, {100, 200}), nullptr);
    EXPECT_TRUE(log.Contains("Values not matched!"));
    DButtonMenuDynamic* menu = DButtonMenuDynamic::Create("Menu", {2, 3}, {100, 200}, s.root);
    // The capacities add up to 2 + 3 = 5, so the sixth button is refused with a log entry.
    for (int i = 0; i < 6; ++i) menu->AddButton("B" + std::to_string(i), nullptr, {});
    EXPECT_TRUE(log.Contains("Buttons exceeded the total number of maxBtnPerLayers defined at Create() time"));
    ASSERT_EQ(menu->m_Layers_RT.size(), 2u);
    EXPECT_EQ(menu->m_Layers_RT[1]->Name(), "Layer_2");
    EXPECT_EQ(menu->targetGoList.size(), 5u);
    const float angles[] = {0, 120, 240};
    for (int k = 0; k < 3; ++k) {
        // targetGoList keeps the order of adding: entries 0 and 1 fill the first layer, 2 to 4 the
        // second. Three buttons stand 360 / 3 = 120 degrees apart at distance 200, so k = 1
        // belongs at about (-100, 173.2).
        auto* button = menu->targetGoList[2 + k]->GetComponent<DButton>();
        const Vector2 at = button->rectTransform->anchoredPosition();
        EXPECT_NEAR(at.x, 200 * std::cos(angles[k] * 3.14159265f / 180), 1e-2);
        EXPECT_NEAR(at.y, 200 * std::sin(angles[k] * 3.14159265f / 180), 1e-2);
    }
    // The menu is full by now, and the other two lists are shorter than the first; the count must
    // stay at 5.
    menu->AddButtons({"x"}, {}, {});
    EXPECT_EQ(menu->targetGoList.size(), 5u);
}

}  // namespace
