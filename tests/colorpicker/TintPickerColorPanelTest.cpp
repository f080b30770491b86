#include <gtest/gtest.h>

#include <vector>

#include "PickerFixture.h"
#include "colorpicker/TintPickerColorPanel.h"
#include "engine/core/GameObject.h"

namespace {

using engine::Color;

using TintPickerColorPanelTest = PickerFixture;

// Another screen's panel starts hidden, its close button only hides it (the panel's own close
// would destroy it), and a palette tap reaches the owner's listener unless the owner paused it.
TEST_F(TintPickerColorPanelTest, AScreensPanelHidesOnCloseAndTellsItsOwnerTheColours) {
    TintPickerColorPanel::Install();
    std::unique_ptr<ColorPanel> panel = ColorPanel::Create(nullptr);
    ColorPanel::Install({});
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->IsShown());
    auto* picker = engine::Component::FindObjectOfType<TintPicker>(true);
    ASSERT_NE(picker, nullptr);
    std::vector<Color> heard;
    panel->SetOnColorChange([&](Color c) { heard.push_back(c); });
    panel->CloseButtonHides();
    panel->SetShown(true);
    host.RunFrames(3);

    panel->SetPaused(true);
    Tap(TexelPoint(picker, picker->colorSpace.Get(), 100, 300));
    EXPECT_TRUE(heard.empty()) << "paused";
    panel->SetPaused(false);
    Tap(TexelPoint(picker, picker->colorSpace.Get(), 100, 300));
    ASSERT_FALSE(heard.empty());
    ExpectColor(heard.back(), picker->colorSpaceTex->GetPixel(100, 300));

    engine::Vector3 corners[4];
    static_cast<engine::RectTransform*>(picker->btn_Close->transform())->GetWorldCorners(corners);
    Tap({(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2});
    host.RunFor(0.5f);
    EXPECT_TRUE(panel->Alive());
    EXPECT_FALSE(panel->IsShown());
}

}  // namespace
