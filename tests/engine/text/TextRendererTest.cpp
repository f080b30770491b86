/*
 * Draws laid-out text into small pixel buffers and judges the result mostly by channel sums, so no
 * reference image is needed. Layout turns a string into a TextLayout, and TextRenderer::Draw
 * blends it into raw pixels under a placement, a clip and an optional alpha. On a black canvas a
 * sum measures ink directly, which lets two drawings be compared by one number.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/text/TextRenderer.h"

namespace {

using namespace engine;

struct Canvas {
    int width = 64, height = 32;
    // Starts as opaque black, so whatever Sum finds in a colour channel was drawn. The pixel count
    // has to match width and height, as Draw gets a bare pointer.
    std::vector<Color32> pixels = std::vector<Color32>(64 * 32, Color32(0, 0, 0, 255));
    long Sum(int channel) const {
        long sum = 0;
        // Channels are counted on from r in memory: 0 is red, 1 green and 2 blue.
        for (const auto& p : pixels) sum += (&p.r)[channel];
        return sum;
    }
};

TextLayout Layout(const char* text, Color color) {
    TextSettings s;
    s.fontSize = 20;
    s.extents = {64, 32};
    s.color = color;
    TextLayout layout;
    TextGenerator::Generate(text, s, layout);
    return layout;
}

TEST(TextRendererTest, DrawsColouredCoverageOnlyInsideTheClip) {
    Canvas canvas;
    TextLayout layout = Layout("H<color=#00ff00>H</color>", Color::red());
    TextRenderer::Draw(layout, canvas.pixels.data(), canvas.width, canvas.height, {}, {0, 0, 64, 32});
    EXPECT_GT(canvas.Sum(0), 0);
    EXPECT_GT(canvas.Sum(1), 0);
    EXPECT_EQ(canvas.Sum(2), 0);
    bool solid = false;  // the H stem is fully covered: pure red over black
    for (const auto& p : canvas.pixels) solid = solid || p == Color32(255, 0, 0, 255);
    EXPECT_TRUE(solid);

    Canvas clipped;
    // The clip ends where the second H starts, so the red sum must match the unclipped drawing
    // exactly.
    const int halfWidth = static_cast<int>(layout.characters[1].pen.x);
    TextRenderer::Draw(layout, clipped.pixels.data(), clipped.width, clipped.height, {}, {0, 0, halfWidth, 32});
    EXPECT_EQ(clipped.Sum(1), 0) << "the green H lies outside the clip";
    EXPECT_EQ(clipped.Sum(0), canvas.Sum(0));
}

TEST(TextRendererTest, FadesWithAlphaAndKeepsTransparentTargetsStraight) {
    Canvas full, faded;
    TextLayout layout = Layout("H", Color::white());
    TextRenderer::Draw(layout, full.pixels.data(), 64, 32, {}, {0, 0, 64, 32});
    TextRenderer::Draw(layout, faded.pixels.data(), 64, 32, {}, {0, 0, 64, 32}, 0.5f);
    EXPECT_NEAR(static_cast<double>(faded.Sum(0)) / full.Sum(0), 0.5, 0.02);
    for (const auto& p : faded.pixels) EXPECT_EQ(p.a, 255) << "an opaque target stays opaque";

    std::vector<Color32> clear(64 * 32);
    TextRenderer::Draw(layout, clear.data(), 64, 32, {}, {0, 0, 64, 32}, 0.5f);
    bool halfCovered = false;
    for (const auto& p : clear) {
        // Untouched pixels have no meaningful colour and are skipped.
        if (p.a == 0) continue;
        EXPECT_EQ(p.r, 255) << "a white glyph stays white however thin its coverage: no dark fringe";
        // Half of 255 is 127.5, which rounds to 128.
        halfCovered = halfCovered || p.a == 128;
    }
    EXPECT_TRUE(halfCovered) << "full coverage at half alpha";
}

TEST(TextRendererTest, TurnedTextKeepsItsInkAndStaysInBounds) {
    Canvas straight, turned;
    TextLayout layout = Layout("HH", Color::white());
    TextRenderer::Draw(layout, straight.pixels.data(), 64, 32, {}, {0, 0, 64, 32});
    // A quarter turn about a point placed so the text lands partly outside the picture.
    TextPlacement quarter{{40, -10}, {0, 1}, {-1, 0}};
    // The clip is far larger than the picture, so Draw itself must keep to the 64 by 32 buffer.
    // With this placement, layout point (10, 20) lands at (20, 0), and points with x below 10 fall
    // outside.
    TextRenderer::Draw(layout, turned.pixels.data(), 64, 32, quarter, {-100, -100, 400, 400});
    EXPECT_GT(turned.Sum(0), 0);
    // The identity spelled out must give the same ink as the default placement used above.
    TextPlacement identityByAxes{{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}};
    Canvas again;
    TextRenderer::Draw(layout, again.pixels.data(), 64, 32, identityByAxes, {0, 0, 64, 32});
    EXPECT_EQ(again.Sum(0), straight.Sum(0));
}

}  // namespace
