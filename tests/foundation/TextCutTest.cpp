#include "foundation/TextCut.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(TextCutTest, ReplaceAllReplacesLeftToRightWithoutSearchingWhatItInserted) {
    struct Case {
        const char* text;
        const char* from;
        const char* to;
        const char* result;
    };
    const Case cases[] = {
        {"a\\nb\\n", "\\n", "\n", "a\nb\n"},      // the table dialect's line breaks
        {"x;;y;;;z", ";;", ",", "x,y,;z"},          // non-overlapping, from the left
        {"aaa", "a", "aa", "aaaaaa"},               // an inserted text is not searched again
        {"{0} and {0}", "{0}", "", " and "},
        {"nothing here", "{1}", "x", "nothing here"},
        {"abc", "", "x", "abc"},                    // an empty pattern changes nothing
        {"", "a", "b", ""},
    };
    for (const auto& c : cases) {
        std::string text = c.text;
        TextCut::ReplaceAll(text, c.from, c.to);
        EXPECT_EQ(text, c.result) << c.text << " / " << c.from;
    }
}

}  // namespace
