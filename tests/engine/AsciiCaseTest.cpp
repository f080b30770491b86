/*
 * Checks case folding, comparison and ordering that treat only ASCII letters as having case.
 * Literal strings go in and exact results are expected; the ordering is tried as the comparator of
 * a map, where two keys are one when neither is less than the other.
 */
#include "engine/AsciiCase.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

using namespace engine;

TEST(AsciiCaseTest, FoldsOnlyAsciiLetters) {
    EXPECT_EQ(AsciiCase::ToLower("IMAGE/JPEG; Q=0.9"), "image/jpeg; q=0.9");
    EXPECT_EQ(AsciiCase::ToUpper(".jpeg"), ".JPEG");
    // UTF-8 bytes of "設定" and a Latin-1 byte pass through untouched.
    EXPECT_EQ(AsciiCase::ToLower("\xE8\xA8\xAD\xE5\xAE\x9A\xC9"), "\xE8\xA8\xAD\xE5\xAE\x9A\xC9");
}

TEST(AsciiCaseTest, ComparesIgnoringCase) {
    struct Case {
        const char* a;
        const char* b;
        bool equal;
        bool startsWith;  // a starts with b
    };
    // An empty prefix and one as long as the text both match, but a longer one doesn't: "http"
    // doesn't start with "https".
    const Case cases[] = {
        {"HTTPS://x", "https://", false, true}, {"Red", "red", true, true}, {"http", "https", false, false},
        {"", "", true, true},                    {"ftp://", "http", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AsciiCase::Equals(c.a, c.b), c.equal) << c.a << " / " << c.b;
        EXPECT_EQ(AsciiCase::StartsWith(c.a, c.b), c.startsWith) << c.a << " / " << c.b;
    }
}

TEST(AsciiCaseTest, HeaderNamesDifferingOnlyInCaseAreOneKey) {
    struct Less {
        bool operator()(const std::string& a, const std::string& b) const { return AsciiCase::Less(a, b); }
    };
    std::map<std::string, int, Less> headers;
    headers["Content-Type"] = 1;
    // Finds the entry made one line above and overwrites its value, so three assignments leave two
    // entries.
    headers["content-type"] = 2;
    headers["Accept"] = 3;
    EXPECT_EQ(headers.size(), 2u);
    EXPECT_EQ(headers.at("CONTENT-TYPE"), 2);
    EXPECT_EQ(headers.begin()->first, "Accept");
}

}  // namespace
