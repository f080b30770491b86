#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/Debug.h"
#include "platform/Clipboard.h"
#include "platform/InProcessClipboard.h"
#include "platform/NetworkReachability.h"
#include "platform/RecordingClipboard.h"
#include "platform/RecordingUrlOpener.h"
#include "platform/UrlOpener.h"

namespace {

TEST(UrlOpenerTest, OnlyWebAndMailAddressesArePassedOn) {
    struct Case {
        const char* url;
        bool allowed;
    };
    // The scheme is compared without regard to case, so "HTTPS:" passes, but it must match in
    // full: "httpx" is refused although it begins with "http". A line break refuses an address
    // even when its scheme is allowed.
    const Case cases[] = {
        {"http://example.com", true},
        {"HTTPS://example.com/a?b=c", true},
        {"mailto:help@example.com?subject=Hello%20world", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"photos-redirect://", false},
        {"-h", false},
        {"", false},
        {"httpx://example.com", false},
        {"https://example.com/\nsecond line", false},
    };
    auto recorder = std::make_shared<platform::RecordingUrlOpener>();
    platform::UrlOpener::Use(recorder);
    engine::LogCapture log;
    // Collects the allowed rows in table order. Comparing this list with the recorder's shows that
    // a refused address was not handed on, which the false result alone would not prove.
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        EXPECT_EQ(platform::UrlOpener::Current()->Open(c.url), c.allowed) << c.url;
        if (c.allowed) expected.push_back(c.url);
    }
    EXPECT_EQ(recorder->Opened(), expected);
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "[UrlOpener] refused"));
    platform::UrlOpener::Use(nullptr);
}

TEST(UrlOpenerTest, OnlyExistingAbsoluteFoldersAreShownAndTheirAddressIsEncoded) {
    namespace fs = std::filesystem;
    // The space and the "#" are there to be encoded. Left as it is, "#" would start a fragment and
    // cut the folder name short.
    const fs::path folder = fs::temp_directory_path() / "lumora-open folder#1";
    fs::create_directories(folder);
    std::ofstream(folder / "file.txt") << "x";
    auto recorder = std::make_shared<platform::RecordingUrlOpener>();
    platform::UrlOpener::Use(recorder);
    engine::LogCapture log;
    EXPECT_TRUE(platform::UrlOpener::Current()->OpenFolder(folder));
    // This path is absolute and exists, so being a file and not a folder is the one reason left to
    // refuse it.
    EXPECT_FALSE(platform::UrlOpener::Current()->OpenFolder(folder / "file.txt"));
    EXPECT_FALSE(platform::UrlOpener::Current()->OpenFolder(folder / "missing"));
    EXPECT_FALSE(platform::UrlOpener::Current()->OpenFolder("relative/folder"));
    // Must stop the test on failure, because the next check reads element 0. A size of one also
    // shows that the three refused paths were not passed on.
    ASSERT_EQ(recorder->Opened().size(), 1u);
    EXPECT_EQ(recorder->Opened()[0], "file:///" + fs::temp_directory_path().relative_path().string() +
                                         "/lumora-open%20folder%231");
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "[UrlOpener] refused to open"));
    platform::UrlOpener::Use(nullptr);
    fs::remove_all(folder);
}

TEST(ClipboardTest, InProcessClipboardKeepsTheLastTextAndTheStandInRecordsAll) {
    platform::InProcessClipboard clipboard;
    EXPECT_EQ(clipboard.GetText(), "");
    clipboard.SetText("first");
    clipboard.SetText("second");
    EXPECT_EQ(clipboard.GetText(), "second");

    auto recorder = std::make_shared<platform::RecordingClipboard>();
    platform::Clipboard::Use(recorder);
    platform::Clipboard::Current()->SetText("a");
    platform::Clipboard::Current()->SetText("b");
    EXPECT_EQ(recorder->Copied(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(platform::Clipboard::Current()->GetText(), "b");
    platform::Clipboard::Use(nullptr);
    EXPECT_NE(platform::Clipboard::Current(), recorder);
}

// Text fields reach the clipboard through the engine; the platform's clipboard in use is theirs.
TEST(ClipboardTest, TheClipboardInUseIsTheOneTextFieldsUse) {
    auto recorder = std::make_shared<platform::RecordingClipboard>();
    platform::Clipboard::Use(recorder);
    // Compares the pointers, so both names must lead to the very same object and not to two
    // clipboards with equal text.
    EXPECT_EQ(engine::TextClipboard::Current(), recorder);
    platform::Clipboard::Use(nullptr);
    EXPECT_EQ(engine::TextClipboard::Current(), platform::Clipboard::Current());
}

TEST(NetworkReachabilityTest, StandInAnswersAndDesktopReadingIsOneOfTheDesktopAnswers) {
    auto fixed = std::make_shared<platform::FixedNetworkReachability>(platform::Reachability::ViaCarrierDataNetwork);
    platform::NetworkReachability::Use(fixed);
    EXPECT_EQ(platform::NetworkReachability::Current()->Read(), platform::Reachability::ViaCarrierDataNetwork);
    platform::NetworkReachability::Use(nullptr);
    // A desktop never reports a carrier network; whether it is online depends on the machine.
    EXPECT_NE(platform::NetworkReachability::Current()->Read(), platform::Reachability::ViaCarrierDataNetwork);
}

}  // namespace
