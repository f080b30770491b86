/*
 * Runs CSVManager's start-up and refresh against two local servers: a plain one for the
 * configuration table ("/LoginData") and an HTTPS one for the label and tips tables that its rows
 * point to. A test first seeds the stored versions and cached tables, then Make builds the
 * manager, whose start reads the local labels and requests the configuration. RunUntil steps
 * frames until the loads end. The checks then compare three things that must agree: the values in
 * memory, the version in DPlayerPref and the copy on disk.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <future>
#include <initializer_list>

#include "DownloaderTestSupport.h"
#include "engine/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/SceneManager.h"
#include "foundation/CSVManager.h"
#include "foundation/DPlayerPref.h"
#include "foundation/Locale.h"
#include "foundation/network/CacheFolder.h"
#include "platform/http/HttpClient.h"
#include "testservers/TestHttpServer.h"

namespace {

namespace fs = std::filesystem;
using networktest::RunUntil;

// Rows are joined by the literal marker "[NEWLINE]", not by a line break. Inside a cell, ";;"
// stands for a comma, so "New;; fresh" is read as "New, fresh".
std::string Table(const std::string& header, std::initializer_list<std::string> rows) {
    std::string text = header;
    for (const std::string& row : rows) text += "[NEWLINE]" + row;
    return text;
}

// The number in the header is the table's own version, here 9. "Okay" differs from the "OK" of the
// built-in table, so one lookup tells which table is in use.
const std::string kLabels9 = Table("Label_9,ENG,ZH,CN", {"LABEL_Ok,Okay,Hao,Hao", "LABEL_New,New;; fresh,X,Y",
                                                                "LABEL_AppName,Lumora Cam,L,L"});
// The second and third cells bound the time in which a tip is shown: TIPS_12 is open until
// December 2037, while TIPS_13 closed in February 2020.
const std::string kTips = Table("Tips_4,a,b,c,d,e", {"TIPS_12,2020-1-1-0-0-0,2037-12-1-0-0-0,Title,Body;; more,NA",
                                                     "TIPS_13,2020-1-1-0-0-0,2020-2-1-0-0-0,Old,Gone,NA"});

class ConfigurationManagerTest : public ::testing::Test {
protected:
    // The HTTP client is one shared instance, so the test server's certificate is set for this
    // test and taken back in TearDown.
    void SetUp() override { platform::HttpClient::Instance().TrustedCertificates(secure.CertificateFile()); }
    void TearDown() override {
        platform::HttpClient::Instance().TrustedCertificates("");
        Locale::labelDict.clear();
        // The callback is static and captures this fixture, so it must not outlive it.
        CSVManager::onShowDailyLoginMessage = {};
    }

    // Fields are set before the manager's creation steps run, as a screen's template does.
    CSVManager* Make(const std::string& loginUrl, const std::string& version = "3.5", bool autoLoad = true) {
        // The scope holds back the creation steps until it ends on return, after the fields below
        // are set. The caller therefore gets a manager that has already begun its start, and a
        // field set after Make comes too late for that start.
        engine::BuildScope build;
        auto* manager = engine::New<engine::GameObject>("[CSV_Manager]")->AddComponent<CSVManager>();
        manager->m_LoginDataUrl = loginUrl;
        manager->m_AppVersionText = version;
        manager->m_AutoLoadAtStart = autoLoad;
        CSVManager::onShowDailyLoginMessage = [this](ConfigurationManager&, const std::string& title) {
            dailyTitles.push_back(title);
        };
        return manager;
    }
    // Serving again replaces the answer, so a test can change the configuration between two loads.
    void ServeLogin(std::initializer_list<std::string> rows) { web.Serve("/LoginData", Table("Kind,a,b,c,d,e,f", rows)); }
    std::string LabelRow(int version, const std::string& address) {
        return "Label_CSV," + std::to_string(version) + ",,,,," + address;
    }
    std::string TipsRow(int version, const std::string& address) {
        return "Tips_CSV," + std::to_string(version) + ",,,,," + address;
    }
    bool WaitForLogin(CSVManager* manager) {
        // Waits for the configuration only. Tests that need a table it points to wait for the
        // ready count or for the table's content instead.
        return RunUntil(engine, [&] { return !manager->_Loading; });
    }
    fs::path LabelFile() const { return data.Path() / "Label" / "Label_CSV.csv"; }

    // Declared first and so destroyed last: the folder is removed only after the host and both
    // servers are gone.
    networktest::TemporaryDataFolder data;
    engine::TestHost engine;
    testservers::TestHttpServer web;
    testservers::TestHttpServer secure{testservers::TestHttpServer::Scheme::Https};
    std::vector<std::string> dailyTitles;
};

TEST_F(ConfigurationManagerTest, FirstRunOfflineStartsOnTheBundledLabels) {
    // With an empty address there is nothing to request, so the start is complete when Make
    // returns and no frame has to run before the checks.
    CSVManager* manager = Make("");
    EXPECT_EQ(CSVManager::Instance(), manager);
    EXPECT_TRUE(manager->FirstInstall);
    EXPECT_TRUE(manager->FirstLoginAfterUpdate);
    EXPECT_FLOAT_EQ(DPlayerPref::Lumora_Version(), 3.5f);
    EXPECT_EQ(DPlayerPref::UserLanguage(), DPlayerPref::Language::ENG);
    EXPECT_FALSE(manager->_Loading);
    EXPECT_TRUE(fs::exists(LabelFile()));
    EXPECT_EQ(Locale::t("LABEL_Ok"), "OK");

    int ready = 0;
    manager->SetOnLabelReadyCallback([&] { ++ready; });
    EXPECT_EQ(ready, 1) << "a manager that has its labels runs the action at once";
    // Two more seconds would show a second, delayed run of the callback.
    engine.RunFor(2);
    EXPECT_EQ(ready, 1);
}

TEST_F(ConfigurationManagerTest, InstallAndUpdateDecideWhetherTheBuiltInTableReplacesTheLocalOne) {
    struct Case {
        float stored;
        bool firstInstall;
        bool afterUpdate;
        const char* okText;
    } cases[] = {
        {3.5f, false, false, "Okay"},  // same version: the downloaded table stays
        {3.4f, false, true, "OK"},     // update: the new built-in table replaces it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // The stored app version is compared with the manager's "3.5": an equal one keeps the
        // seeded table ("Okay"), while 3.4 counts as an update and brings back the built-in "OK".
        DPlayerPref::Lumora_Version(c.stored);
        DPlayerPref::LabelDataVersion(9);
        SingleCSVDownloader::WriteCacheFile("Label", "Label_CSV", kLabels9);
        CSVManager* manager = Make("");
        EXPECT_EQ(manager->FirstInstall, c.firstInstall);
        EXPECT_EQ(manager->FirstLoginAfterUpdate, c.afterUpdate);
        EXPECT_EQ(Locale::t("LABEL_Ok"), c.okText);
        EXPECT_EQ(DPlayerPref::LabelDataVersion(), 9) << "the table version is kept either way";
        // Removes this case's manager so that the next case starts with its own.
        engine::Object::DestroyImmediate(manager->gameObject());
    }
}

TEST_F(ConfigurationManagerTest, VersionTextThatIsNoNumberIsReportedAndSeenAsNoUpdate) {
    // The capture must exist before Make, because the warning is logged during the start.
    engine::LogCapture log;
    // The second dot keeps "0.1.0" from being read as a decimal number.
    CSVManager* manager = Make("", "0.1.0");
    EXPECT_FALSE(manager->FirstLoginAfterUpdate);
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "is no decimal number"));
}

TEST_F(ConfigurationManagerTest, OnlineStartAppliesSwitchesAnnouncementAndUpdatePrompt) {
    // The reply is held until the start has been seen loading: a quick local server could otherwise
    // answer within the start's own first step.
    std::promise<void> answer;
    // The future is shared because the handler is a copyable function object and a plain future
    // can't be copied. In the Version row, cells split by "|" line up by place: ON stands with
    // Android and 9.0, which is above the running 3.5, and the update prompt is expected.
    web.Handle("/LoginData", [table = Table("Kind,a,b,c,d,e,f",
                                            {"GiphyGif,ON", "GiphyUpload,off",
                                             "Message,ON,2020-1-1-0-0-0,2037-12-1-0-0-0,Hello,Body;; text,NA",
                                             "Version,OFF|ON,,,iOS|Android,9.0|9.0", "GiphyGif_TotalCount_Limit,,,,,,,,,"}),
                              held = answer.get_future().share()](const httplib::Request&, httplib::Response& response) {
        held.wait();
        response.set_content(table, "text/plain");
    });
    // Starts as true, so the row's lower-case "off" has to change it for the later check to pass.
    DPlayerPref::LumoraEnableGiphyUpload(true);
    CSVManager* manager = Make(web.Url("/LoginData"));
    EXPECT_TRUE(manager->_Loading);
    // Lets the handler answer. It must come before the wait below, which would otherwise run out
    // of frames.
    answer.set_value();
    ASSERT_TRUE(WaitForLogin(manager));
    EXPECT_TRUE(DPlayerPref::LumoraEnableGiphyGif());
    EXPECT_FALSE(DPlayerPref::LumoraEnableGiphyUpload());
    ASSERT_EQ(manager->messageDict.size(), 1u);
    // The kind and the switch are not part of the stored list, so the start is at 0, the end at 1,
    // the title at 2 and the body at 3.
    EXPECT_EQ(manager->messageDict.at("MESSAGE_0")[3], "Body, text");
    EXPECT_TRUE(manager->_showForceUpdate);
    EXPECT_EQ(DPlayerPref::LumoraGiphyGifTotalCountMax(), 2021);
}

TEST_F(ConfigurationManagerTest, LabelTableThatIsNotNewerRunsLabelsReadyWithoutADownload) {
    DPlayerPref::LabelDataVersion(7);
    secure.Serve("/labels.csv", kLabels9);
    // The row announces 7 and 7 is stored. Equal is not newer, so the address must not be
    // requested.
    ServeLogin({LabelRow(7, secure.Url("/labels.csv"))});
    int ready = 0;
    CSVManager* manager = Make(web.Url("/LoginData"));
    manager->SetOnLabelReadyCallback([&] { ++ready; });
    ASSERT_TRUE(WaitForLogin(manager));
    // The daily message of a newer table shows up within a quarter of a second, so one second is
    // long enough to prove that none comes here.
    engine.RunFor(1);
    EXPECT_EQ(ready, 2) << "once for the local table, once for the configuration's row";
    EXPECT_EQ(secure.RequestCount("/labels.csv"), 0);
    EXPECT_TRUE(dailyTitles.empty());
}

TEST_F(ConfigurationManagerTest, NewerLabelTableReplacesLabelsAndCacheThenChecksTheDay) {
    DPlayerPref::LabelDataVersion(7);
    secure.Serve("/labels.csv", kLabels9);
    // Three versions are in play: 7 is stored, 8 is announced and 9 stands in the table's header.
    // The announced one decides whether to download, and the header's is what gets stored.
    ServeLogin({LabelRow(8, secure.Url("/labels.csv"))});
    int ready = 0;
    CSVManager* manager = Make(web.Url("/LoginData"));
    manager->m_AppNameLabel = "LABEL_AppName";
    manager->SetOnLabelReadyCallback([&] { ++ready; });
    // The first run is the immediate one for the local labels, the second follows the download.
    ASSERT_TRUE(RunUntil(engine, [&] { return ready == 2; }));
    EXPECT_EQ(Locale::t("LABEL_Ok"), "Okay");
    EXPECT_EQ(Locale::t("LABEL_New"), "New, fresh");
    EXPECT_EQ(DPlayerPref::LabelDataVersion(), 9) << "the header's version wins over the announced one";
    EXPECT_FALSE(manager->HasLabelsCsvUpdate());
    // The copy on disk is the text as received, with its "[NEWLINE]" and ";;" markers still in it.
    EXPECT_EQ(CacheFolder::ReadFile(LabelFile(), 1 << 20), kLabels9);
    EXPECT_TRUE(dailyTitles.empty());
    // The daily check comes a moment after labels-ready: nothing is reported at first, then the
    // title made of the new table's app name and the version text.
    engine.RunFor(0.25f);
    EXPECT_EQ(dailyTitles, std::vector<std::string>{"Lumora Cam 3.5"});
}

TEST_F(ConfigurationManagerTest, FailedNewerLabelTableKeepsLabelsCacheAndVersion) {
    // Nothing listens on this port, so the connection fails before any answer.
    std::string down = "https://127.0.0.1:" + std::to_string(testservers::TestHttpServer::UnusedPort()) + "/labels.csv";
    web.Serve("/plain.csv", kLabels9);
    // A repeated key makes the whole table invalid, even though its first row is good.
    secure.Serve("/broken.csv", Table("Label_9,ENG,ZH,CN", {"LABEL_Ok,Okay,Hao,Hao", "LABEL_Ok,Again,A,A"}));
    secure.Serve("/nocomma.csv", "no table here");
    const std::string cases[] = {
        web.Url("/plain.csv"),  // not https: never fetched
        down,
        secure.Url("/status/404"),
        secure.Url("/truncated"),
        secure.Url("/garbage"),
        secure.Url("/broken.csv"),
        secure.Url("/nocomma.csv"),
    };
    for (const std::string& address : cases) {
        SCOPED_TRACE(address);
        // Each case starts from the same state. A stored 3.5 equals the running version, so the
        // start sees no update and keeps the copy written below.
        DPlayerPref::Lumora_Version(3.5f);
        DPlayerPref::LabelDataVersion(7);
        fs::remove_all(data.Path() / "Label");
        SingleCSVDownloader::WriteCSVToPath(*CacheFolder::ReadFile(CSVManager::BuiltInLabelTable(), 1 << 20), "Label",
                                            "Label_CSV");
        // Read back from disk as the reference, so that the later comparison is with what was
        // really stored.
        std::string before = *CacheFolder::ReadFile(LabelFile(), 1 << 20);
        ServeLogin({LabelRow(8, address)});
        engine::LogCapture log;
        int ready = 0;
        CSVManager* manager = Make(web.Url("/LoginData"));
        manager->SetOnLabelReadyCallback([&] { ++ready; });
        // One run for the local table and one when the download fails: callers waiting for labels
        // are not left hanging.
        ASSERT_TRUE(RunUntil(engine, [&] { return ready == 2; })) << "labels-ready runs when the attempt ends";
        EXPECT_EQ(Locale::t("LABEL_Ok"), "OK");
        EXPECT_EQ(DPlayerPref::LabelDataVersion(), 7);
        // The update stays pending, since 8 is still above the stored 7.
        EXPECT_TRUE(manager->HasLabelsCsvUpdate());
        EXPECT_EQ(CacheFolder::ReadFile(LabelFile(), 1 << 20), before);
        // The plain address is turned down before a request goes out, not after the answer.
        EXPECT_EQ(web.RequestCount("/plain.csv"), 0);
        engine.RunFor(1);
        EXPECT_TRUE(dailyTitles.empty());
        engine::Object::DestroyImmediate(manager->gameObject());
    }
}

TEST_F(ConfigurationManagerTest, ANewerTableThatCannotBeKeptOnDiskIsFetchedAgainNextTime) {
    DPlayerPref::LabelDataVersion(7);
    DPlayerPref::TipsDataVersion(4);
    // A folder where the copies belong makes every write of them fail.
    fs::create_directories(LabelFile());
    fs::create_directories(data.Path() / "Tips" / "Tips_CSV.csv");
    secure.Serve("/labels.csv", kLabels9);
    secure.Serve("/tips.csv", Table("Tips_6,a,b,c,d,e", {"TIPS_20,2020-1-1-0-0-0,2037-12-1-0-0-0,T,B,NA"}));
    ServeLogin({LabelRow(8, secure.Url("/labels.csv")), TipsRow(5, secure.Url("/tips.csv"))});
    int ready = 0;
    CSVManager* manager = Make(web.Url("/LoginData"));
    manager->SetOnLabelReadyCallback([&] { ++ready; });
    // The two tables load separately, so the wait covers both.
    ASSERT_TRUE(RunUntil(engine, [&] { return ready > 0 && !manager->tipsDict.empty(); }));
    EXPECT_EQ(Locale::t("LABEL_Ok"), "Okay") << "the run uses what it read";
    // Storing 9 here would make the announced 8 look old at the next start, and the table would
    // not be fetched again although no copy exists.
    EXPECT_EQ(DPlayerPref::LabelDataVersion(), 7) << "the stored version names the copy on disk";
    EXPECT_TRUE(manager->HasLabelsCsvUpdate());
    EXPECT_EQ(DPlayerPref::TipsDataVersion(), 4);
    EXPECT_TRUE(manager->HasTipsCsvUpdate());
}

TEST_F(ConfigurationManagerTest, TipsComeFromTheCacheUnlessNewer) {
    DPlayerPref::TipsDataVersion(4);
    SingleCSVDownloader::WriteCacheFile("Tips", "Tips_CSV", kTips);
    secure.Serve("/tips.csv", Table("Tips_6,a,b,c,d,e", {"TIPS_20,2020-1-1-0-0-0,2037-12-1-0-0-0,T,B,https://x"}));
    // The tips row announces 4, equal to the stored version, so the cached table is used and its
    // address stays unused.
    ServeLogin({TipsRow(4, secure.Url("/tips.csv")), "GiphyGif,ON"});
    CSVManager* manager = Make(web.Url("/LoginData"));
    ASSERT_TRUE(WaitForLogin(manager));
    ASSERT_EQ(manager->tipsDict.size(), 1u) << "only tips whose window is open";
    EXPECT_EQ(manager->tipsDict.at("TIPS_12")[3], "Body, more");
    EXPECT_EQ(secure.RequestCount("/tips.csv"), 0);

    ServeLogin({TipsRow(5, secure.Url("/tips.csv"))});
    manager->_Loading = false;
    manager->Initialize();
    // The tips arrive after the configuration, so the wait is for the new tip itself.
    ASSERT_TRUE(RunUntil(engine, [&] { return manager->tipsDict.contains("TIPS_20"); }));
    // As with labels, the header's 6 is stored rather than the announced 5.
    EXPECT_EQ(DPlayerPref::TipsDataVersion(), 6);
    EXPECT_FALSE(manager->HasTipsCsvUpdate());
    EXPECT_NE(CacheFolder::ReadFile(data.Path() / "Tips" / "Tips_CSV.csv", 1 << 20)->find("TIPS_20"), std::string::npos);
}

TEST_F(ConfigurationManagerTest, StartUpWaitsForItsConfigurationBeforeAnother) {
    ServeLogin({"GiphyGif,ON"});
    CSVManager* manager = Make(web.Url("/LoginData"));
    // Make has already started a load, so this call falls into it and must not cause a second
    // request.
    manager->Initialize();
    ASSERT_TRUE(WaitForLogin(manager));
    EXPECT_EQ(web.RequestCount("/LoginData"), 1);
    EXPECT_TRUE(CSVManager::Instance() == manager);
}

TEST_F(ConfigurationManagerTest, StartUpLoadsOutliveAScreenChange) {
    engine::SceneManager::RegisterScene("Next", [] {});
    // The slow address keeps the request open while the scene changes. The manager and its running
    // load both have to survive the change.
    CSVManager* manager = Make(web.Url("/slow/300"));
    engine::SceneManager::LoadScene("Next");
    ASSERT_TRUE(WaitForLogin(manager)) << "the configuration load still answers";
    EXPECT_EQ(CSVManager::Instance(), manager);
}

TEST_F(ConfigurationManagerTest, MalformedConfigurationStopsAtItsFault) {
    // Month 13 can't be read as a date. The row before it has been applied, the row after it is
    // not reached, and loading still ends.
    ServeLogin({"GiphyGif,ON", "Message,ON,2020-13-1-0-0-0,2037-1-1-0-0-0,T,B,NA", "GiphyUpload,ON"});
    CSVManager* manager = Make(web.Url("/LoginData"));
    ASSERT_TRUE(WaitForLogin(manager));
    EXPECT_TRUE(DPlayerPref::LumoraEnableGiphyGif());
    EXPECT_FALSE(DPlayerPref::LumoraEnableGiphyUpload());
}

TEST_F(ConfigurationManagerTest, RefreshAnnouncesNewerTablesAndLoadsThemWhenAsked) {
    DPlayerPref::LabelDataVersion(7);
    secure.Serve("/labels.csv", kLabels9);
    // Made without an address so that the start requests nothing. The address is set afterwards
    // for the explicit refreshes.
    CSVManager* manager = Make("", "3.5");
    manager->m_LoginDataUrl = web.Url("/LoginData");
    ServeLogin({LabelRow(8, secure.Url("/labels.csv")), "Message,OFF"});
    int completed = 0, failed = 0;
    // With false as the last argument, a refresh only notes that version 8 exists. With true, as
    // below, it also downloads the table.
    manager->UpdateLoginData([&] { ++completed; }, [&] { ++failed; }, false);
    ASSERT_TRUE(RunUntil(engine, [&] { return completed + failed > 0; }));
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(manager->HasLabelsCsvUpdate());
    EXPECT_EQ(manager->LabelsCsvUpdateVersion(), 8);
    EXPECT_EQ(secure.RequestCount("/labels.csv"), 0);

    manager->UpdateLoginData([&] { ++completed; }, [&] { ++failed; }, true);
    // Waits for the new label, not for the completed count, because the table is a separate
    // download.
    ASSERT_TRUE(RunUntil(engine, [&] { return Locale::t("LABEL_Ok") == "Okay"; }));
    EXPECT_EQ(DPlayerPref::LabelDataVersion(), 9);

    manager->m_LoginDataUrl = "http://127.0.0.1:" + std::to_string(testservers::TestHttpServer::UnusedPort()) + "/x";
    manager->UpdateLoginData([&] { ++completed; }, [&] { ++failed; }, true);
    ASSERT_TRUE(RunUntil(engine, [&] { return failed > 0; }));
    // Two refreshes succeeded, and the failed one must not count as completed too.
    EXPECT_EQ(completed, 2);
}

TEST_F(ConfigurationManagerTest, SetLanguageStoresAndRelabelsOnlyOnAChange) {
    CSVManager* manager = Make("");
    int relabelled = 0;
    CSVManager::relabelAll = [&] { ++relabelled; };
    // English is already the language after a first run, so this is no change. Passing true, as
    // below, relabels all the same.
    manager->SetLanguage(DPlayerPref::Language::ENG);
    EXPECT_EQ(relabelled, 0);
    manager->SetLanguage(DPlayerPref::Language::ENG, true);
    EXPECT_EQ(relabelled, 1);
    manager->SetLanguage(DPlayerPref::Language::CN);
    EXPECT_EQ(relabelled, 2);
    EXPECT_EQ(DPlayerPref::UserLanguage(), DPlayerPref::Language::CN);
    EXPECT_EQ(Locale::t("LABEL_Cancel"), "取消");
    // The static callback refers to the local counter, so it is emptied before the counter goes
    // out of scope.
    CSVManager::relabelAll = {};
}

}  // namespace
