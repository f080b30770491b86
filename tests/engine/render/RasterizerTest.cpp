#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <thread>
#include <utility>
#include <vector>

#include "engine/render/PixelMath.h"
#include "engine/render/Rasterizer.h"

namespace {

using engine::Color;
using engine::Color32;
using engine::DrawCommand;
using engine::DrawList;
using engine::Rasterizer;
using engine::RasterTarget;
using engine::Rect;
using engine::Vector2;

struct Canvas {
    Canvas(int w, int h, Color32 fill = {0, 0, 0, 255}) : pixels(static_cast<std::size_t>(w) * h, fill), w(w), h(h) {}
    RasterTarget Target() { return {pixels.data(), w, h}; }
    Color32 At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * w + x]; }
    std::vector<Color32> pixels;
    int w, h;
};

DrawCommand RectCommand(float x0, float y0, float x1, float y1, Color color, Rect uv = {0, 0, 1, 1}) {
    DrawCommand c;
    c.AddQuad({x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}, uv, color);
    return c;
}

TEST(RasterizerTest, RectanglesCountFromTheLowerLeftCornerAndRowsRunBottomFirst) {
    Canvas canvas(4, 4);
    Rasterizer().Draw({RectCommand(0, 0, 2, 1, Color::red())}, canvas.Target());
    // Row 0 is the bottom row and the first in memory.
    EXPECT_EQ(canvas.pixels[0], (Color32{255, 0, 0, 255}));
    EXPECT_EQ(canvas.pixels[1], (Color32{255, 0, 0, 255}));
    EXPECT_EQ(canvas.pixels[2], (Color32{0, 0, 0, 255}));
    EXPECT_EQ(canvas.At(0, 1), (Color32{0, 0, 0, 255}));
}

TEST(RasterizerTest, BlendsPremultipliedOverOpaqueAndTransparentTargets) {
    struct Case {
        Color32 target;
        Color source;
        Color32 expected;
    };
    const Case cases[] = {
        {{0, 0, 255, 255}, {1, 0, 0, 0.5f}, {128, 0, 128, 255}},
        {{0, 0, 0, 0}, {1, 0, 0, 0.5f}, {255, 0, 0, 128}},        // colour kept, alpha halved
        {{0, 0, 255, 128}, {1, 0, 0, 0.5f}, {170, 0, 85, 191}},   // two halves make three quarters
        {{10, 20, 30, 255}, {1, 1, 1, 0}, {10, 20, 30, 255}},     // invisible source
    };
    for (const Case& c : cases) {
        Canvas canvas(1, 1, c.target);
        Rasterizer().Draw({RectCommand(0, 0, 1, 1, c.source)}, canvas.Target());
        Color32 got = canvas.At(0, 0);
        EXPECT_NEAR(got.r, c.expected.r, 1);
        EXPECT_NEAR(got.g, c.expected.g, 1);
        EXPECT_NEAR(got.b, c.expected.b, 1);
        EXPECT_NEAR(got.a, c.expected.a, 1);
    }
}

TEST(RasterizerTest, TexturedQuadCopiesTexelsAndNegativeUvWidthMirrors) {
    std::vector<Color32> texels = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}};
    for (bool mirrored : {false, true}) {
        Canvas canvas(2, 2);
        DrawCommand c = RectCommand(0, 0, 2, 2, Color::white(), mirrored ? Rect{1, 0, -1, 1} : Rect{0, 0, 1, 1});
        c.texture = {texels.data(), 2, 2};
        Rasterizer().Draw({c}, canvas.Target());
        for (int y = 0; y < 2; ++y) {
            for (int x = 0; x < 2; ++x) {
                int sx = mirrored ? 1 - x : x;
                EXPECT_EQ(canvas.At(x, y), texels[y * 2 + sx]) << x << "," << y << " mirrored " << mirrored;
            }
        }
    }
}

TEST(RasterizerTest, BilinearSamplingAddsNoDarkFringeAtTransparentTexels) {
    std::vector<Color32> texels = {{255, 255, 255, 255}, {0, 0, 0, 0}};
    Canvas canvas(3, 1, {0, 0, 0, 0});
    // Three pixels over two texels: the middle pixel samples halfway between them.
    DrawCommand c = RectCommand(0, 0, 3, 1, Color::white());
    c.texture = {texels.data(), 2, 1};
    Rasterizer().Draw({c}, canvas.Target());
    Color32 middle = canvas.At(1, 0);
    EXPECT_EQ(middle.r, 255);
    EXPECT_NEAR(middle.a, 128, 1);
}

