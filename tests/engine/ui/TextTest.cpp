/*
 * Draws labels on a small overlay canvas and scans the screen for lit pixels, then checks measured
 * text widths and a fitter that applies them. A frame has to run before pixels or fitted sizes are
 * read.
 */
#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"

namespace {

using namespace engine;
using uitest::MakeRect;

// The bounds start inside out, so the first lit pixel sets both. With nothing lit they would pass
// the range checks, and the test on count is what fails.
struct Lit {
    int count = 0, red = 0;
    int minX = 1 << 30, maxX = -1;
};

Lit Scan(const uitest::UiScene& scene, int w, int h) {
    Lit lit;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            Color32 p = scene.Pixel(x, y);
            // Skips dark background and faint edges: pure red sums to 255 and counts, a grey of 60
            // sums to 180 and does not.
            if (p.r + p.g + p.b < 200) continue;
            ++lit.count;
            if (p.r > 150 && p.g < 80) ++lit.red;
            lit.minX = std::min(lit.minX, x), lit.maxX = std::max(lit.maxX, x);
        }
    }
    return lit;
}

TEST(TextTest, DrawsInsideItsRectangleWithRichColoursInEveryLanguage) {
    for (const char* words : {"Hello", "你好世界", "<color=#FF0000>Red</color> text"}) {
        uitest::UiScene scene(200, 60);
        // A centred width of 160 on a screen of 200 leaves 20 at each side, hence the limits 20
        // and 180 below.
        RectTransform* rt = MakeRect("Label", scene.root, {160, 40});
        Text* text = rt->gameObject()->AddComponent<Text>();
        text->text(words);
        text->fontSize(24);
        text->color(Color::white());
        text->alignment(TextAnchor::MiddleCenter);
        scene.host.RunFrames(1);
        Lit lit = Scan(scene, 200, 60);
        EXPECT_GT(lit.count, 30) << words;
        EXPECT_GE(lit.minX, 20) << words;
        EXPECT_LE(lit.maxX, 180) << words;
        if (std::string(words).find("color") != std::string::npos) EXPECT_GT(lit.red, 10);
    }
}

TEST(TextTest, PreferredSizesComeFromFontMetricsAndDriveFitters) {
    uitest::UiScene scene(400, 200);
    RectTransform* rt = MakeRect("Label", scene.root, {10, 10});
    Text* text = rt->gameObject()->AddComponent<Text>();
    text->fontSize(20);
    text->text("Lumora");
    const float one = text->preferredWidth();
    text->text("LumoraLumora");
    const float two = text->preferredWidth();
    EXPECT_GT(one, 20);
    EXPECT_NEAR(two, 2 * one, one * 0.1f);
    EXPECT_GT(text->preferredHeight(), 15);

    // The rectangle starts 10 wide, so reaching the measured width shows that the fitter resized
    // it.
    ContentSizeFitter* fitter = rt->gameObject()->AddComponent<ContentSizeFitter>();
    fitter->horizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    text->horizontalOverflow(HorizontalWrapMode::Overflow);
    scene.host.RunFrames(1);
    EXPECT_NEAR(rt->rect().width, two, 0.5f);
}

}  // namespace
