/*
 * Checks the pure arithmetic helpers in Common, which need no scene: mixed numbers, screen ratios,
 * angles, placement by angle and distance, and array conversion. MixedNumber is the one with
 * state: it stores whole part, numerator and denominator as given and derives the reduced forms
 * from them, so repeated normalizing and refused changes are tested for side effects.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "foundation/Common.h"

namespace {

TEST(MixedNumberTest, FractionsFoldTheWholePartAndKeepTheSignOnTheNumerator) {
    struct Case {
        int whole, numerator, denominator;
        engine::Vector2 improper;
        engine::Vector3 mixed;
    };
    // The whole part folds in with its sign: -1 and 1/4 give (-1 * 4 + 1) / 4 = -3/4, and 2 with
    // -7/3 gives (6 - 7) / 3 = -1/3. 1920/1080 is divided by 120 to give 16/9.
    const Case cases[] = {
        {1, 1, 2, {3, 2}, {1, 1, 2}},     {0, 4, -6, {-2, 3}, {0, -2, 3}}, {0, -4, -6, {2, 3}, {0, 2, 3}},
        {0, 1920, 1080, {16, 9}, {1, 7, 9}}, {0, 0, 5, {0, 1}, {0, 0, 1}}, {-1, 1, 4, {-3, 4}, {0, -3, 4}},
        {2, -7, 3, {-1, 3}, {0, -1, 3}},
    };
    for (const Case& c : cases) {
        Common::MixedNumber number(c.whole, c.numerator, c.denominator);
        EXPECT_EQ(number.GetImproperFraction(), c.improper) << c.whole << " " << c.numerator << "/" << c.denominator;
        EXPECT_EQ(number.GetMixedNumber(), c.mixed) << c.whole << " " << c.numerator << "/" << c.denominator;
        EXPECT_EQ(number.WholePart(), c.whole);
    }
}

TEST(MixedNumberTest, NormalizingAgainDoesNotAddTheWholePartTwice) {
    Common::MixedNumber number(1, 1, 2);
    number.Normalize();
    number.Normalize();
    EXPECT_EQ(number.GetImproperFraction(), engine::Vector2(3, 2));
    // Setting the whole part replaces the old 1, so the result is (2 * 2 + 1) / 2 = 5/2.
    number.WholePart(2);  // one more whole
    number.Normalize();
    EXPECT_EQ(number.GetImproperFraction(), engine::Vector2(5, 2));
}

TEST(MixedNumberTest, AZeroDenominatorIsRefused) {
    EXPECT_THROW(Common::MixedNumber(0, 1080, 0), std::invalid_argument);
    Common::MixedNumber number(0, 1, 2);
    EXPECT_THROW(number.Denominator(0), std::invalid_argument);
    EXPECT_THROW(number.Reduce(0), std::invalid_argument);
    EXPECT_THROW(number.Reduce(4), std::invalid_argument) << "2 / 4 would leave a zero denominator";
    EXPECT_EQ(number.GetImproperFraction(), engine::Vector2(1, 2)) << "a refused change changes nothing";
    EXPECT_EQ(Common::MixedNumber::GCD(12, 0), 12);
    // The sign comes from the remainders: 4 and -6 lead to -6 and 4, then to 4 and -2, which
    // divides evenly.
    EXPECT_EQ(Common::MixedNumber::GCD(4, -6), -2);
}

TEST(ScreenRatioTest, HeightToWidthSnapsToCommonRatios) {
    struct Case {
        int width, height;
        engine::Vector2 expected;
    };
    // The ratio is height over width. 800x1280 gives 16:10, not the reduced 8:5, and 1079x1920 is
    // close enough to snap to 16:9. 1080x2340 simply reduces by 180 to 13:6.
    const Case cases[] = {
        {1080, 1920, {16, 9}}, {800, 1280, {16, 10}}, {768, 1024, {4, 3}},  {1080, 2340, {13, 6}},
        {1000, 1500, {3, 2}},  {1024, 1280, {5, 4}},  {1920, 1080, {9, 16}}, {1079, 1920, {16, 9}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Common::ScreenRatioFor(c.width, c.height), c.expected) << c.width << "x" << c.height;
}

TEST(AngleTest, DirectionsBetweenPoints) {
    // The flag picks the range: straight down is 270 without it and -90 with it.
    EXPECT_NEAR(Common::VectorsAngleInDeg({0, 0, 0}, {0, -1, 0}, false), 270.0f, 1e-4f);
    EXPECT_NEAR(Common::VectorsAngleInDeg({0, 0, 0}, {0, -1, 0}, true), -90.0f, 1e-4f);
    // The z values differ by 8, yet the angle is that of the x and y difference alone.
    EXPECT_NEAR(Common::VectorsAngleInRad({1, 1, 5}, {2, 2, -3}), engine::Mathf::PI / 4, 1e-6f);
    engine::Vector3 placed = Common::CalculatePosition_WithAngleDistance({1, 2, 3}, 2.0f, 90.0f);
    EXPECT_NEAR(placed.x, 1.0f, 1e-5f);
    EXPECT_NEAR(placed.y, 4.0f, 1e-5f);
    EXPECT_EQ(placed.z, 3.0f);
    engine::Vector2 anchored = Common::CalculatePosition_WithAngleDistance_UGUI({0, 0}, 10.0f, 180.0f);
    EXPECT_NEAR(anchored.x, -10.0f, 1e-4f);
    EXPECT_NEAR(anchored.y, 0.0f, 1e-4f);
}

TEST(CollectionTest, ArraysBecomeListsInOrder) {
    const int values[] = {3, 1, 2};
    EXPECT_EQ(Common::ConvertArrayToList<int>(values), (std::vector<int>{3, 1, 2}));
    EXPECT_TRUE(Common::ConvertArrayToList<int>(std::span<const int>()).empty());
}

}  // namespace
