/*
 * Checks what becomes of a share request on its way through the current ShareSheet. The recording
 * sheet shows which requests are accepted and in what form; the desktop sheet turns one into a
 * mailto address and hands it to the UrlOpener. Sheet and opener are process-wide, so the fixture
 * resets both after each test.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/Debug.h"
#include "platform/RecordingUrlOpener.h"
#include "platform/share/DesktopShareSheet.h"
#include "platform/share/RecordingShareSheet.h"
#include "platform/support/TempFolder.h"

namespace platform {
namespace {

using platform::testing::TempFolder;

class ShareSheetTest : public ::testing::Test {
protected:
    void TearDown() override {
        // The desktop test installs no sheet of its own and relies on the default that is current
        // after this reset.
        ShareSheet::Use(nullptr);
        UrlOpener::Use(nullptr);
    }
    TempFolder folder;
};

TEST_F(ShareSheetTest, AMissingFileIsLeftOutAndAnEmptyRequestRefused) {
    auto recording = std::make_shared<RecordingShareSheet>();
    ShareSheet::Use(recording);
    std::filesystem::path gif = folder.Path() / "share_Temp.png";
    // The unnamed stream closes at the end of the statement, so the file is on disk before Share
    // looks for it.
    std::ofstream(gif) << "png";
    engine::LogCapture log;

    EXPECT_TRUE(ShareSheet::Current()->Share({"Look", gif, "https://gifs.example/1", "A GIF", "image/png", true, "Share"}));
    // Text remains once the missing file is dropped, so this request is accepted. The next one is
    // left with nothing but a title, which is not enough.
    EXPECT_TRUE(ShareSheet::Current()->Share({"Look again", folder.Path() / "gone.png", "", "", "image/png", true, ""}));
    EXPECT_FALSE(ShareSheet::Current()->Share({"", folder.Path() / "gone.png", "", "Empty", "", true, ""}));

    auto shared = recording->Shared();
    ASSERT_EQ(shared.size(), 2u);
    EXPECT_EQ(shared[0].file, gif);
    EXPECT_EQ(shared[0].chooserTitle, "Share");
    EXPECT_TRUE(shared[1].file.empty());
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "[ShareSheet] No file to share"));
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "[ShareSheet] Nothing to share"));
}

TEST_F(ShareSheetTest, TheDesktopOpensAMessageWithEverythingEscaped) {
    auto opener = std::make_shared<RecordingUrlOpener>();
    UrlOpener::Use(opener);
    std::filesystem::path gif = folder.Path() / "share_Temp.png";
    std::ofstream(gif) << "png";

    ShareRequest request{"Fun & games\n\nhttps://gifs.example/1?a=b\n\n", gif, "https://gifs.example/1?a=b", "My GIF", "image/png", true, ""};
    EXPECT_TRUE(ShareSheet::Current()->Share(request));
    ASSERT_EQ(opener->Opened().size(), 1u);
    const std::string url = opener->Opened()[0];
    // rfind from position 0 can match only at the start, so a result of 0 means the address begins
    // with this text.
    EXPECT_EQ(url.rfind("mailto:?subject=My%20GIF&body=Fun%20%26%20games%0A%0Ahttps%3A%2F%2Fgifs.example%2F1%3Fa%3Db", 0), 0u) << url;
    // Searches again from one character after the first hit. The message text already holds the
    // link, so the separate link field must not add it a second time.
    EXPECT_EQ(url.find("gifs.example", url.find("gifs.example") + 1), std::string::npos) << "the link is not repeated";
    EXPECT_NE(url.find("share_Temp.png"), std::string::npos) << "the file's path is in the message";
}

}  // namespace
}  // namespace platform
