#include <gtest/gtest.h>

#include "TempDataFolder.h"
#include "foundation/Common.h"
#include "platform/NetworkReachability.h"
#include "platform/RecordingClipboard.h"
#include "platform/RecordingUrlOpener.h"
#include "platform/SettingsStore.h"

namespace {

class CommonDeviceTest : public TempDataFolderTest {
protected:
    // The base fixture is set up first and torn down last, so its data folder is there for as long
    // as the recorders are in use.
    void SetUp() override {
        TempDataFolderTest::SetUp();
        platform::UrlOpener::Use(m_Opener);
        platform::Clipboard::Use(m_Clipboard);
    }
    void TearDown() override {
        platform::UrlOpener::Use(nullptr);
        platform::Clipboard::Use(nullptr);
        // Cleared for every test, though just one sets it, so a failure there cannot leave a fixed
        // answer behind.
        platform::NetworkReachability::Use(nullptr);
        TempDataFolderTest::TearDown();
    }
    std::shared_ptr<platform::RecordingUrlOpener> m_Opener = std::make_shared<platform::RecordingUrlOpener>();
    std::shared_ptr<platform::RecordingClipboard> m_Clipboard = std::make_shared<platform::RecordingClipboard>();
};

TEST_F(CommonDeviceTest, SupportMailEscapesTheSubjectWithPercentTwenty) {
    Common::SendEmailUsingOpenUrl("help@drovane.com", "Hello world");
    // A raw ampersand would end the subject field and a raw plus could be read as a space, so both
    // are escaped. The Chinese character becomes its three UTF-8 bytes, E4 B8 AD.
    Common::SendEmailUsingOpenUrl("help@drovane.com", "A+B & 中");
    EXPECT_EQ(m_Opener->Opened(), (std::vector<std::string>{"mailto:help@drovane.com?subject=Hello%20world",
                                                            "mailto:help@drovane.com?subject=A%2BB%20%26%20%E4%B8%AD"}));
}

TEST_F(CommonDeviceTest, EscapeUrlIsFormEncoding) {
    // Here a space turns into a plus, unlike in the mail link, so a real plus must become %2B to
    // stay distinct. The tilde passes unescaped.
    EXPECT_EQ(Common::EscapeURL("a b+c&d~"), "a+b%2Bc%26d~");
    EXPECT_EQ(Common::EscapeURL("中"), "%E4%B8%AD");
}

TEST_F(CommonDeviceTest, ClipboardTextIsTheLastOneSetInThisRun) {
    EXPECT_EQ(Common::ClipBoard::GetText(), "");
    Common::ClipBoard::SetText("https://gif.example/1");
    m_Clipboard->SetText("changed by another program");
    // The program's own last text is returned, not what the platform clipboard now holds.
    EXPECT_EQ(Common::ClipBoard::GetText(), "https://gif.example/1");
    EXPECT_EQ(m_Clipboard->Copied().front(), "https://gif.example/1");
}

TEST_F(CommonDeviceTest, NetworkTypeFollowsReachability) {
    auto fixed = std::make_shared<platform::FixedNetworkReachability>();
    // The test keeps its pointer to the installed object, so changing the answer takes effect
    // without installing it again. Before any answer is given, the result is NONE.
    platform::NetworkReachability::Use(fixed);
    EXPECT_EQ(Common::NetworkType(), "NONE");
    fixed->Answer(platform::Reachability::ViaLocalAreaNetwork);
    EXPECT_EQ(Common::NetworkType(), "WIFI");
    fixed->Answer(platform::Reachability::ViaCarrierDataNetwork);
    EXPECT_EQ(Common::NetworkType(), "MOBILE");
}

TEST_F(CommonDeviceTest, PromotionLinksHaveDefaultsAndPersistUnderTheirKeys) {
    Common::AppPromote& promote = Common::AppPromote::Instance();
    EXPECT_EQ(promote.GooglePlayUrlTitle(), "Drovane");
    EXPECT_EQ(promote.AppStoreUrlTitle(), "Drovane");
    EXPECT_EQ(promote.MainPageUrl(), promote.GooglePlayUrl());
    promote.GooglePlayUrl("https://store.example/lumora");
    // Read straight from the store, so a renamed key, which would lose saved links, fails here.
    EXPECT_EQ(platform::SettingsStore::Instance().GetString("AppPro_GooglePlayUrl"), "https://store.example/lumora");
    EXPECT_EQ(promote.GooglePlayUrl(), "https://store.example/lumora");
}

TEST_F(CommonDeviceTest, TheIOSGalleryIsNotOpenedOnTheDesktop) {
    Common::IOSCommon::OpenIOSGallery();
    EXPECT_TRUE(m_Opener->Opened().empty());
    EXPECT_TRUE(Common::Platform::IsAndroid);
}

}  // namespace
