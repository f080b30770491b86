/*
 * Pins the text that numbers turn into: Common's two float formatters, the NumberText patterns
 * beneath custom formats, and the base-two logarithm helper. The cases concentrate on ties, signs
 * that round away and carries into a new digit, where a change of rounding method would show
 * first.
 */
#include <gtest/gtest.h>

#include "foundation/Common.h"
#include "foundation/NumberText.h"

namespace {

struct FormatCase {
    float value;
    int decimals;
    const char* expected;
};

TEST(NumberTextTest, FloatToStringFormatShowsNoLeadingZeroAndRoundsHalvesAwayFromZero) {
    // Decimals are held between 0 and 10: asking for 15 gives ten places and asking for -3 gives
    // none, so 99.5 becomes 100. A negative that rounds to zero loses its sign, as -0.04 does.
    const FormatCase cases[] = {
        {0.47f, 1, ".5"},   {12.34f, 1, "12.3"}, {0.0f, 1, ".0"},       {-0.5f, 1, "-.5"},
        {12.7f, 0, "13"},   {1.5f, 15, "1.5000000000"},                 {0.25f, 1, ".3"},
        {-0.25f, 1, "-.3"}, {2.5f, 0, "3"},      {-2.5f, 0, "-3"},      {0.125f, 2, ".13"},
        {-0.04f, 1, ".0"},  {9.96f, 1, "10.0"},  {99.5f, -3, "100"},
        // 0.35 is stored as 0.3499999940...: not a tie, so it goes down.
        {0.35f, 1, ".3"},
    };
    for (const FormatCase& c : cases)
        EXPECT_EQ(Common::FloatToStringFormat(c.value, c.decimals), c.expected) << c.value << " with " << c.decimals;
}

TEST(NumberTextTest, NumToFloatStringUsesThePointWhateverTheFormat) {
    struct Case {
        float value;
        const char* format;
        const char* expected;
    };
    // A bare F means two decimals, and N adds group commas, also after a carry: 999999.5 becomes
    // 1,000,000.
    const Case cases[] = {
        {0.5f, "F2", "0.50"},   {12.34f, "F1", "12.3"},     {0.25f, "F1", "0.3"},   {-0.25f, "F1", "-0.3"},
        {2.5f, "F0", "3"},      {3.0f, "F", "3.00"},        {0.04f, "F1", "0.0"},   {-0.04f, "F1", "0.0"},
        {1234.5f, "N1", "1,234.5"}, {999999.5f, "N0", "1,000,000"}, {0.1f, "G", "0.1"},
    };
    for (const Case& c : cases) EXPECT_EQ(Common::NumToFloatString(c.value, c.format), c.expected) << c.format;
    EXPECT_EQ(Common::NumToFloatString(1.25f), "1.3") << "F1 is the default";
}

TEST(NumberTextTest, CustomPatternsForTimersAndLogLines) {
    const NumberText::Pattern upToTwo{0, false, 0, 2};   // "#.##"
    // The leading 1 keeps one integer digit, so zero prints as "0"; with 0 there, 0.25 prints as
    // ".25".
    const NumberText::Pattern grouped{1, true, 0, 0};    // "#,###0"
    EXPECT_EQ(NumberText::Format(12.5, upToTwo), "12.5");
    EXPECT_EQ(NumberText::Format(0.25, upToTwo), ".25");
    EXPECT_EQ(NumberText::Format(12.0, upToTwo), "12");
    EXPECT_EQ(NumberText::Format(0.125, upToTwo), ".13");
    EXPECT_EQ(NumberText::Format(1234.6, grouped), "1,235");
    EXPECT_EQ(NumberText::Format(0.0, grouped), "0");
    EXPECT_EQ(NumberText::Format(999.5, grouped), "1,000");
    EXPECT_EQ(NumberText::Format(1234567.0, grouped), "1,234,567");
}

TEST(NumberTextTest, PowerOfTwoIsTheUnroundedLogarithm) {
    EXPECT_FLOAT_EQ(Common::GetPowerOfTwoFor(8.0f), 3.0f);
    // Ten is no power of two, so a result rounded to 3 or 4 would fail here.
    EXPECT_NEAR(Common::GetPowerOfTwoFor(10.0f), 3.3219f, 1e-4f);
}

}  // namespace