// Scaled pictures are mixed two pixels at a time inside the texture and one at a time where an
// index wraps or clamps, pictures at their own size are copied in runs; all must agree with the
// float sampler at every pixel.
TEST(RasterizerTest, ScaledUprightPicturesMatchTheFloatSamplerEverywhere) {
    const int tw = 13, th = 7;
    std::vector<Color32> texels(static_cast<std::size_t>(tw) * th);
    for (int i = 0; i < tw * th; ++i) {
        texels[i] = {static_cast<std::uint8_t>(i * 37), static_cast<std::uint8_t>(i * 91 + 5),
                     static_cast<std::uint8_t>(255 - i * 13), 255};
    }
    std::vector<Color32> holed = texels;
    holed[20] = {0, 0, 0, 0};
    holed[47] = {200, 100, 50, 128};
    struct Case {
        const char* name;
        Rect uv;
        bool repeat;
        const std::vector<Color32>* pixels;
        Color tint;
        engine::SampleFilter filter = engine::SampleFilter::Bilinear;
    };
    const Case cases[] = {
        {"enlarged", {0, 0, 1, 1}, false, &texels, Color::white()},
        {"mirrored", {1, 0, -1, 1}, false, &texels, Color::white()},
        {"tiled past both ends", {-0.7f, -0.3f, 2.9f, 1.6f}, true, &texels, Color::white()},
        {"clamped past both ends", {-0.4f, 0.2f, 1.9f, 0.5f}, false, &texels, Color::white()},
        {"transparent texels", {0, 0, 1, 1}, false, &holed, Color::white()},
        {"tinted", {0, 0, 1, 1}, false, &texels, Color(0.5f, 1.0f, 0.25f, 1.0f)},
        {"nearest", {0, 0, 1, 1}, false, &holed, Color::white(), engine::SampleFilter::Point},
        {"nearest tiled", {-0.7f, -0.3f, 2.9f, 1.6f}, true, &texels, Color::white(), engine::SampleFilter::Point},
    };
    for (const Case& c : cases) {
        // 13 x 7 is the texture's own size: texels land on pixels.
        for (auto [width, height] : {std::pair{5, 9}, std::pair{31, 9}, std::pair{64, 9}, std::pair{13, 7}}) {
            Canvas canvas(width, height, {0, 0, 0, 255});
            DrawCommand command =
                RectCommand(0, 0, static_cast<float>(width), static_cast<float>(height), c.tint, c.uv);
            command.texture = {c.pixels->data(), tw, th};
            command.texture.repeat = c.repeat;
            command.texture.filter = c.filter;
            Rasterizer().Draw({command}, canvas.Target());
            for (int y = 0; y < height; ++y) {
                for (int x = 0; x < width; ++x) {
                    const float u = c.uv.x + c.uv.width * (x + 0.5f) / width;
                    const float v = c.uv.y + c.uv.height * (y + 0.5f) / height;
                    Color32 expected{0, 0, 0, 255};
                    engine::pixel::BlendOver(expected, engine::pixel::Sample(command.texture, u, v) *
                                                           engine::Premul::FromStraight(c.tint));
                    const Color32 got = canvas.At(x, y);
                    ASSERT_NEAR(got.r, expected.r, 2) << c.name << " width " << width << " at " << x << "," << y;
                    ASSERT_NEAR(got.g, expected.g, 2) << c.name << " width " << width << " at " << x << "," << y;
                    ASSERT_NEAR(got.b, expected.b, 2) << c.name << " width " << width << " at " << x << "," << y;
                }
            }
        }
    }
}

TEST(RasterizerTest, AntiAliasingCoversHalfAPixelOnAFractionalEdge) {
    for (int level : {1, 4, 8}) {
        Canvas canvas(4, 1);
        Rasterizer r;
        r.AntiAliasing(level);
        r.Draw({RectCommand(0, 0, 1.5f, 1, Color::white())}, canvas.Target());
        EXPECT_EQ(canvas.At(0, 0).r, 255);
        if (level == 1) {
            EXPECT_EQ(canvas.At(1, 0).r, 0) << "centre 1.5 is on the edge of the next pixel";
        } else {
            EXPECT_NEAR(canvas.At(1, 0).r, 128, 1) << "level " << level;
        }
        EXPECT_EQ(canvas.At(2, 0).r, 0);
    }
}

