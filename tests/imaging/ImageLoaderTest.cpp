/*
 * Tests the single-picture loader against a local server, the file names it generates for its
 * cache, and the pruning of old cache files. A load first settles its cache name, may answer at
 * once from a cached file, and otherwise asks the server and reports in a later frame. Whatever
 * happens, the callback is called once, with no texture on failure. Server request counts and
 * files on disk show which way a load went.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <optional>

#include "LoaderFixture.h"
#include "engine/Debug.h"
#include "engine/core/GameObject.h"
#include "imaging/effects/MD5Util.h"
#include "imaging/loaders/CachePruner.h"
#include "imaging/loaders/ImageLoader.h"

namespace {

namespace fs = std::filesystem;
using Rastel::ImageLoader;
using Rastel::LoaderManagement;
using CacheMode = ImageLoader::CacheMode;

// Holds the one report of a load. The index starts at 99, which no load here uses, so an untouched
// report is easy to tell apart.
struct Report {
    bool arrived = false;
    engine::Ref<engine::Texture2D> texture;
    unsigned index = 99;
};

// The callback keeps a reference, so the Report must live until the load has ended. A second call
// fails the test.
ImageLoader::OnComplete Into(Report& report) {
    return [&report](engine::Texture2D* texture, unsigned index) {
        EXPECT_FALSE(report.arrived) << "reported twice";
        report = {true, texture, index};
    };
}

using ImageLoaderTest = LoaderFixture;

TEST_F(ImageLoaderTest, LoadsFromTheServerWithoutCacheAndRemovesItsObject) {
    Report report;
    engine::Ref<ImageLoader> loader = ImageLoader::Create();
    engine::Ref<engine::GameObject> object = loader->gameObject();
    std::string mime, extension;
    // The detected type is read inside the callback because the loader is destroyed soon after it
    // reports. The raw pointer is still good at that moment.
    loader->Load(7, server.Url("/red.png"), [&, raw = loader.Get()](engine::Texture2D* texture, unsigned index) {
        Into(report)(texture, index);
        mime = raw->DetectedFileMime();
        extension = raw->DetecedFileExtension();
    });
    EXPECT_EQ(object->Name(), "[ImageLoader] - 7");
    ASSERT_TRUE(RunUntil([&] { return report.arrived; }));
    ASSERT_TRUE(report.texture);
    EXPECT_EQ(report.texture->width(), 4);
    EXPECT_EQ(report.texture->GetPixel(0, 0), engine::Color(1, 0, 0, 1));
    EXPECT_EQ(report.index, 7u);
    EXPECT_EQ(mime, "image/png");
    EXPECT_EQ(extension, "png");
    host.RunFrames(1);
    // The loader's object, component included, is gone one frame after the report.
    EXPECT_FALSE(object);
    EXPECT_FALSE(fs::exists(m_Data / "Pic_0007.png"));
}

// Loads index 3 three times with the same cache name. The first fills the cache, the second reads
// it, and the third ignores it and overwrites it.
TEST_F(ImageLoaderTest, UseCachedReadsTheFileSynchronouslyAndReplaceAlwaysAsks) {
    LoaderManagement settings;
    settings.FolderName = "Cache";
    settings.CacheMode = CacheMode::UseCached;
    Report first;
    ImageLoader::Create()->Load(3, server.Url("/red.png"), settings, Into(first));
    ASSERT_TRUE(RunUntil([&] { return first.arrived; }));
    ASSERT_TRUE(first.texture);
    EXPECT_TRUE(fs::exists(m_Data / "Cache" / "Pic_0003.png"));
    EXPECT_EQ(server.RequestCount("/red.png"), 1);

    Report second;
    ImageLoader::Create()->Load(3, server.Url("/red.png"), settings, Into(second));
    // A cache hit calls back inside Load, so callers must have their state ready before they call
    // it.
    EXPECT_TRUE(second.arrived);  // before Load returned
    ASSERT_TRUE(second.texture);
    EXPECT_EQ(second.texture->width(), 4);
    EXPECT_EQ(server.RequestCount("/red.png"), 1);

    // Replace asks again and overwrites the cached file with the new answer.
    settings.CacheMode = CacheMode::Replace;
    Report third;
    ImageLoader::Create()->Load(3, server.Url("/blue.png"), settings, Into(third));
    ASSERT_TRUE(RunUntil([&] { return third.arrived; }));
    EXPECT_EQ(server.RequestCount("/blue.png"), 1);
    // Decodes the cached file to see which picture it holds. Red is 4 wide and blue 3, so a width
    // of 3 proves that Replace wrote the new answer under the old name.
    engine::Texture2D cached(1, 1);
    std::ifstream file(m_Data / "Cache" / "Pic_0003.png", std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), {}};
    ASSERT_TRUE(cached.LoadImage(bytes));
    EXPECT_EQ(cached.width(), 3);
}

// With CacheAsPerUrl on, the MD5 digest of the address becomes the file name and the name "given"
// is ignored.
TEST_F(ImageLoaderTest, CacheAsPerUrlNamesWebPicturesByTheirDigest) {
    Report report;
    engine::Ref<ImageLoader> loader = ImageLoader::Create(0, FilePathName::AppPath::PersistentDataPath);
    loader->LMGT.CacheAsPerUrl = true;
    loader->LMGT.FileExtension = ".png";
    const std::string url = server.Url("/red.png");
    loader->Load(0, url, "given", "Web", CacheMode::UseCached, Into(report));
    ASSERT_TRUE(RunUntil([&] { return report.arrived; }));
    EXPECT_TRUE(fs::exists(m_Data / "Web" / (Rastel::MD5Util::ToMD5Hash(url) + ".png")));
    EXPECT_FALSE(fs::exists(m_Data / "Web" / "given.png"));
}

TEST_F(ImageLoaderTest, LocalFilesLoadThroughTheirAddressAndKeepTheGivenName) {
    fs::create_directories(m_Data / "pics");
    const std::string png = Png(2, 5, {0, 255, 0, 255});
    std::ofstream(m_Data / "pics" / "local.png", std::ios::binary) << png;
    Report report;
    engine::Ref<ImageLoader> loader = ImageLoader::Create();
    // The option applies to web addresses only: this local path is still cached as kept.png.
    loader->LMGT.CacheAsPerUrl = true;
    loader->Load(1, (m_Data / "pics" / "local.png").string(), "kept", "Local", CacheMode::UseCached, Into(report));
    ASSERT_TRUE(RunUntil([&] { return report.arrived; }));
    ASSERT_TRUE(report.texture);
    EXPECT_EQ(report.texture->height(), 5);
    EXPECT_TRUE(fs::exists(m_Data / "Local" / "kept.png"));
}

TEST_F(ImageLoaderTest, APictureAlreadyInTheCacheFolderIsNotCopiedThere) {
    // The second folder has a space and a '#', characters that need escaping in an address, so the
    // source and cache folders must be recognised as the same for such names too.
    for (const char* folder : {"Pics", "My Pics #2"}) {
        fs::create_directories(m_Data / folder);
        std::ofstream(m_Data / folder / "local.png", std::ios::binary) << Png(2, 5, {0, 255, 0, 255});
        Report report;
        ImageLoader::Create()->Load(0, (m_Data / folder / "local.png").string(), "kept", folder, CacheMode::Replace,
                                    Into(report));
        ASSERT_TRUE(RunUntil([&] { return report.arrived; })) << folder;
        EXPECT_TRUE(report.texture) << folder;
        EXPECT_FALSE(fs::exists(m_Data / folder / "kept.png")) << folder;
    }
}

TEST_F(ImageLoaderTest, AnswersThatAreNoPictureAreNoneAndNeverCached) {
    fs::create_directories(m_Data / "Cache");
    // Plants a cache file that cannot be decoded. UseCached finds it, reports no texture before
    // Load returns, and deletes it without asking the server.
    std::ofstream(m_Data / "Cache" / "Pic_0000.png") << "broken";
    Report cached;
    ImageLoader::Create()->Load(0, server.Url("/text"), "Pic_0000", "Cache", CacheMode::UseCached, Into(cached));
    EXPECT_TRUE(cached.arrived);
    EXPECT_FALSE(cached.texture);
    EXPECT_FALSE(fs::exists(m_Data / "Cache" / "Pic_0000.png"));

    Report fetched;
    ImageLoader::Create()->Load(0, server.Url("/text"), "Pic_0000", "Cache", CacheMode::UseCached, Into(fetched));
    ASSERT_TRUE(RunUntil([&] { return fetched.arrived; }));
    EXPECT_FALSE(fetched.texture);
    EXPECT_FALSE(fs::exists(m_Data / "Cache" / "Pic_0000.png"));
    // Just the second load made a request, since the broken file was gone by then. Its text answer
    // is no picture and is not written to the cache.
    EXPECT_EQ(server.RequestCount("/text"), 1);
}

TEST_F(ImageLoaderTest, RetriesWaitASecondAndFailuresReportNone) {
    // The first request gets a 503. One retry is allowed, so the second request brings the picture
    // and the count is 2.
    server.FailNext("/red.png", 1, 503);
    Report retried;
    ImageLoader::Create()->Load(0, server.Url("/red.png"), Into(retried), 1);
    ASSERT_TRUE(RunUntil([&] { return retried.arrived; }));
    EXPECT_TRUE(retried.texture);
    EXPECT_EQ(server.RequestCount("/red.png"), 2);

    Report failed;
    ImageLoader::Create()->Load(0, server.Url("/status/404"), Into(failed));
    ASSERT_TRUE(RunUntil([&] { return failed.arrived; }));
    EXPECT_FALSE(failed.texture);

    Report down;
    // Nothing listens on this port, so the connection itself fails, unlike the 404 above, where
    // the server does answer.
    ImageLoader::Create()->Load(0, "http://127.0.0.1:" + std::to_string(testservers::TestHttpServer::UnusedPort()) + "/x",
                                Into(down));
    ASSERT_TRUE(RunUntil([&] { return down.arrived; }));
    EXPECT_FALSE(down.texture);
}

TEST_F(ImageLoaderTest, WholeSecondTimeOuts) {
    Report slow;
    // The server would answer after 4 s; the one-second time-out reports long before that.
    ImageLoader::Create()->Load(0, server.Url("/slow/4000"), Into(slow), 0, 1.0f);
    // The wait is limited to 3 s, less than the server's 4 s, so only the time-out can end it in
    // time.
    ASSERT_TRUE(RunUntil([&] { return slow.arrived; }, 3.0));
    EXPECT_FALSE(slow.texture);
    Report fraction;
    server.Serve("/late.png", Png(1, 1, {1, 2, 3, 255}), "image/png");
    // A time-out of half a second does not stop a picture that is served straight away.
    ImageLoader::Create()->Load(0, server.Url("/late.png"), Into(fraction), 0, 0.5f);
    ASSERT_TRUE(RunUntil([&] { return fraction.arrived; }));
    EXPECT_TRUE(fraction.texture);
}

// Four loads are refused: caching without a file name, a folder that climbs out of the data
// folder, a file name with a separator, and an empty address. Each reports inside Load, before a
// frame runs.
TEST_F(ImageLoaderTest, RefusedCacheNamesReportNoneWithoutARequest) {
    engine::LogCapture log;
    Report unnamed;
    ImageLoader::Create()->Load(0, server.Url("/red.png"), "", "Cache", CacheMode::UseCached, Into(unnamed));
    EXPECT_TRUE(unnamed.arrived);
    EXPECT_TRUE(log.Contains(engine::LogType::Warning,
                             "Trying to load image with cache feature enabled, but without specifying the filename!"));
    Report climbing;
    ImageLoader::Create()->Load(0, server.Url("/red.png"), "name", "../outside", CacheMode::Replace, Into(climbing));
    EXPECT_TRUE(climbing.arrived);
    Report separated;
    ImageLoader::Create()->Load(0, server.Url("/red.png"), "a/b", "Cache", CacheMode::Replace, Into(separated));
    EXPECT_TRUE(separated.arrived);
    Report empty;
    ImageLoader::Create()->Load(0, "", Into(empty));
    EXPECT_TRUE(empty.arrived);
    for (const Report* r : {&unnamed, &climbing, &separated, &empty}) EXPECT_FALSE(r->texture);
    // Gives a request that was wrongly queued the chance to go out before the count is checked.
    host.RunFrames(2);
    EXPECT_EQ(server.RequestCount("/red.png"), 0);
    EXPECT_FALSE(fs::exists(m_Data.parent_path() / "outside"));
}

TEST(LoaderManagementTest, GeneratedNames) {
    LoaderManagement settings;
    EXPECT_EQ(settings.GenerateFileName(7), "Pic_0007");
    // Four digits is a minimum width; a longer index is not cut.
    EXPECT_EQ(settings.GenerateFileName(12345), "Pic_12345");
    // The 25 digits are lowered to 18, and the index is taken modulo 10: -15 becomes -5. The first
    // dash in the name is the separator, the second the sign, which does not count towards the 18
    // digits.
    settings.SetFileNameFormat(25, 10, "-");
    EXPECT_EQ(settings.GenerateFileName(-15), "Pic--000000000000000005");
    EXPECT_EQ(settings.FileIndexFormatDigitsCount, 18u);
    // Zero digits means no padding, and the separator left out here falls back to the underscore.
    settings.SetFileNameFormat(0);
    EXPECT_EQ(settings.GenerateFileName(3), "Pic_3");
}

// Builds a folder of twelve pictures with set ages and one older file of another type. The folder
// is named after the running test, so tests do not share files.
class CachePrunerTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_Folder = fs::temp_directory_path() /
                   ("lumora-prune-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(m_Folder);
        fs::create_directories(m_Folder);
        // Twelve pictures, file i written i + 1 hours ago at most recent first... oldest is 0.
        const auto now = fs::file_time_type::clock::now();
        for (int i = 0; i < 12; ++i) {
            const fs::path file = m_Folder / ("Pic_" + std::to_string(i) + ".PNG");
            std::ofstream(file) << i;
            // Files 0 and 1 are the oldest: 2 hours and 30 minutes old; the rest a few seconds.
            const auto age = i == 0 ? std::chrono::hours(2) : i == 1 ? std::chrono::minutes(30) : std::chrono::seconds(12 - i);
            // Ages are set explicitly because files written in one loop could have equal times.
            // File 0 is 2 hours old, file 1 is 30 minutes old, and file i from 2 on is 12 - i
            // seconds old, so a higher number is always younger.
            fs::last_write_time(file, now - age);
        }
        std::ofstream(m_Folder / "other.jpg") << "x";
        // The oldest file of all, so it would go first if the extension were not checked.
        fs::last_write_time(m_Folder / "other.jpg", now - std::chrono::hours(10));
    }
    void TearDown() override { fs::remove_all(m_Folder); }
    std::size_t Count() const {
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(m_Folder), fs::directory_iterator()));
    }
    fs::path m_Folder;
};

TEST_F(CachePrunerTest, CountLimitDeletesTheOldest) {
    // The numbers are the count limit, the minimum age and the maximum age in seconds. Twelve
    // pictures against a limit of 10 lose the two oldest, and ".png" matches ".PNG". With the jpg,
    // 11 files stay.
    Rastel::CachePruner::Prune(m_Folder, ".png", 10, 0, 0);
    EXPECT_FALSE(fs::exists(m_Folder / "Pic_0.PNG"));
    EXPECT_FALSE(fs::exists(m_Folder / "Pic_1.PNG"));
    EXPECT_TRUE(fs::exists(m_Folder / "Pic_2.PNG"));
    EXPECT_TRUE(fs::exists(m_Folder / "other.jpg"));
    EXPECT_EQ(Count(), 11u);
}

TEST_F(CachePrunerTest, MinimumAgeProtectsYoungFilesAndMaximumAgeClearsOldOnes) {
    // Two files are over the limit, but only file 0, at 7200 s, has reached the minimum age of
    // 3600 s. File 1, at 1800 s, stays although the folder is still over its limit.
    Rastel::CachePruner::Prune(m_Folder, ".png", 10, 3600, 0);
    EXPECT_FALSE(fs::exists(m_Folder / "Pic_0.PNG"));
    EXPECT_TRUE(fs::exists(m_Folder / "Pic_1.PNG"));
    // Eleven pictures meet the limit of 11, so the count removes nothing. File 1 goes because 1800
    // s exceeds the maximum age of 1200 s.
    Rastel::CachePruner::Prune(m_Folder, ".png", 11, 60, 1200);
    EXPECT_FALSE(fs::exists(m_Folder / "Pic_1.PNG"));  // older than the maximum age
    EXPECT_TRUE(fs::exists(m_Folder / "other.jpg"));
    // Zero turns a limit off and does not mean keep none: the ten pictures and the jpg all stay.
    Rastel::CachePruner::Prune(m_Folder, ".png", 0, 0, 0);
    EXPECT_EQ(Count(), 11u);
}

}  // namespace
