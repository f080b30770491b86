/*
 * Checks which texts QRLink accepts as a web address and which address it then opens. A table
 * covers the accepted and refused forms, and very long texts show that the matching copes with any
 * depth of host name or path.
 */
#include <gtest/gtest.h>

#include <string>

#include "camera/qr/QRLink.h"

namespace {

struct LinkCase {
    const char* text;
    bool isLink;
    const char* opened;  // what opens, for links
};

TEST(QRLinkTest, OnlyAWholeWebAddressIsALink) {
    const LinkCase cases[] = {
        {"example.com", true, "http://example.com"},
        {"  www.example.com/a/b?x=1&y=%20 z  ", true, "http://www.example.com/a/b?x=1&y=%20 z"},
        {"http://example.com", true, "http://example.com"},
        {"HTTPS://Example.COM/Path", true, "HTTPS://Example.COM/Path"},
        {"hTtP://a.b", true, "hTtP://a.b"},
        {"sub-1.my_host.example/", true, "http://sub-1.my_host.example/"},
        {"\texample.com\n", true, "http://example.com"},
        // Plain texts: no dot, empty names, other schemes, words around the address.
        {"", false, ""},
        {"   ", false, ""},
        {"localhost", false, ""},
        {"hello world", false, ""},
        {"visit example.com today", false, ""},
        {"example.com and example.org", false, ""},
        {".example.com", false, ""},
        {"example..com", false, ""},
        {"example.com.", false, ""},
        {"ftp://example.com", false, ""},
        {"javascript:alert(1)//a.b", false, ""},
        {"http://", false, ""},
        {"http://http://a.b", false, ""},
        {"example.com/<script>", false, ""},
        {"example.com#top", false, ""},
        {"user@example.com", false, ""},
        {"example.com:8080", false, ""},
        {"пример.рф", false, ""},
        {"12345678", false, ""},
    };
    for (const LinkCase& c : cases) {
        EXPECT_EQ(QRLink::IsLink(c.text), c.isLink) << '"' << c.text << '"';
        // WithScheme is compared for links only; the empty third column of the other rows is not
        // an expected result.
        if (c.isLink) EXPECT_EQ(QRLink::WithScheme(c.text), c.opened) << c.text;
    }
}

TEST(QRLinkTest, LongTextsAreWalkedOnce) {
    // Deep enough to overflow a backtracking matcher's stack.
    std::string host;
    // Makes 60000 characters ending in a dot. That alone is no link, as the last name is empty;
    // adding "com" completes it.
    for (int i = 0; i < 30000; ++i) host += "a.";
    EXPECT_TRUE(QRLink::IsLink(host + "com"));
    EXPECT_FALSE(QRLink::IsLink(host));
    EXPECT_TRUE(QRLink::IsLink("a.b/" + std::string(64 * 1024, 'x')));
    // The control character comes last, so it is found only if the whole path is examined.
    EXPECT_FALSE(QRLink::IsLink("a.b/" + std::string(64 * 1024, 'x') + "\x01"));
}

}  // namespace
