/*
 * Fixes how text becomes numbers, booleans, lists and enum elements in the two parsers,
 * Common::Parser and MParser. Where both read the same kind of value, one case table drives both,
 * so agreement and difference are visible side by side. Refusal mostly means returning the
 * caller's default; the exceptions thrown for negative indexes and unknown enum names are pinned
 * too.
 */
#include <gtest/gtest.h>

#include <limits>

#include "foundation/Common.h"
#include "foundation/MParser.h"

namespace {

TEST(ParserTest, IntegersTakeBlanksAndOneSignButNothingElse) {
    struct Case {
        const char* text;
        int expected;
    };
    // The default of -1 marks refusal. 2147483648 is one past the largest int and is refused, not
    // wrapped, while -2147483648 is the smallest int and is read.
    const Case cases[] = {
        {" 42 ", 42},      {"+7", 7},        {"-12", -12},  {"\t5\n", 5},        {"4.2", -1},
        {"2147483648", -1}, {"-2147483648", std::numeric_limits<int>::min()},      {"", -1},
        {"+-5", -1},        {"1,000", -1},    {"12a", -1},   {"-", -1},           {"0x10", -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Common::Parser::ToInt(c.text, -1), c.expected) << '"' << c.text << '"';
        EXPECT_EQ(MParser::ParseToInt(c.text, -1), c.expected) << '"' << c.text << '"';
    }
    EXPECT_EQ(Common::Parser::ToLong("9223372036854775807"), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(MParser::ParseToInt64("-9223372036854775808", 0), std::numeric_limits<std::int64_t>::min());
    // One past the largest 64-bit value gives the default of 3, the same rule as for int.
    EXPECT_EQ(Common::Parser::ToLong("9223372036854775808", 3), 3);
}

TEST(ParserTest, DecimalsReadWithThePointAndGroupSeparators) {
    struct Case {
        const char* text;
        double expected;
    };
    // Commas before the point are dropped wherever they stand, so "3,5" reads as 35 and not as
    // 3.5. After the point a comma refuses the text, as in "1.5,0". Digits may be absent on one
    // side of the point but not on both, and an exponent needs its own digits.
    const Case cases[] = {
        {"3.5", 3.5},     {" -0.25 ", -0.25}, {"1,234.5", 1234.5}, {"1e3", 1000},   {"2.5E-1", 0.25},
        {".5", 0.5},      {"5.", 5},          {"+4", 4},           {"3,5", 35},
        {"abc", -1},      {"1.2.3", -1},      {"1e", -1},          {"", -1},        {"inf", -1},
        {"nan", -1},      {"1.5,0", -1},      {".", -1},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(Common::Parser::ToDouble(c.text, -1), c.expected) << '"' << c.text << '"';
        EXPECT_FLOAT_EQ(Common::Parser::ToFloat(c.text, -1), static_cast<float>(c.expected)) << '"' << c.text << '"';
    }
    // The largest float is about 3.4e38, so this text is a good double but gives ToFloat's
    // default.
    EXPECT_EQ(Common::Parser::ToFloat("1e39", 2.0f), 2.0f) << "beyond float range";
}

TEST(ParserTest, YesNoWordsDifferBetweenTheTwoParsers) {
    struct Case {
        const char* text;
        bool common;  // Common::Parser::ToBool with default false
        bool commonWithTrueDefault;
        bool mparser;  // MParser::ParseToBool with default false
    };
    // A word that follows the default in both Common columns was not recognised. Blanks are
    // accepted around True but not before 1 or yes, and MParser does not know YES at all.
    const Case cases[] = {
        {"YES", true, true, false}, {"No", false, false, false}, {"1", true, true, true},
        {"0", false, false, false}, {" 1", false, true, false},  {" yes", false, true, false},
        {" True ", true, true, true}, {"TRUE", true, true, true}, {"False", false, false, false},
        {"", false, true, false},   {"maybe", false, true, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Common::Parser::ToBool(c.text, false), c.common) << '"' << c.text << '"';
        EXPECT_EQ(Common::Parser::ToBool(c.text, true), c.commonWithTrueDefault) << '"' << c.text << '"';
        EXPECT_EQ(MParser::ParseToBool(c.text, false), c.mparser) << '"' << c.text << '"';
    }
    EXPECT_TRUE(MParser::ParseToBool("yes", true)) << "the default, not a yes";
}

TEST(ParserTest, ListsKeepEmptyPiecesAndReadBadPiecesAsZero) {
    const std::vector<std::string> fallback{"default"};
    EXPECT_EQ(MParser::ParseToStringArray("a,,b", ',', fallback), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(MParser::ParseToStringArray("", ',', fallback), fallback);
    // The default list replaces only an empty text; a bad or empty piece inside a list becomes 0,
    // so positions are kept. A lone comma therefore gives two zeros.
    EXPECT_EQ(MParser::ParseToIntArray("1,,x,3", ',', {9}), (std::vector<int>{1, 0, 0, 3}));
    EXPECT_EQ(MParser::ParseToIntArray(",", ',', {9}), (std::vector<int>{0, 0}));
    EXPECT_EQ(MParser::ParseToIntArray("", ',', {9}), (std::vector<int>{9}));
    EXPECT_EQ(MParser::ParseToBoolArray("true;no;1", ';', {}), (std::vector<bool>{true, false, true}));
    EXPECT_EQ(MParser::ParseToFloatArray("0.5|x", '|', {}), (std::vector<float>{0.5f, 0.0f}));
    EXPECT_EQ(MParser::ParseToString("", "d"), "d");
}

TEST(ParserTest, ArrayItemsGiveTheDefaultBeyondTheEndAndRefuseNegativeIndexes) {
    const std::vector<std::string> list{"7", "", "x;y"};
    EXPECT_EQ(MParser::ArrayItemParseToInt(list, 0, -1), 7);
    EXPECT_EQ(MParser::ArrayItemParseToInt(list, 5, -1), -1);
    // Item 1 exists but is empty, and that gives the default just as an index beyond the end does.
    EXPECT_EQ(MParser::ArrayItemParseToInt(list, 1, -1), -1);
    EXPECT_EQ(MParser::ArrayItemParseToString(list, 1, "d"), "d");
    EXPECT_EQ(MParser::ArrayItemParseToStringArray(list, 2, ';', {}), (std::vector<std::string>{"x", "y"}));
    EXPECT_FALSE(MParser::ArrayItemParseToBool(list, 3, false));
    // Unlike an index that is too large, a negative one throws even though a default was passed.
    EXPECT_THROW(MParser::ArrayItemParseToInt(list, -1, 0), std::out_of_range);
}

TEST(ParserTest, EnumElementsByExactNameOrNumber) {
    using Colour = Common::CommonColorEnum;
    const std::pair<std::string_view, Colour> members[] = {
        {"White", Colour::White}, {"Black", Colour::Black}, {"Red", Colour::Red}, {"Green", Colour::Green}};
    const std::vector<std::string> list{"", "Green", "5", "green"};
    EXPECT_EQ(MParser::ArrayItemParseToEnum<Colour>(list, 0, Colour::Red, members), Colour::Red);
    EXPECT_EQ(MParser::ArrayItemParseToEnum<Colour>(list, 1, Colour::Red, members), Colour::Green);
    // The text "5" is taken as the element's numeric value, which here is Green.
    EXPECT_EQ(MParser::ArrayItemParseToEnum<Colour>(list, 2, Colour::Red, members), Colour::Green);
    EXPECT_EQ(MParser::ArrayItemParseToEnum<Colour>(list, 9, Colour::Black, members), Colour::Black);
    // Names are case sensitive, and a text that is neither a name nor a number throws and does not
    // fall back to Red.
    EXPECT_THROW(MParser::ArrayItemParseToEnum<Colour>(list, 3, Colour::Red, members), std::invalid_argument);
}

}  // namespace
