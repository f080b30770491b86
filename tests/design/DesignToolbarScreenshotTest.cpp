#include <gtest/gtest.h>

#include <cstdlib>

#include "design/ToolbarFixture.h"
#include "engine/host/ScreenshotFile.h"
#include "engine/input/InputScript.h"
#include "engine/ui/ScreenCompositor.h"

namespace {

namespace fs = std::filesystem;
using designtest::DesignScene;
using engine::InputScript;

class DesignToolbarScreenshotTest : public designtest::ToolbarFixture {
protected:
    // Drags a preset from its panel to a point of the screen and lets the drop play out.
    void DragTo(engine::Component* preset, engine::Vector2 to) {
        const engine::Vector2 from = DesignScene::Centre(preset);
        InputScript::Drag({from, {from.x - 40, from.y}, to}, 30);
        while (InputScript::PendingFrames() > 0) host().RunFrames(1);
        host().RunFrames(4);
    }
    void Save(const char* name) {
        engine::RenderTexture* screen = engine::ScreenCompositor::ScreenTexture();
        ASSERT_NE(screen, nullptr);
        const char* dir = std::getenv("LUMORA_SCREENSHOT_DIR");
        const fs::path folder = dir ? dir : fs::temp_directory_path().string();
        std::vector<engine::Color32> pixels(screen->Pixels().begin(), screen->Pixels().end());
        EXPECT_TRUE(engine::SaveScreenshot(pixels, screen->width(), screen->height(), (folder / name).string(),
                                           "DesignToolbarScreenshotTest"));
    }
    static engine::Color32 Pixel(engine::Vector2 at) {
        engine::RenderTexture* screen = engine::ScreenCompositor::ScreenTexture();
        return screen->Pixels()[static_cast<std::size_t>(at.y) * screen->width() + static_cast<std::size_t>(at.x)];
    }
};

// Every kind of item reaches the design through the toolbar, and the gizmo moves, turns and scales
// them: a text and a shape dragged in from their panels, a picture picked from the device gallery
// and a GIF from the in-app gallery. The screen is kept in $LUMORA_SCREENSHOT_DIR when set (else
// the temporary folder) for people to look at.
TEST_F(DesignToolbarScreenshotTest, DroppedPickedAndAddedItemsAreMovedTurnedAndScaled) {
    scene->Tap(toolbar->m_BtnAddText.Get());
    ASSERT_TRUE(toolbar->m_FontSelectionPanel->activeSelf());
    const engine::Vector3 presetAt = toolbar->m_Texts[0]->transform()->localPosition();
    DragTo(toolbar->m_Texts[0].Get(), {300, 1500});
    ASSERT_EQ(Items("Text-").size(), 1u);
    EXPECT_EQ(gizmo->m_TargetUIRectT->gameObject(), Items("Text-")[0]);
    EXPECT_EQ(toolbar->m_Texts[0]->transform()->localPosition(), presetAt) << "the preset is back in its slot";
    EXPECT_EQ(toolbar->m_Texts[0]->transform()->parent()->gameObject()->Name(), "FontSlot0");

    scene->Tap(toolbar->m_BtnAddShape.Get());
    ASSERT_TRUE(toolbar->m_ShapeSelectionPanel->activeSelf());
    DragTo(toolbar->m_Shapes[4].Get(), {480, 1250});
    ASSERT_EQ(Items("Shape-").size(), 1u);
    EXPECT_EQ(Items("Text-").size(), 1u) << "the text stays when the gizmo moves on";

    platform::MediaPicker::Instance().ScriptAnswer(WritePicture("green.png", 300, 200, {20, 200, 40, 255}));
    scene->Tap(toolbar->m_BtnImportImage.Get());
    ASSERT_TRUE(RunUntil([&] { return !Items("Pic-").empty(); }));
    engine::RectTransform* picture = static_cast<engine::RectTransform*>(Items("Pic-")[0]->transform());
    EXPECT_EQ(picture->sizeDelta(), (engine::Vector2{300, 200}));
    host().RunFrames(2);
    // A corner dragged a quarter turn round and twice as far out turns the picture and doubles it;
    // then its frame is dragged down.
    const engine::Vector2 centre = DesignScene::Centre(gizmo->m_EditingFrame.Get());
    const engine::Vector2 corner = DesignScene::Centre(gizmo->m_CornerDraggables[2].Get());
    InputScript::Drag({corner, {centre.x - 2 * (corner.y - centre.y), centre.y + 2 * (corner.x - centre.x)}}, 12);
    host().RunFrames(16);
    EXPECT_NEAR(gizmo->m_EditingFrame->rectTransform()->localEulerAngles().z, 90, 1);
    EXPECT_NEAR(picture->sizeDelta().x, 600, 6);
    InputScript::Drag({centre, {centre.x, centre.y - 100}, {centre.x, centre.y - 400}}, 12);
    host().RunFrames(20);
    gizmo->FinishEditing(false);
    host().RunFrames(2);
    EXPECT_NEAR(picture->anchoredPosition().y, -400, 2);

    // A GIF from the in-app gallery, pinched to one and a half times its size.
    const std::string gif = WriteDemoGif("demo.gif", 200, 120);
    engine::GameObject* gifItem = toolbar->AddGifToOnScreenItemLayer(gif, {-250, 150}, {0, 0, 0});
    ASSERT_TRUE(RunUntil([&] { return gizmo->m_TargetUIRectT && gizmo->m_TargetUIRectT->gameObject() == gifItem; }));
    host().RunFrames(2);
    auto* gifRT = static_cast<engine::RectTransform*>(gifItem->transform());
    EXPECT_EQ(gifRT->sizeDelta(), (engine::Vector2{200, 120}));
    InputScript::Pinch({540, 1000}, 200, 300, 8);
    host().RunFrames(12);
    host().RunFor(0.3f);
    EXPECT_NEAR(gifRT->sizeDelta().x, 300, 3);
    Save("design_toolbar_open.png");
    gizmo->FinishEditing(false);
    host().RunFrames(3);
    Save("design_toolbar.png");

    // The picture lies green where it was moved to, upright now: 400 tall and 600 wide turned.
    const engine::Color32 green = Pixel({540, 960 - 400 + 250});
    EXPECT_GT(green.g, 150);
    EXPECT_LT(green.r, 80);
}

}  // namespace
