/*
 * Draws a RawImage through a material whose shader overwrites the red channel, then reads the
 * screen back, so one pixel tells whether the material was applied. Every expectation on the
 * screen comes after a frame has run, since drawing is what brings a new parameter or a removed
 * material into view. The second test needs no frame, because it asks the graphic directly which
 * texture it would draw.
 */
#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/graphics/BlitContext.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Shader.h"
#include "engine/graphics/Texture2D.h"
#include "engine/ui/RawImage.h"

namespace {

using engine::Color32;

// Writes the material's "_Red" into red and leaves green and blue as sampled.
engine::Shader* RedShader() {
    return engine::Shader::Register(
        "Test/GraphicRed",
        [](const engine::BlitContext& context, int rowBegin, int rowEnd) {
            // Read once for the whole range of rows, as the parameter is the same for all of them.
            // The cast to a byte means "_Red" has to stay within 0 to 255.
            const auto red = static_cast<std::uint8_t>(context.GetMaterial()->GetFloat("_Red"));
            for (int y = rowBegin; y < rowEnd; ++y) {
                auto row = context.Destination().Row(y);
                // Sampling fills the row from the picture, so it has to come before red is
                // overwritten; the other way round the sampled red would win.
                context.SampleRow(y, row);
                for (Color32& pixel : row) pixel.r = red;
            }
        },
        {.floats = {{"_Red", 200.0f}}});
}

TEST(GraphicMaterialTest, AMaterialProcessesTheGraphicsPictureEachTimeItIsDrawnAndNoneDrawsItPlainly) {
    uitest::UiScene scene(8, 8);
    auto* rect = uitest::Stretch(uitest::MakeRect("Picture", scene.root, {0, 0}));
    auto* image = rect->gameObject()->AddComponent<engine::RawImage>();
    auto picture = engine::New<engine::Texture2D>(2, 2);
    for (Color32& pixel : picture->Pixels()) pixel = {10, 60, 90, 255};
    picture->Apply();
    image->texture(picture.Get());

    engine::Material material(RedShader());
    image->material(&material);
    scene.host.RunFrames(1);
    EXPECT_EQ(scene.Pixel(4, 4), Color32(200, 60, 90, 255));
    EXPECT_EQ(picture->Pixels()[0].r, 10) << "the picture itself is left alone";

    material.SetFloat("_Red", 30);
    scene.host.RunFrames(1);
    EXPECT_EQ(scene.Pixel(4, 4).r, 30) << "a changed parameter shows in the next frame";

    image->material(nullptr);
    scene.host.RunFrames(1);
    EXPECT_EQ(scene.Pixel(4, 4), Color32(10, 60, 90, 255));
}

TEST(GraphicMaterialTest, AMaterialWithoutShaderOrAGraphicWithoutPictureDrawsWhatIsThere) {
    uitest::UiScene scene(4, 4);
    auto* rect = uitest::Stretch(uitest::MakeRect("Picture", scene.root, {0, 0}));
    auto* none = rect->gameObject()->AddComponent<engine::RawImage>();
    engine::Material plain(nullptr);
    none->material(&plain);
    // With neither picture nor shader there is nothing to draw; once a picture is set, the
    // shaderless material lets it through unchanged.
    EXPECT_EQ(none->DrawnTexture(), nullptr);
    auto picture = engine::New<engine::Texture2D>(1, 1);
    none->texture(picture.Get());
    EXPECT_EQ(none->DrawnTexture(), picture.Get());
}

}  // namespace
