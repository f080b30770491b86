/*
 * Runs the demo scenes inside the test host and checks their panels through scripted keys and
 * direct calls on the live objects. The scenes have to be registered before one is loaded by name,
 * and some frames have to pass before the panels are counted or searched for. Colours set on a
 * panel are then followed to the scene objects that the demo paints with them.
 */
#include <gtest/gtest.h>

#include "PickerFixture.h"
#include "colorpicker/demo/AppManager_TKP.h"
#include "colorpicker/demo/ColorPickerDemoScenes.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace {

using DemoScenesTest = PickerFixture;

// Searches the live components on every call, so the result is the count at that moment. The cast
// lets it be compared with the signed counts of the cases.
int OpenPanels() { return static_cast<int>(engine::Component::FindObjectsOfType<TintPicker>().size()); }

TEST_F(DemoScenesTest, ReferenceAndPanelSizesFollowTheScreensShape) {
    EXPECT_EQ(AppManager_TKP::ReferenceSizeFor(1920, 1080), engine::Vector2(1920, 1080));
    EXPECT_EQ(AppManager_TKP::ReferenceSizeFor(1080, 1920), engine::Vector2(1080, 1920));
    // The shape decides, not the pixel count: 540x960 has the proportions of 1080x1920 and gets
    // the same reference size.
    EXPECT_EQ(AppManager_TKP::ReferenceSizeFor(540, 960), engine::Vector2(1080, 1920));
    EXPECT_EQ(AppManager_TKP::PickerCanvasSizeFor(1920, 1080), 1280);
    EXPECT_EQ(AppManager_TKP::PickerCanvasSizeFor(1080, 1920), 1920);
}

TEST_F(DemoScenesTest, EachSceneOpensWithSpaceAndClosesWithEscape) {
    ColorPickerDemoScenes::Register();
    struct Case {
        const char* scene;
        int atStart;  // panels the scene opens by itself
    };
    // The scenes run one after another on the same host, so each pass has to end with no open
    // panel, or the next scene's count at the start could be wrong.
    for (const Case& c : {Case{"TintPickerDemo", 0}, Case{"VerySimpleExample", 1}, Case{"MultipleColorPickersTest", 2}}) {
        SCOPED_TRACE(c.scene);
        host.LoadScene(c.scene);
        host.RunFrames(3);
        EXPECT_EQ(OpenPanels(), c.atStart);
        if (c.atStart > 0) {
            engine::InputScript::KeyPress(engine::KeyCode::Escape);
            // Closing is given 0.3 seconds of host time before the count. One Escape has to close
            // both panels of the scene that opens two.
            host.RunFor(0.3f);
            EXPECT_EQ(OpenPanels(), 0);
        }
        engine::InputScript::KeyPress(engine::KeyCode::Space);
        host.RunFrames(3);
        // Space opens the same number as the scene's own start, but at least one: max(1, 0) is 1
        // for the first scene and max(1, 2) is 2 for the last.
        EXPECT_EQ(OpenPanels(), std::max(1, c.atStart));
        engine::InputScript::KeyPress(engine::KeyCode::Escape);
        host.RunFor(0.3f);
        EXPECT_EQ(OpenPanels(), 0);
    }
}

TEST_F(DemoScenesTest, TheDemoPanelPaintsItsSwatchesAndKeepsThePaletteChoice) {
    ColorPickerDemoScenes::Register();
    host.LoadScene("TintPickerDemo");
    host.RunFrames(2);
    AppManager_TKP* demo = AppManager_TKP::Instance.Get();
    ASSERT_NE(demo, nullptr);
    // The switches are turned off once inside their group and again after the first one has left
    // it, so that _CheckSettings finds them all off and has no switch to take an index from.
    for (auto& toggle : demo->tog_ColorSpaces) toggle->isOn(false);
    demo->tog_ColorSpaces[0]->group(nullptr);
    for (auto& toggle : demo->tog_ColorSpaces) toggle->isOn(false);
    demo->paletteTextureIndex = 2;
    demo->_CheckSettings();
    EXPECT_EQ(demo->paletteTextureIndex, 2) << "with every palette switch off the index stays";
    // With the alpha switch off, the panel has to open with the gradient usage that has no alpha,
    // which is checked below.
    demo->tog_Alpha->isOn(false);
    demo->ShowColorPicker(TintPickerTemplates::kStandard);
    host.RunFrames(3);
    ASSERT_TRUE(demo->picker);
    EXPECT_EQ(demo->gradientType, TintPicker::GradientBarUsage::ColorGradient_NoAlpha);
    // The index 2 chosen before the panel existed has to pick the third palette texture of the new
    // panel.
    EXPECT_EQ(demo->picker->colorSpaceTex.Get(), demo->picker->paletteColorTextures[2].Get());
    EXPECT_FALSE(demo->btn_Pickers[0]->gameObject()->activeSelf());
    // Setting the colour on the panel is enough: the cube and the text have to follow without
    // another call or frame.
    demo->picker->SetColor(engine::Color32(255, 0, 0, 255).ToColor());
    EXPECT_EQ(demo->cubeRenderer1->color(), engine::Color(1, 0, 0, 1));
    EXPECT_EQ(demo->text->color(), engine::Color(1, 0, 0, 1));
    demo->picker->Close();
    EXPECT_TRUE(demo->btn_Pickers[0]->gameObject()->activeSelf()) << "the close callback shows the buttons again";
}

TEST_F(DemoScenesTest, TheSimpleExamplePaintsTheCameraBackground) {
    ColorPickerDemoScenes::Register();
    host.LoadScene("VerySimpleExample");
    host.RunFrames(3);
    auto pickers = engine::Component::FindObjectsOfType<TintPicker>();
    // An assertion that stops the test, because the next line indexes the first element.
    ASSERT_EQ(pickers.size(), 1u);
    pickers[0]->SetColor(engine::Color32(0, 255, 0, 255).ToColor());
    EXPECT_EQ(engine::Camera::main()->backgroundColor(), engine::Color(0, 1, 0, 1));
}

}  // namespace
