/*
 * Runs one day's announcement from download to dismissal against two local servers. Plain HTTP
 * serves the login data, whose Label_CSV row names a version and an HTTPS URL for the label table.
 * SetUp makes the shared client accept the HTTPS server's certificate before the scene starts
 * downloading, and the test then pumps the scene's host until the dialog appears.
 */
#include <gtest/gtest.h>

#include "../../foundation/TempDataFolder.h"
#include "../../foundation/network/DownloaderTestSupport.h"
#include "AnnouncementScene.h"
#include "foundation/Locale.h"
#include "platform/http/HttpClient.h"
#include "testservers/TestHttpServer.h"

namespace {

using announcetest::AnnouncementScene;

class DailyAnnouncementFlowTest : public TempDataFolderTest {
protected:
    void SetUp() override {
        TempDataFolderTest::SetUp();
        platform::HttpClient::Instance().TrustedCertificates(secure.CertificateFile());
    }
    void TearDown() override {
        // The client is one shared instance and the label dictionary is static, so whatever stays
        // in them would reach the next test.
        platform::HttpClient::Instance().TrustedCertificates("");
        Locale::labelDict.clear();
        TempDataFolderTest::TearDown();
    }

    testservers::TestHttpServer web;
    testservers::TestHttpServer secure{testservers::TestHttpServer::Scheme::Https};
};

TEST_F(DailyAnnouncementFlowTest, ANewerLabelTableBringsTheDaysAnnouncementInTheNewLabels) {
    // One below the 8 in the Label_CSV row, so the served table counts as newer.
    DPlayerPref::LabelDataVersion(7);
    secure.Serve("/labels.csv",
                 "Label_8,ENG,ZH,CN[NEWLINE]LABEL_AppName,Lumora Cam,L,L[NEWLINE]LABEL_Go,Open,O,O"
                 "[NEWLINE]LABEL_Cancel,Later,L,L");
    web.Serve("/LoginData", "Kind,a,b,c,d,e,f[NEWLINE]Message,ON,2020-1-1-0-0-0,2037-12-31-0-0-0,Welcome back,"
                            "New frames are in.,https://lumora.example/news[NEWLINE]Label_CSV,8,,,,," +
                                secure.Url("/labels.csv"));
    AnnouncementScene s(web.Url("/LoginData"));
    int daily = 0;
    s.manager->SetOnDailyUpdateCheckingCallback([&] { ++daily; });
    ASSERT_TRUE(networktest::RunUntil(s.host, [] { return AnnouncementScene::Shown() != nullptr; }));
    DDialog* dialog = AnnouncementScene::Shown();
    EXPECT_EQ(dialog->labelTitle->GetText(), "Lumora Cam 3.5");
    EXPECT_EQ(AnnouncementScene::Buttons(dialog), (std::vector<std::string>{"Open", "Later"}));
    s.Press(dialog->buttons[1].Get());
    EXPECT_EQ(daily, 1);
    EXPECT_TRUE(s.opener->Opened().empty());
}

}  // namespace
