#include <gtest/gtest.h>

#include <vector>

#include "engine/render/LineGeometry.h"
#include "engine/render/Rasterizer.h"

namespace {

using namespace engine;

struct Drawn {
    std::vector<Color32> pixels = std::vector<Color32>(64 * 40, Color32{0, 0, 0, 255});
    Color32 At(int x, int y) const { return pixels[y * 64 + x]; }
    bool Lit(int x, int y) const {
        Color32 p = At(x, y);
        return p.r + p.g + p.b > 200;
    }
};

Drawn Draw(const LineShape& line) {
    DrawCommand command;
    BuildLineGeometry(line, command);
    Drawn d;
    Rasterizer r;
    r.AntiAliasing(4);
    r.Draw({command}, {d.pixels.data(), 64, 40});
    return d;
}

TEST(LineGeometryTest, WidthCurveAndGradientVaryAlongTheLine) {
    LineShape line;
    line.points = {{10, 20}, {50, 20}};
    line.width = AnimationCurve::Linear(0, 2, 1, 16);
    line.color = Gradient::TwoColors(Color::red(), Color::blue());
    Drawn d = Draw(line);
    EXPECT_TRUE(d.Lit(12, 20));
    EXPECT_FALSE(d.Lit(12, 23)) << "thin near the start";
    EXPECT_TRUE(d.Lit(48, 26)) << "thick near the end";
    EXPECT_GT(d.At(12, 20).r, 200);
    EXPECT_GT(d.At(48, 20).b, 200);
    EXPECT_NEAR(d.At(30, 20).r, d.At(30, 20).b, 12) << "halfway is an even mix";
}

TEST(LineGeometryTest, RoundCapsReachPastTheEndsOnlyWhenAsked) {
    LineShape line;
    line.points = {{10, 20}, {30, 20}, {30, 35}};
    line.width = AnimationCurve::Constant(0, 1, 8);
    Drawn plain = Draw(line);
    EXPECT_FALSE(plain.Lit(7, 20));
    EXPECT_TRUE(plain.Lit(30, 30)) << "the second segment turns upwards";
    line.capVertices = 6;
    Drawn capped = Draw(line);
    EXPECT_TRUE(capped.Lit(7, 20));
    EXPECT_TRUE(capped.Lit(30, 37));
    EXPECT_FALSE(capped.Lit(7, 24)) << "the cap is round, not square";
}

// A thick line turning by 90 degrees and by nearly 180 is rounded on the outside of each turn
// (lit within half a width of the turning point, dark beyond), whether its width is constant (the
// segment and its join are one polygon) or varies along it (separate triangles), and the rounded
// corner takes the line's colour at the turn.
TEST(LineGeometryTest, TurnsAreRoundedOnTheirOutside) {
    struct Case {
        const char* name;
        std::vector<Vector2> points;
        Vector2 inRound, beyondRound;
    };
    const Case cases[] = {
        {"left turn", {{10, 10}, {40, 10}, {40, 30}}, {43, 7}, {45, 5}},
        {"right turn", {{10, 30}, {40, 30}, {40, 10}}, {43, 32}, {45, 34}},
        {"hairpin", {{10, 20}, {40, 20}, {12, 22}}, {44, 20}, {47, 20}},
    };
    for (const Case& c : cases) {
        for (bool varying : {false, true}) {
            LineShape line;
            line.points = c.points;
            line.width = varying ? AnimationCurve::Linear(0, 11.9f, 1, 12.1f) : AnimationCurve::Constant(0, 1, 12);
            line.color = Gradient::TwoColors(Color::red(), Color::blue());
            Drawn d = Draw(line);
            const int x = static_cast<int>(c.inRound.x), y = static_cast<int>(c.inRound.y);
            EXPECT_TRUE(d.Lit(x, y)) << c.name << (varying ? ", varying width" : "");
            EXPECT_FALSE(d.Lit(static_cast<int>(c.beyondRound.x), static_cast<int>(c.beyondRound.y)))
                << c.name << ": round, not square";
            // The turn lies 30 pixels along the line; the colour there is a mix of red and blue.
            EXPECT_GT(d.At(x, y).r, 60) << c.name;
            EXPECT_GT(d.At(x, y).b, 60) << c.name;
        }
    }
}

TEST(LineGeometryTest, CurvesAndGradientsHoldTheirEndsAndBlendBetweenKeys) {
    AnimationCurve curve = AnimationCurve::Linear(0, 1, 2, 5);
    EXPECT_FLOAT_EQ(curve.Evaluate(-1), 1);
    EXPECT_NEAR(curve.Evaluate(1), 3, 1e-5f);
    EXPECT_FLOAT_EQ(curve.Evaluate(3), 5);
    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(0.5f), 0);

    Gradient g({{Color::red(), 0}, {Color::green(), 0.5f}, {Color::blue(), 1}}, {{1, 0}, {0, 1}});
    Color quarter = g.Evaluate(0.25f);
    EXPECT_NEAR(quarter.r, 0.5f, 1e-5f);
    EXPECT_NEAR(quarter.g, 0.5f, 1e-5f);
    EXPECT_NEAR(quarter.a, 0.75f, 1e-5f);
    EXPECT_EQ(g.Evaluate(2), (Color{0, 0, 1, 0}));
}

}  // namespace
