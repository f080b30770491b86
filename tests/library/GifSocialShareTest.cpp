/*
 * Checks the addresses GifSocialShare builds for sharing sites and for mail, and which of them
 * reach the url opener. The first test calls _MakeUrl and compares the text; the others go through
 * ShareTo and SendEmail and read back what the recording opener noted. The fixture must set the
 * web site and install that opener before a test body shares anything.
 */
#include <gtest/gtest.h>

#include "LibraryTestSupport.h"
#include "library/share/GifSocialShare.h"
#include "platform/RecordingUrlOpener.h"

namespace {

using Social = GifSocialShare::Social;

class GifSocialShareTest : public ::testing::Test {
protected:
    // Members are built before this body runs, so opener, though declared last, already exists
    // when it is handed over.
    GifSocialShareTest() {
        environment.Set(GifSocialShare::WebUrlSetting, "https://gifs.example/");
        platform::UrlOpener::Use(opener);
    }
    // Takes this test's recorder out again, so that it does not stay installed for later tests.
    ~GifSocialShareTest() override { platform::UrlOpener::Use(nullptr); }

    librarytest::TemporaryDataFolder data;
    librarytest::ScopedEnvironment environment;
    std::shared_ptr<platform::RecordingUrlOpener> opener = std::make_shared<platform::RecordingUrlOpener>();
};

TEST_F(GifSocialShareTest, EachSiteGetsItsAddressWithTheContentEscaped) {
    struct Case {
        int value;
        std::string ends;  // the address from the site's path on
    };
    // Title "T 1", description "D&d", image "Gf01", link "https://x/a b", tags "a b".
    const std::vector<Case> cases = {
        {0, "/sharer/sharer.php?u=https%3A%2F%2Fx%2Fa%20b"},
        {1, "gifs.example/gifs/Gf01/tweet"},
        {2, "/intent/tweet?url=https%3A%2F%2Fx%2Fa%20b&text=D%26d&via=Gf01&hashtags=a b"},
        {3, "/widgets/share/tool?canonicalUrl=https%3A%2F%2Fx%2Fa%20b&caption=D%26d&tags=a b"},
        {4, "/share.php?title=T%201&comment=D%26d&url=https%3A%2F%2Fx%2Fa%20b"},
        {8, "/submit?url=https%3A%2F%2Fx%2Fa%20b&title=T%201%20%0D%0A%0D%0AD%26d"},
        {11, "/share/share.php?appkey=&title=T%201%20%0D%0A%0D%0AD%26d&url=https%3A%2F%2Fx%2Fa%20b"},
        {12, "/do/add?it=D%26d&iu=https%3A%2F%2Fx%2Fa%20b"},
        {14, "/share/ui?text=T%201%20%0D%0A%0D%0AD%26d&url=https%3A%2F%2Fx%2Fa%20b"},
        {16, "/send?phone=&text=T%201%20%0D%0A%0D%0AD%26d%20%0D%0A%0D%0Ahttps%3A%2F%2Fx%2Fa%20b"},
        {18, "/bookmarklet/popout?v=2&url=https%3A%2F%2Fx%2Fa%20b"},
    };
    GifSocialShare share;
    for (const Case& test : cases) {
        // Link, title and description are escaped, but the tags go in as given: for values 2 and 3
        // "a b" keeps its space while the link's becomes %20.
        const std::string address = share._MakeUrl(static_cast<Social>(test.value), "T 1", "D&d", "Gf01",
                                                   "https://x/a b", GifSocialShare::kNoPhoneNumber, "a b");
        EXPECT_TRUE(address.starts_with("https://")) << test.value << ": " << address;
        EXPECT_TRUE(address.ends_with(test.ends)) << test.value << ": " << address;
    }
    // Empty parts do not drop their separators: title, description and link are joined by two "
    // \r\n\r\n", so the text is that sequence twice.
    EXPECT_EQ(share._MakeUrl(Social::Whatsapp, "", "", "", "", 4915112345678, ""),
              "https://api.whatsapp.com/send?phone=4915112345678&text=%20%0D%0A%0D%0A%20%0D%0A%0D%0A");
    EXPECT_EQ(share._MakeUrl(static_cast<Social>(19), "T", "D", "I", "S", 1, ""), "");
    EXPECT_EQ(share._MakeUrl(Social::Facebook, "", "", "", "{4}{0}", 7, ""),
              "https://www.facebook.com/sharer/sharer.php?u=%7B4%7D%7B0%7D")
        << "placeholders inside the content stay text";
    // A plus must become %2B, as many servers read a bare one as a space; é is escaped as its two
    // UTF-8 bytes.
    EXPECT_EQ(GifSocialShare::_EscapeURL("a+b é"), "a%2Bb%20%C3%A9");
}

TEST_F(GifSocialShareTest, SharesAndMailsGoThroughTheUrlOpener) {
    GifSocialShare share;
    share.ShareTo(Social::LinkedIn, "t", "d", "i", "https://s", GifSocialShare::kNoPhoneNumber, "");
    share.SendEmail("", "My GIF", "Look:\n\nhttps://s/1\n\n");
    share.SendEmail("friend@example.org", "a&b", "");
    share.ShareTo(static_cast<Social>(19), "t", "d", "i", "s", 0, "");
    const std::vector<std::string> opened = opener->Opened();
    ASSERT_EQ(opened.size(), 3u) << "the empty address of an unknown site is refused by the opener";
    EXPECT_EQ(opened[0], "https://www.linkedin.com/shareArticle?mini=true&url=https%3A%2F%2Fs");
    // A missing recipient leaves "mailto:?", and each \n in the body becomes a lone %0A.
    EXPECT_EQ(opened[1], "mailto:?subject=My%20GIF&body=Look%3A%0A%0Ahttps%3A%2F%2Fs%2F1%0A%0A");
    EXPECT_EQ(opened[2], "mailto:friend@example.org?subject=a%26b&body=");
}

TEST_F(GifSocialShareTest, WithoutTheServiceWebSiteTheTweetPageIsNotOpened) {
    librarytest::ScopedEnvironment none;
    // Set before share is made, so the empty value holds whether it is read at construction or on
    // sharing.
    none.Set(GifSocialShare::WebUrlSetting, "");
    GifSocialShare share;
    share.ShareTo(Social::Twitter, "t", "d", "Gf01", "https://s", GifSocialShare::kNoPhoneNumber, "");
    EXPECT_TRUE(opener->Opened().empty());
}

}  // namespace
