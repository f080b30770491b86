/*
 * Drives SingleCSVDownloader against a local HTTP server and a temporary data folder, and checks
 * what reaches the callback, the cache file and the server's request count. Each fixture test
 * begins its loads with Start, whose callback writes into the shared reports; Finish then runs the
 * engine until the report arrives and on past the time-out. A test that loads more than once has
 * to reset reports before the next load, because Finish expects a count of exactly one. The
 * CacheFolderTest cases use neither engine nor server and work on the folder functions directly.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "DownloaderTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "foundation/network/CacheFolder.h"
#include "foundation/network/SingleCSVDownloader.h"
#include "testservers/TestHttpServer.h"

namespace {

namespace fs = std::filesystem;
using networktest::RunUntil;

// The callback captures this, so the object must stay at its address while a load can still
// report; assigning {} resets the values in place and keeps that address. The start index of -99
// differs from the 0 that Start passes, so an index of 0 proves a call.
struct Reports {
    int count = 0;
    std::optional<std::string> text;
    int index = -99;
    double at = -1;
    SingleCSVDownloader::Callback Callback() {
        return [this](const std::optional<std::string>& t, int i) {
            ++count;
            text = t;
            index = i;
            at = engine::Time::realtimeAsDouble();
        };
    }
};

class SingleCSVDownloaderTest : public ::testing::Test {
protected:
    // The host is stored before Load because a cache hit reports inside Load, and the object goes
    // away after its report.
    SingleCSVDownloader* Start(const std::string& url, bool cache, int retry, float timeOut) {
        SingleCSVDownloader* downloader = SingleCSVDownloader::Create("[CSV_Downloader_Label_CSV]");
        host = downloader->gameObject();
        downloader->Load(0, url, "Label_CSV", "Label", cache, retry, timeOut, reports.Callback());
        return downloader;
    }
    // Waits for the report, then lets the time-out pass too, so a second report would show.
    void Finish(float timeOut = 10) {
        // ASSERT_TRUE leaves only Finish, not the test that called it, so the caller's remaining
        // checks still run when no report came.
        ASSERT_TRUE(RunUntil(engine, [&] { return reports.count > 0; }));
        engine.RunFor(timeOut + 1);
        EXPECT_EQ(reports.count, 1);
        EXPECT_FALSE(host) << "the downloader's object is gone after its report";
    }
    // Folder and file name must match the ones Start passes to Load; otherwise the checks that no
    // cache file exists would pass without proving anything.
    fs::path CacheFile() const { return data.Path() / "Label" / "Label_CSV.csv"; }

    // Members are destroyed in reverse order, so the folder declared first outlives the engine and
    // the server.
    networktest::TemporaryDataFolder data;
    engine::TestHost engine;
    testservers::TestHttpServer server;
    Reports reports;
    engine::Ref<engine::GameObject> host;
};

TEST_F(SingleCSVDownloaderTest, CacheHitIsReportedBeforeLoadReturnsWithoutARequest) {
    SingleCSVDownloader::WriteCacheFile("Label", "Label_CSV", "cached table");
    server.Serve("/Label_CSV.csv", "web table");
    Start(server.Url("/Label_CSV.csv"), true, 0, 5);
    // The engine has not run since Start, so a count of 1 here means the callback was called
    // inside Load.
    EXPECT_EQ(reports.count, 1);
    EXPECT_EQ(reports.text, "cached table");
    EXPECT_EQ(reports.index, 0);
    Finish(5);
    EXPECT_EQ(server.RequestCount("/Label_CSV.csv"), 0);
}

TEST_F(SingleCSVDownloaderTest, WithoutCacheTheFileIsIgnoredAndTheAddressAsked) {
    SingleCSVDownloader::WriteCacheFile("Label", "Label_CSV", "cached table");
    server.Serve("/Label_CSV.csv", "web table");
    Start(server.Url("/Label_CSV.csv"), false, 0, 5);
    EXPECT_EQ(reports.count, 0);
    Finish(5);
    EXPECT_EQ(reports.text, "web table");
    EXPECT_EQ(*CacheFolder::ReadFile(CacheFile(), 100), "cached table") << "a load without cache writes none";
}

TEST_F(SingleCSVDownloaderTest, WebAnswerFillsTheCacheButALocalLoadNeverDoes) {
    // The answer is 20 bytes, of which the 3 bytes of the mark must be gone from both the report
    // and the cache file. The last hex escape ends at the L; a text beginning with a digit or a
    // letter from A to F would be read as part of it.
    server.Serve("/Label_CSV.csv", "\xEF\xBB\xBFLabel_7,ENG,ZH,CN");
    Start(server.Url("/Label_CSV.csv"), true, 0, 5);
    Finish(5);
    EXPECT_EQ(reports.text, "Label_7,ENG,ZH,CN") << "the byte-order mark is not text";
    EXPECT_EQ(*CacheFolder::ReadFile(CacheFile(), 100), "Label_7,ENG,ZH,CN");

    // The second load uses the same label with the cache on, so a file left from the first would
    // answer it in place of the local table.
    fs::remove(CacheFile());
    fs::path local = data.Path() / "local.csv";
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before Start.
    std::ofstream(local) << "local table";
    reports = {};
    Start(local.string(), true, 0, 5);
    Finish(5);
    EXPECT_EQ(reports.text, "local table");
    EXPECT_FALSE(fs::exists(CacheFile()));
}

TEST_F(SingleCSVDownloaderTest, RetriesComeOneSecondApartAndEndInOneReport) {
    // The expected requests are the smaller of retry and failures, plus one: 5 retries with 2
    // failures give 3 requests, the last one answered.
    struct Case {
        int retry;
        int failures;
        int requests;
        bool succeeds;
    } cases[] = {{0, 10, 1, false}, {5, 10, 6, false}, {5, 2, 3, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE("retry " + std::to_string(c.retry));
        // A server for each case starts its request count at zero and drops unused failures; the
        // first case leaves 9 of its 10.
        testservers::TestHttpServer flaky;
        flaky.Serve("/t.csv", "table");
        flaky.FailNext("/t.csv", c.failures, 500);
        reports = {};
        double started = engine::Time::realtimeAsDouble();
        Start(flaky.Url("/t.csv"), false, c.retry, 30);
        Finish(30);
        EXPECT_EQ(flaky.RequestCount("/t.csv"), c.requests);
        EXPECT_EQ(reports.text.has_value(), c.succeeds);
        EXPECT_GE(reports.at - started, (c.requests - 1) * 1.0);
    }
}

TEST_F(SingleCSVDownloaderTest, OneTimeOutCoversEveryRetry) {
    // With 10 retries at most 11 requests could be made, so 100 failures guarantee that none
    // succeeds.
    server.FailNext("/t.csv", 100, 500);
    double started = engine::Time::realtimeAsDouble();
    Start(server.Url("/t.csv"), false, 10, 5);
    Finish(5);
    EXPECT_FALSE(reports.text.has_value());
    EXPECT_NEAR(reports.at - started, 5.0, 0.05) << "ends at the time-out although retries remain";
    // Attempts a second apart fit about six times into 5 seconds, counting the one at the start.
    EXPECT_LE(server.RequestCount("/t.csv"), 6);
}

TEST_F(SingleCSVDownloaderTest, EachWayTheServerFailsEndsInOneEmptyReportAndNoCacheFile) {
    std::string down = "http://127.0.0.1:" + std::to_string(testservers::TestHttpServer::UnusedPort()) + "/t.csv";
    struct Case {
        const char* what;
        std::string url;
        float timeOut;
    } cases[] = {
        {"down", down, 5},
        {"slow", server.Url("/slow/3000"), 0.5f},
        {"404", server.Url("/status/404"), 5},
        {"500", server.Url("/status/500"), 5},
        {"truncated", server.Url("/truncated"), 5},
        {"oversized", server.Url("/bytes/" + std::to_string(SingleCSVDownloader::kMaxTableBytes + 1)), 5},
        {"empty address", "", 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reports = {};
        // The cache is on so that a failed answer could be written if the downloader let it, and
        // the one retry must not bring a second report.
        Start(c.url, true, 1, c.timeOut);
        Finish(c.timeOut);
        EXPECT_FALSE(reports.text.has_value());
        EXPECT_FALSE(fs::exists(CacheFile()));
    }
}

TEST_F(SingleCSVDownloaderTest, GarbageIsHandedOnForTheReaderToRefuse) {
    Start(server.Url("/garbage"), true, 0, 5);
    Finish(5);
    ASSERT_TRUE(reports.text.has_value());
    EXPECT_EQ(reports.text->size(), 512u);
}

TEST_F(SingleCSVDownloaderTest, ClearedDownloaderNeverReports) {
    SingleCSVDownloader* downloader = Start(server.Url("/slow/500"), false, 0, 2);
    downloader->Clear();
    engine.RunFor(3);
    EXPECT_EQ(reports.count, 0);
    EXPECT_FALSE(host);
}

TEST(CacheFolderTest, OnlyAFullFolderLosesItsOldestFileAndOnlyWhenADayOld) {
    networktest::TemporaryDataFolder data;
    fs::path folder = data.Path() / "Tips";
    // The backdated file is 1.csv and not 0.csv, so choosing by name or by order of writing would
    // remove the wrong file.
    auto fill = [&](int files, int oldestAgeHours) {
        fs::remove_all(folder);
        for (int i = 0; i < files; ++i) CacheFolder::WriteFile(folder / (std::to_string(i) + ".csv"), "x");
        fs::last_write_time(folder / "1.csv", fs::file_time_type::clock::now() - std::chrono::hours(oldestAgeHours));
    };
    // The limit is 3. Four files with one 48 hours old shrink to 3, four with the oldest at 2
    // hours stay over the limit, and three stay although one is old enough.
    struct Case {
        int files;
        int ageHours;
        int left;
    } cases[] = {{4, 48, 3}, {4, 2, 4}, {3, 48, 3}};
    for (const Case& c : cases) {
        fill(c.files, c.ageHours);
        CacheFolder::TrimOldest(folder, 3);
        EXPECT_EQ(CacheFolder::CountFiles(folder), c.left) << c.files << " files, oldest " << c.ageHours << " h";
        if (c.left < c.files) EXPECT_FALSE(fs::exists(folder / "1.csv"));
    }
}

TEST(CacheFolderTest, BuiltInTableIsCopiedOnceUnlessReplaced) {
    networktest::TemporaryDataFolder data;
    SingleCSVDownloader::WriteCSVToPath("built-in 1", "Label", "Label_CSV");
    SingleCSVDownloader::WriteCSVToPath("built-in 2", "Label", "Label_CSV");
    EXPECT_EQ(SingleCSVDownloader::GetFileByPath(data.Path() / "Label" / "Label_CSV.csv"), "built-in 1");
    SingleCSVDownloader::WriteCSVToPath("built-in 2", "Label", "Label_CSV", true);
    EXPECT_EQ(SingleCSVDownloader::GetFileByPath(data.Path() / "Label" / "Label_CSV.csv"), "built-in 2");

    fs::create_directories(data.Path() / "Label" / "sub");
    EXPECT_EQ(SingleCSVDownloader::GetCacheCount("Label"), 1);
    SingleCSVDownloader::ClearCacheFile("Label");
    EXPECT_EQ(SingleCSVDownloader::GetCacheCount("Label"), 0);
    EXPECT_TRUE(fs::is_directory(data.Path() / "Label" / "sub")) << "subfolders stay";
    EXPECT_EQ(SingleCSVDownloader::GetCacheCount("Missing"), 0);
    SingleCSVDownloader::ClearCacheFile("Missing");
    EXPECT_FALSE(SingleCSVDownloader::GetFileByPath(data.Path() / "none.csv").has_value());
}

}  // namespace