TEST(RasterizerTest, PatchesOfOneCommandMeetWithoutSeams) {
    // Nine patches with borders at fractional positions and a diagonal-split quad, at high AA.
    Canvas canvas(20, 20);
    DrawCommand c;
    const float xs[4] = {2.3f, 5.7f, 13.1f, 17.6f};
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            c.AddQuad({xs[i], xs[j]}, {xs[i], xs[j + 1]}, {xs[i + 1], xs[j + 1]}, {xs[i + 1], xs[j]}, {0, 0, 1, 1},
                      Color::white());
        }
    }
    Rasterizer r;
    r.AntiAliasing(8);
    r.Draw({c}, canvas.Target());
    for (int y = 3; y < 17; ++y) {
        for (int x = 3; x < 17; ++x) ASSERT_EQ(canvas.At(x, y).r, 255) << x << "," << y;
    }
    EXPECT_EQ(canvas.At(0, 0).r, 0);
}

TEST(RasterizerTest, ClipKeepsOnlyPixelsWhoseCentresItHolds) {
    Canvas canvas(6, 6);
    DrawCommand c = RectCommand(0, 0, 6, 6, Color::white());
    c.IntersectClip({1, 1, 4, 4});
    c.IntersectClip({2, 0, 10, 10});
    Rasterizer().Draw({c}, canvas.Target());
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 6; ++x) {
            bool inside = x >= 2 && x < 5 && y >= 1 && y < 5;
            EXPECT_EQ(canvas.At(x, y).r, inside ? 255 : 0) << x << "," << y;
        }
    }
}

TEST(RasterizerTest, RotatedQuadCoversItsDiamond) {
    Canvas canvas(20, 20);
    DrawCommand c;
    c.AddQuad({10, 2}, {2, 10}, {10, 18}, {18, 10}, {0, 0, 1, 1}, Color::white());
    Rasterizer().Draw({c}, canvas.Target());
    EXPECT_EQ(canvas.At(10, 10).r, 255);
    EXPECT_EQ(canvas.At(3, 3).r, 0);
    EXPECT_EQ(canvas.At(16, 16).r, 0);
    EXPECT_EQ(canvas.At(4, 10).r, 255);
}

TEST(RasterizerTest, BandsOnThreadsGiveTheSameImageAsOneThread) {
    DrawList list;
    for (int i = 0; i < 30; ++i) {
        list.push_back(RectCommand(i * 3.3f, i * 5.1f, i * 3.3f + 40, i * 5.1f + 25,
                                   Color(i / 30.0f, 1 - i / 30.0f, 0.5f, 0.6f)));
    }
    // Large enough to be worth several jobs.
    Canvas single(640, 480), threaded(640, 480);
    Rasterizer r;
    r.AntiAliasing(4);
    r.Draw(list, single.Target());
    int jobs = 0;
    r.Parallel([&jobs](int count, const std::function<void(int)>& job) {
        jobs = count;
        std::vector<std::thread> threads;
        for (int t = 0; t < 4; ++t) {
            threads.emplace_back([&, t] {
                for (int i = count - 1 - t; i >= 0; i -= 4) job(i);  // out of order on purpose
            });
        }
        for (auto& t : threads) t.join();
    });
    r.Draw(list, threaded.Target());
    EXPECT_GT(jobs, 1);
    EXPECT_TRUE(single.pixels == threaded.pixels);
}

TEST(RasterizerTest, DegenerateAndOffTargetCommandsDrawNothing) {
    Canvas canvas(4, 4);
    DrawCommand flat;
    flat.AddQuad({0, 0}, {0, 0}, {4, 0}, {4, 0}, {0, 0, 1, 1}, Color::white());
    Rasterizer().Draw({flat, RectCommand(-10, -10, -1, -1, Color::white()), RectCommand(5, 5, 9, 9, Color::white())},
                      canvas.Target());
    EXPECT_TRUE(std::all_of(canvas.pixels.begin(), canvas.pixels.end(),
                            [](Color32 p) { return p == Color32{0, 0, 0, 255}; }));
}

