/*
 * Checks how anchors, pivot, position and size delta become a rectangle, again as plain arithmetic
 * without a scene. The size comes from the parent's size, the anchors and the size delta;
 * LocalRect gives it around the pivot and PivotInParent says where that pivot lies, so an edge in
 * the parent's space is the sum of the two. The later tests set offsets, sizes and insets, which
 * must rewrite position and size delta to fit. The last one covers the canvas scale factor.
 */
#include <gtest/gtest.h>

#include "engine/ui/RectLayout.h"

namespace {

using engine::Rect;
using engine::RectLayout;
using engine::Vector2;

// Compares with a tolerance, since fractions such as 0.3 have no exact binary form; what names the
// failing case.
void ExpectNear(Vector2 got, Vector2 want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-4f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-4f) << what;
}

TEST(RectLayoutTest, AnchorsPivotAndSizeDeltaPlaceTheRectangle) {
    struct Case {
        const char* name;
        Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        Rect expectedLocal;   // in the rectangle's own space
        Vector2 expectedPivot;  // in the parent's space
    };
    // Parent 400 x 200 whose own rectangle starts at (-200, -100), as a centred pivot gives.
    const Rect parent{-200, -100, 400, 200};
    // For "stretched with inset" the width is 400 - 20 = 380 and its left edge -0.5 * 380 = -190.
    // For "bottom strip" the pivot is at -100 + 8 = -92. For "off-centre pivot in a stretch" it is
    // at -200 + 0.25 * 400 = -100 and -100 + 0.75 * 200 = 50.
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {-50, -25, 100, 50}, {0, 0}},
        {"lower-left pivot", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 20}, {100, 50}, {0, 0, 100, 50}, {10, 20}},
        {"stretched", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {-200, -100, 400, 200}, {0, 0}},
        {"stretched with inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -10}, {-190, -95, 380, 190}, {0, 0}},
        {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-5, -5}, {50, 50}, {-50, -50, 50, 50}, {195, 95}},
        {"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 8}, {0, 30}, {-200, 0, 400, 30}, {0, -92}},
        {"off-centre pivot in a stretch", {0, 0}, {1, 1}, {0.25f, 0.75f}, {0, 0}, {0, 0}, {-100, -150, 400, 200},
         {-100, 50}},
    };
    for (const Case& c : cases) {
        RectLayout layout{c.anchorMin, c.anchorMax, c.pivot, c.anchoredPosition, c.sizeDelta};
        EXPECT_EQ(layout.LocalRect(parent.size()), c.expectedLocal) << c.name;
        ExpectNear(layout.PivotInParent(parent), c.expectedPivot, c.name);
    }
}

TEST(RectLayoutTest, OffsetsMoveOneCornerAndKeepTheOther) {
    // An off-centre pivot makes the test strict: moving one corner changes the size delta, and the
    // position must follow by the pivot's share. Here the size delta ends at (-40, -60) and the
    // position at (10 - 0.3 * 40, 20 - 0.6 * 60) = (-2, -16).
    RectLayout layout{{0, 0}, {1, 1}, {0.3f, 0.6f}, {0, 0}, {0, 0}};
    layout.OffsetMin({10, 20});
    layout.OffsetMax({-30, -40});
    // Read only after both were set, to show that the second call left the first corner alone.
    ExpectNear(layout.OffsetMin(), {10, 20}, "min after both");
    ExpectNear(layout.OffsetMax(), {-30, -40}, "max after both");
    const Vector2 parentSize{200, 100};
    Rect local = layout.LocalRect(parentSize);
    // 200 - 10 - 30 = 160, and below 100 - 20 - 40 = 40.
    EXPECT_NEAR(local.width, 160, 1e-4f);
    EXPECT_NEAR(local.height, 40, 1e-4f);
    // The lower-left corner stays 10, 20 in from the parent's lower-left corner.
    Rect parent{0, 0, 200, 100};
    Vector2 corner = layout.PivotInParent(parent) + local.position();
    ExpectNear(corner, {10, 20}, "corner");
}

TEST(RectLayoutTest, SizeWithCurrentAnchorsAndParentEdgeInsets) {
    RectLayout layout{{0.25f, 0}, {0.75f, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}};
    // The anchors span half of 400, which is 200, so a width of 300 needs a size delta of 100. The
    // anchors themselves stay.
    layout.SetSizeWithCurrentAnchors(RectLayout::Axis::Horizontal, 300, {400, 100});
    EXPECT_NEAR(layout.Size({400, 100}).x, 300, 1e-4f);

    RectLayout top;
    top.SetInsetAndSizeFromParentEdge(RectLayout::Edge::Top, 10, 40);
    Rect parent{0, 0, 100, 200};
    // Pivot in the parent plus the local upper edge: 200 - 10 = 190, measured upwards from the
    // parent's bottom.
    float topEdge = top.PivotInParent(parent).y + top.LocalRect(parent.size()).yMax();
    EXPECT_NEAR(topEdge, 190, 1e-4f);
    EXPECT_NEAR(top.Size(parent.size()).y, 40, 1e-4f);
}

TEST(RectLayoutTest, CanvasScaleFactorMatchesWidthHeightOrBoth) {
    using engine::CanvasScaleFactor;
    using engine::CanvasScaleMode;
    using engine::ScreenMatchMode;
    struct Case {
        Vector2 screen, reference;
        ScreenMatchMode mode;
        float match;
        float expected;
    };
    // The factor comes from the ratios of screen to reference. For 1440 x 640 these are 2 and 0.5;
    // blended half and half as logarithms they give 2^0 = 1, where a plain average would give
    // 1.25. Expand takes the smaller ratio and Shrink the larger.
    const Case cases[] = {
        {{1080, 1920}, {720, 1280}, ScreenMatchMode::MatchWidthOrHeight, 0, 1.5f},
        {{1080, 1920}, {720, 1280}, ScreenMatchMode::MatchWidthOrHeight, 1, 1.5f},
        {{1440, 1280}, {720, 1280}, ScreenMatchMode::MatchWidthOrHeight, 0, 2.0f},
        {{1440, 1280}, {720, 1280}, ScreenMatchMode::MatchWidthOrHeight, 1, 1.0f},
        {{1440, 640}, {720, 1280}, ScreenMatchMode::MatchWidthOrHeight, 0.5f, 1.0f},  // log-space blend
        {{1440, 1280}, {720, 1280}, ScreenMatchMode::Expand, 0, 1.0f},
        {{1440, 1280}, {720, 1280}, ScreenMatchMode::Shrink, 0, 2.0f},
        {{1080, 1920}, {0, 0}, ScreenMatchMode::MatchWidthOrHeight, 0, 1.0f},  // no reference: constant
    };
    for (const Case& c : cases) {
        // The final argument is the constant factor, 1 here, which is what the case without a
        // reference falls back to.
        EXPECT_NEAR(CanvasScaleFactor(c.screen, c.reference, CanvasScaleMode::ScaleWithScreenSize, c.mode, c.match, 1),
                    c.expected, 1e-5f)
            << c.screen.x << "x" << c.screen.y << " match " << c.match;
    }
    // The same sizes would give 1.5 when scaling with the screen; in constant mode they are
    // ignored.
    EXPECT_EQ(CanvasScaleFactor({1080, 1920}, {720, 1280}, CanvasScaleMode::ConstantPixelSize,
                                ScreenMatchMode::MatchWidthOrHeight, 0, 2.5f),
              2.5f);
}

}  // namespace
