/*
 * Pins down the URL helpers with tables of input and expected output. They fall into two groups:
 * building queries, where values are escaped and the right separator is chosen, and classifying
 * addresses by scheme, which also decides whether a path has to be rewritten as a file address.
 * The checks are plain calls on static functions with no shared state, so their order does not
 * matter.
 */
#include <gtest/gtest.h>

#include "platform/http/Url.h"

namespace {

using platform::Url;

// Letters, digits and the marks - _ . ~ stay as they are, and other bytes become a percent sign
// with two upper-case hex digits. A space becomes %20 and a real plus %2B, so the two cannot be
// confused.
TEST(UrlTest, EscapedQueryValuesCannotAddParametersOrEndTheQuery) {
    struct Case {
        const char* value;
        const char* escaped;
    } cases[] = {
        {"cats", "cats"},
        {"A-z_0.9~", "A-z_0.9~"},
        {"funny cats", "funny%20cats"},
        {"a&api_key=x", "a%26api_key%3Dx"},
        {"#top?/+", "%23top%3F%2F%2B"},
        {"\xE7\x8C\xAB", "%E7%8C%AB"},  // UTF-8 bytes, each escaped
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Url::EscapeQueryValue(c.value), c.escaped) << c.value;
}

// The separator depends on what the address already holds: a question mark if there is none, an
// ampersand after an existing parameter, and nothing if the address ends in a bare question mark.
TEST(UrlTest, AppendQueryPicksTheRightSeparator) {
    EXPECT_EQ(Url::AppendQuery("https://h/search", {{"q", "a b"}, {"limit", "25"}}), "https://h/search?q=a%20b&limit=25");
    EXPECT_EQ(Url::AppendQuery("https://h/search?x=1", {{"q", "c"}}), "https://h/search?x=1&q=c");
    EXPECT_EQ(Url::AppendQuery("https://h/search?", {{"q", "c"}}), "https://h/search?q=c");
    EXPECT_EQ(Url::AppendQuery("", {{"q", "c"}}), "?q=c");
}

// A colon alone does not make a scheme. In "/tmp/a:b" a slash comes before it, and in ":x" the
// name in front is empty, so both give an empty scheme. The whole name is compared, which keeps
// "httpsx" from passing as https.
TEST(UrlTest, SchemeIsLowerCasedAndOnlyARealScheme) {
    EXPECT_EQ(Url::Scheme("HTTPS://example.org/x"), "https");
    EXPECT_EQ(Url::Scheme("file:///tmp/a.csv"), "file");
    EXPECT_EQ(Url::Scheme("/tmp/a:b"), "");
    EXPECT_EQ(Url::Scheme("no scheme"), "");
    EXPECT_EQ(Url::Scheme(":x"), "");
    EXPECT_TRUE(Url::IsHttps("https://a"));
    EXPECT_FALSE(Url::IsHttps("http://a"));
    EXPECT_FALSE(Url::IsHttps("httpsx://a"));
    EXPECT_TRUE(Url::IsWeb("http://a"));
    EXPECT_FALSE(Url::IsWeb("file:///a"));
}

// Addresses with a known scheme and paths under /idbfs/ come back untouched, including their
// letter case. Anything else becomes a file address with exactly three slashes, however many the
// path began with. The percent sign is escaped too: left alone, "100%41.png" would be decoded to
// "100A.png", a different file.
TEST(UrlTest, EnsureValidPathTurnsLocalPathsIntoFileAddresses) {
    struct Case {
        const char* path;
        const char* address;
    } cases[] = {
        {"https://h/t.csv", "https://h/t.csv"},
        {"HTTP://h/t.csv", "HTTP://h/t.csv"},
        {"file:///tmp/t.csv", "file:///tmp/t.csv"},
        {"jar:file:/a!/b", "jar:file:/a!/b"},
        {"/idbfs/x", "/idbfs/x"},
        {"/a/b.jpg", "file:///a/b.jpg"},
        {"///a/b.jpg", "file:///a/b.jpg"},
        {"rel/b.jpg", "file:///rel/b.jpg"},
        {"", "file:///"},
        // Bytes an address cannot hold as they are; the file read must be the one named.
        {"/d/GIF_2024-03-05-14-07-09 2.gif", "file:///d/GIF_2024-03-05-14-07-09%202.gif"},
        {"/d/a#1?.png", "file:///d/a%231%3F.png"},
        {"/d/100%41.png", "file:///d/100%2541.png"},
        {"/d/\xE5\x9B\xBE.png", "file:///d/%E5%9B%BE.png"},
        {"/d/(a),b;c=d@e:f~g!.png", "file:///d/(a),b;c=d@e:f~g!.png"},
    };
    for (const Case& c : cases) EXPECT_EQ(Url::EnsureValidPath(c.path), c.address) << c.path;
}

}  // namespace