// A page of overlapping commands: see-through rectangles, a textured one, and a many-polygon fan
// of thin triangles crossing several bands.
DrawList MixedPage(const std::vector<Color32>& texels) {
    DrawList list;
    for (int i = 0; i < 12; ++i) {
        list.push_back(RectCommand(i * 7.3f, i * 9.1f, i * 7.3f + 50.5f, i * 9.1f + 33.2f,
                                   Color(i / 12.0f, 1 - i / 12.0f, 0.5f, 0.7f)));
    }
    DrawCommand textured = RectCommand(12.5f, 20.25f, 90.75f, 70.5f, Color::white());
    textured.texture = {texels.data(), 4, 4};
    list.push_back(textured);
    DrawCommand fan;
    for (int k = 0; k < 40; ++k) {
        const float x = 3.0f + k * 2.5f;
        fan.AddTriangle({{x, 2}, {0, 0}, Color(0.2f, 0.4f, 0.9f, 0.8f)}, {{x + 2.5f, 2}, {1, 0}, Color(0.2f, 0.4f, 0.9f, 0.8f)},
                        {{60, 110}, {0.5f, 1}, Color(0.9f, 0.4f, 0.2f, 0.8f)});
    }
    list.push_back(fan);
    return list;
}

TEST(RasterizerTest, RowsDrawnAloneComeOutAsAWholeDrawLeavesThemAndNoOthersAreTouched) {
    std::vector<Color32> texels;
    for (int i = 0; i < 16; ++i) texels.push_back({static_cast<uint8_t>(16 * i), 90, static_cast<uint8_t>(255 - 16 * i), 255});
    const DrawList list = MixedPage(texels);
    std::vector<const DrawCommand*> commands;
    for (const DrawCommand& c : list) commands.push_back(&c);
    for (int antiAliasing : {1, 4}) {
        Rasterizer r;
        r.AntiAliasing(antiAliasing);
        Canvas whole(100, 120);
        r.Draw(commands, whole.Target());
        // Row ranges inside one band, across band edges, at the ends, and reaching past the target.
        const engine::RasterRows cases[] = {{3, 9}, {15, 33}, {0, 1}, {119, 120}, {-5, 40}, {100, 200}, {50, 50}};
        for (const engine::RasterRows rows : cases) {
            const Color32 untouched{7, 7, 7, 7};
            Canvas part(100, 120, untouched);
            // Rows to draw start from what the whole draw started from.
            for (int y = std::max(rows.begin, 0); y < std::min(rows.end, 120); ++y)
                for (int x = 0; x < 100; ++x) part.pixels[static_cast<std::size_t>(y) * 100 + x] = Color32{0, 0, 0, 255};
            r.Draw(commands, part.Target(), rows);
            int wrong = 0;
            for (int y = 0; y < 120; ++y) {
                const bool drawn = y >= rows.begin && y < rows.end;
                for (int x = 0; x < 100; ++x) wrong += !(part.At(x, y) == (drawn ? whole.At(x, y) : untouched));
            }
            EXPECT_EQ(wrong, 0) << "rows " << rows.begin << ".." << rows.end << ", anti-aliasing " << antiAliasing;
        }
    }
}

// A background of mixed pixels, opaque and see-through, the same for every call.
Canvas MixedBackground(int w, int h) {
    Canvas canvas(w, h);
    std::uint32_t seed = 11;
    for (Color32& pixel : canvas.pixels) {
        seed = seed * 1664525u + 1013904223u;
        const std::uint8_t alpha = seed % 5 == 0 ? static_cast<std::uint8_t>(seed >> 8) : 255;
        pixel = {static_cast<std::uint8_t>(seed >> 24), static_cast<std::uint8_t>(seed >> 16), static_cast<std::uint8_t>(seed >> 12), alpha};
    }
    return canvas;
}

