/*
 * Turns image shapes into polygons and checks them in two ways. Filled shapes are rasterized into
 * a small buffer and probed at one point in each quarter, which tests what is seen and not how the
 * polygons were cut. Sliced shapes are checked on the geometry itself, by counting patches and
 * reading vertex positions and uvs.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/Rasterizer.h"
#include "engine/ui/ImageGeometry.h"

namespace {

using engine::Color32;
using engine::DrawCommand;
using engine::FillMethod;
using engine::ImageShape;
using engine::ImageType;

// Draws the shape over a 40 x 40 black square and returns which pixels it lit.
std::vector<bool> Lit(const ImageShape& shape) {
    DrawCommand command;
    engine::BuildImageGeometry(shape, command);
    std::vector<Color32> pixels(40 * 40, Color32{0, 0, 0, 255});
    // The rasterizer writes into the vector's memory, so the size given here must match the 40 *
    // 40 pixels allocated above.
    engine::Rasterizer().Draw({command}, {pixels.data(), 40, 40});
    std::vector<bool> lit;
    for (Color32 p : pixels) lit.push_back(p.r > 127);
    return lit;
}

// Pixels are stored row by row with row 0 at the bottom, so (10, 30) is index 30 * 40 + 10 = 1210,
// in the upper-left quarter. Nothing checks the range: x and y must be within 0 to 39.
bool At(const std::vector<bool>& lit, int x, int y) { return lit[y * 40 + x]; }

ImageShape Filled(FillMethod method, int origin, float amount, bool clockwise = true) {
    ImageShape s;
    // Covers the buffer of Lit exactly, so each quarter of the shape is a quarter of the pixels.
    s.rect = {0, 0, 40, 40};
    s.type = ImageType::Filled;
    s.fillMethod = method;
    s.fillOrigin = origin;
    s.fillAmount = amount;
    s.fillClockwise = clockwise;
    return s;
}

TEST(ImageGeometryTest, FillsLightTheExpectedQuarters) {
    // Probes at the centres of the four quarters: lower-left, upper-left, upper-right, lower-right.
    const int probes[4][2] = {{10, 10}, {10, 30}, {30, 30}, {30, 10}};
    struct Case {
        const char* name;
        ImageShape shape;
        bool expected[4];
    };
    // A clockwise sweep from the bottom goes up the left side first: half of it lights lower-left
    // and upper-left, and three quarters add upper-right. Starting from the top, origin 2, a
    // clockwise quarter lights upper-right alone.
    const Case cases[] = {
        {"horizontal from left, half", Filled(FillMethod::Horizontal, 0, 0.5f), {true, true, false, false}},
        {"horizontal from right, half", Filled(FillMethod::Horizontal, 1, 0.5f), {false, false, true, true}},
        {"vertical from top, half", Filled(FillMethod::Vertical, 1, 0.5f), {false, true, true, false}},
        {"radial 360 from bottom clockwise, half", Filled(FillMethod::Radial360, 0, 0.5f), {true, true, false, false}},
        {"radial 360 from bottom anticlockwise, half", Filled(FillMethod::Radial360, 0, 0.5f, false),
         {false, false, true, true}},
        {"radial 360 from top clockwise, quarter", Filled(FillMethod::Radial360, 2, 0.25f),
         {false, false, true, false}},
        {"radial 360, three quarters", Filled(FillMethod::Radial360, 0, 0.75f), {true, true, true, false}},
        {"radial 180 from bottom clockwise, half", Filled(FillMethod::Radial180, 0, 0.5f),
         {true, true, false, false}},
        {"radial 90 from lower-left, full", Filled(FillMethod::Radial90, 0, 1), {true, true, true, true}},
        {"nothing filled", Filled(FillMethod::Radial360, 0, 0), {false, false, false, false}},
    };
    for (const Case& c : cases) {
        std::vector<bool> lit = Lit(c.shape);
        for (int q = 0; q < 4; ++q) {
            EXPECT_EQ(At(lit, probes[q][0], probes[q][1]), c.expected[q]) << c.name << ", quarter " << q;
        }
    }
}

TEST(ImageGeometryTest, SlicedKeepsBorderPixelsAndShrinksOversizedBorders) {
    ImageShape s;
    s.type = ImageType::Sliced;
    s.rect = {0, 0, 100, 50};
    s.border = {10, 10, 10, 10};
    s.uvBorder = {0.25f, 0.25f, 0.25f, 0.25f};
    DrawCommand command;
    engine::BuildImageGeometry(s, command);
    // Three columns by three rows. It is an ASSERT because the lines below index into the
    // vertices; vertex 2 is the corner of the first patch diagonally opposite its start.
    ASSERT_EQ(command.polygonSizes.size(), 9u);
    // The lower-left patch is 10 x 10 in place and a quarter of the texture in uv.
    EXPECT_EQ(command.vertices[2].position, (engine::Vector2{10, 10}));
    EXPECT_EQ(command.vertices[2].uv, (engine::Vector2{0.25f, 0.25f}));

    s.fillCenter = false;
    s.rect = {0, 0, 10, 50};  // narrower than both side borders together
    DrawCommand narrow;
    engine::BuildImageGeometry(s, narrow);
    float maxX = 0;
    for (const auto& v : narrow.vertices) maxX = std::max(maxX, v.position.x);
    EXPECT_FLOAT_EQ(maxX, 10);
    // The side borders ask for 10 + 10 in a width of 10, so they have to shrink and leave the
    // centre column no width. Two columns by three rows remain, as the height of 50 still has room
    // for both borders.
    EXPECT_EQ(narrow.polygonSizes.size(), 6u) << "centre column collapses, centre patch skipped";
}

}  // namespace
