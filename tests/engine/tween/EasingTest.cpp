/*
 * Runs the easing curves through one table of known values. Each is evaluated at both ends, at a
 * quarter and at half, then past the end to check clamping. Curves marked monotonic are also
 * sampled in small steps to see that they never fall back.
 */
#include <gtest/gtest.h>

#include "engine/tween/Easing.h"

namespace {

using engine::Ease;
using engine::Easing;

TEST(EasingTest, EveryCurveRunsFromZeroToOneThroughItsKnownMiddle) {
    struct Case {
        Ease ease;
        float quarter, half;  // values at 0.25 and 0.5
        // False for the elastic, bounce and back curves, which reverse on the way or leave the
        // range from 0 to 1.
        bool monotonic;
    };
    // In and Out partners mirror each other, so their halves add up to 1: InBounce 0.234375 and
    // OutBounce 0.765625.
    const Case cases[] = {
        {Ease::Linear, 0.25f, 0.5f, true},
        {Ease::InSine, 0.0761205f, 0.2928932f, true},
        {Ease::OutSine, 0.3826834f, 0.7071068f, true},
        {Ease::InOutSine, 0.1464466f, 0.5f, true},
        {Ease::InQuad, 0.0625f, 0.25f, true},
        {Ease::OutQuad, 0.4375f, 0.75f, true},
        {Ease::InOutQuad, 0.125f, 0.5f, true},
        {Ease::InCubic, 0.015625f, 0.125f, true},
        {Ease::OutCubic, 0.578125f, 0.875f, true},
        {Ease::InOutCubic, 0.0625f, 0.5f, true},
        {Ease::InQuint, 0.0009765625f, 0.03125f, true},
        {Ease::OutQuint, 0.7626953f, 0.96875f, true},
        {Ease::InOutQuint, 0.015625f, 0.5f, true},
        {Ease::OutElastic, 0.9116116f, 1.0156250f, false},
        {Ease::InBounce, 0.0273438f, 0.234375f, false},
        {Ease::OutBounce, 0.4726563f, 0.765625f, false},
        {Ease::InOutBounce, 0.1171875f, 0.5f, false},
        {Ease::InBack, -0.0641366f, -0.0876975f, false},
        {Ease::OutBack, 0.8174120f, 1.0876975f, false},
        {Ease::InOutBack, -0.0996818f, 0.5f, false},
    };
    for (const auto& c : cases) {
        const int id = static_cast<int>(c.ease);
        EXPECT_NEAR(Easing::Evaluate(c.ease, 0), 0, 1e-6) << id;
        EXPECT_NEAR(Easing::Evaluate(c.ease, 1), 1, 1e-6) << id;
        EXPECT_NEAR(Easing::Evaluate(c.ease, 0.25f), c.quarter, 1e-4) << id;
        EXPECT_NEAR(Easing::Evaluate(c.ease, 0.5f), c.half, 1e-4) << id;
        EXPECT_EQ(Easing::Evaluate(c.ease, 2), 1) << "progress is clamped: " << id;
        if (!c.monotonic) continue;
        // The last step may reach slightly past 1, where clamping holds the value. The small slack
        // absorbs float rounding.
        for (float t = 0; t < 1; t += 0.01f)
            EXPECT_LE(Easing::Evaluate(c.ease, t), Easing::Evaluate(c.ease, t + 0.01f) + 1e-6) << id;
    }
}

}  // namespace