TEST(RasterizerTest, APlainStrokeCountingItsPolygonsLeavesThePixelsOfOneThatBlendsEachPolygon) {
    // A fan of triangles about one point, so pixels near it lie under up to all 24 of them (past
    // any short-cut for low counts), and thin quads crossing it; a second stroke over the first
    // finds the counts of the first gone. The same commands with a white one-texel picture go the
    // way of textured commands, colour by colour, which is the reference.
    const std::vector<Color32> white = {{255, 255, 255, 255}};
    auto stroke = [](Color color, Vector2 at) {
        DrawCommand c;
        for (int k = 0; k < 24; ++k) {
            const float a = 0.45f * k, b = a + 1.7f;
            c.AddTriangle({at, {0, 0}, color}, {at + Vector2{18 * std::cos(a), 18 * std::sin(a)}, {0, 0}, color},
                          {at + Vector2{18 * std::cos(b), 18 * std::sin(b)}, {0, 0}, color});
        }
        for (int k = 0; k < 3; ++k) {
            const float y = at.y - 7.5f + 6 * k;
            c.AddQuad({at.x - 18, y}, {at.x - 18, y + 3}, {at.x + 18, y + 3}, {at.x + 18, y}, {0, 0, 1, 1}, color);
        }
        return c;
    };
    // Opaque colours whose channels lie half way between two levels (0.8 * 255 = 204.5) make
    // sums of some counts round the other way; others come out the same for every count.
    const Color colors[] = {{0.8f, 0.3f, 0.1f, 1}, {0.3f, 0.6f, 0.9f, 1}, {0.62f, 0.37f, 0.11f, 1},
                            {0.2f, 0.9f, 0.4f, 0.5f}, {1, 1, 1, 0.25f}, {0.5f, 0.5f, 0.5f, 0}};
    for (const Color& color : colors) {
        const DrawList strokes = {stroke(color, {20, 20}), stroke({0.13f, 0.22f, 0.71f, color.a}, {23.5f, 22})};
        DrawList references = strokes;
        for (DrawCommand& c : references) c.texture = {white.data(), 1, 1, engine::SampleFilter::Point};
        Canvas counted = MixedBackground(44, 44), blended = MixedBackground(44, 44);
        Rasterizer().Draw(strokes, counted.Target());
        Rasterizer().Draw(references, blended.Target());
        EXPECT_TRUE(counted.pixels == blended.pixels) << "alpha " << color.a;
        if (color.a > 0) EXPECT_FALSE(counted.pixels == MixedBackground(44, 44).pixels) << "alpha " << color.a;
    }
}

TEST(RasterizerTest, APolygonOfAnyCornerCountCoversThePixelsWhoseCentresItHolds) {
    // Convex polygons of 3 to 13 corners (edges are worked on in fours), some with level and
    // upright edges, against each pixel centre's side of every edge; centres within a hair of an
    // edge are left out, where the rounding of either may tip them.
    for (int corners = 3; corners <= 13; ++corners) {
        for (float turn : {0.0f, 0.3f, 3.14159265f / corners}) {
            std::vector<engine::DrawVertex> polygon;
            for (int k = 0; k < corners; ++k) {
                const float a = turn + 6.2831853f * k / corners;
                polygon.push_back({{20.3f + 15.7f * std::cos(a), 19.6f + 15.7f * std::sin(a)}, {0, 0}, Color::white()});
            }
            DrawCommand c;
            c.AddPolygon(polygon.data(), corners);
            Canvas canvas(40, 40);
            Rasterizer().Draw({c}, canvas.Target());
            int wrong = 0;
            for (int y = 0; y < 40; ++y) {
                for (int x = 0; x < 40; ++x) {
                    float nearest = 1e9f;
                    for (int k = 0; k < corners; ++k) {
                        const Vector2 p = polygon[k].position, q = polygon[(k + 1) % corners].position, d = q - p;
                        const float side = (d.x * (y + 0.5f - p.y) - d.y * (x + 0.5f - p.x)) / d.magnitude();
                        nearest = std::min(nearest, side);
                    }
                    if (std::fabs(nearest) < 1e-3f) continue;
                    wrong += (canvas.At(x, y).r == 255) != (nearest > 0);
                }
            }
            EXPECT_EQ(wrong, 0) << corners << " corners turned " << turn;
        }
    }
}

TEST(RasterizerTest, AKeyedCommandsKeptPolygonsFollowTheTargetSize) {
    // The same keyed command on targets of two sizes: polygons set up for the first must not cut
    // it short on the second.
    DrawCommand wide = RectCommand(1, 1, 30, 3, Color::white());
    wide.contentKey = DrawCommand::NewContentKey();
    Canvas small(10, 4), large(40, 4);
    Rasterizer().Draw({wide}, small.Target());
    Rasterizer().Draw({wide}, large.Target());
    EXPECT_EQ(small.At(9, 2).r, 255);
    EXPECT_EQ(large.At(29, 2).r, 255);
    EXPECT_EQ(large.At(30, 2).r, 0);
    EXPECT_NE(DrawCommand::NewContentKey(), DrawCommand::NewContentKey());
}

}  // namespace
