/*
 * Runs SingleImageDownloader against a local server that offers a small PNG, and checks the
 * reported texture, the cached file and the number of requests. Start puts the component on a new
 * object and passes two callbacks, one that records the report and one that keeps the request
 * handed out; Finish waits for the report and runs on to catch a second. Only reports is reset
 * between two loads of one test, while textures and requests keep growing, so the second load's
 * texture is at index 1.
 */
#include <gtest/gtest.h>

#include "DownloaderTestSupport.h"
#include "engine/Debug.h"
#include "engine/codec/PngCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "foundation/network/CacheFolder.h"
#include "foundation/network/SingleImageDownloader.h"
#include "platform/http/HttpRequest.h"
#include "testservers/TestHttpServer.h"

namespace {

namespace fs = std::filesystem;
using networktest::RunUntil;

// The 6 pixels must equal width times height, and the unequal sides of 3 and 2 would reveal a swap
// of the two.
std::string SmallPng() {
    std::vector<engine::Color32> pixels(6, engine::Color32(200, 10, 10, 255));
    std::vector<std::uint8_t> png = engine::PngCodec::Encode(engine::PictureView::Of(pixels, 3, 2));
    return std::string(png.begin(), png.end());
}

class SingleImageDownloaderTest : public ::testing::Test {
protected:
    void SetUp() override { server.Serve("/pic.png", png, "image/png"); }
    // TearDown runs before the fixture's members are destroyed, so the engine still exists while
    // the textures are released.
    void TearDown() override {
        for (auto& texture : textures) engine::Object::DestroyImmediate(texture.Get());
    }

    SingleImageDownloader* Start(const std::string& url, bool cache, int retry, float timeOut) {
        host = engine::New<engine::GameObject>("[ImageDownloader]");
        auto* downloader = host->AddComponent<SingleImageDownloader>();
        downloader->Download(
            7, url, "pic", "Pictures", cache, retry, timeOut,
            [this](engine::Ref<engine::Texture2D> texture, int index) {
                ++reports;
                reportedIndex = index;
                // A failed download is recorded too, as an empty reference, so textures.at(0)
                // exists after each report and tests false on failure.
                textures.push_back(texture);
                at = engine::Time::realtimeAsDouble();
            },
            [this](std::shared_ptr<platform::HttpRequest> request, int) { requests.push_back(request); });
        return downloader;
    }
    // The default of 12 is longer than the largest time-out used here, 5, so a late second report
    // would still be counted.
    void Finish(float extra = 12) {
        ASSERT_TRUE(RunUntil(engine, [&] { return reports > 0; }));
        engine.RunFor(extra);
        EXPECT_EQ(reports, 1);
        EXPECT_FALSE(host);
    }

    networktest::TemporaryDataFolder data;
    engine::TestHost engine;
    testservers::TestHttpServer server;
    std::string png = SmallPng();
    engine::Ref<engine::GameObject> host;
    int reports = 0;
    int reportedIndex = -1;
    double at = -1;
    std::vector<engine::Ref<engine::Texture2D>> textures;
    std::vector<std::shared_ptr<platform::HttpRequest>> requests;
};

TEST_F(SingleImageDownloaderTest, PictureIsDecodedAndItsBytesKeptForTheNextTime) {
    Start(server.Url("/pic.png"), true, 0, 5);
    Finish();
    ASSERT_TRUE(textures.at(0));
    EXPECT_EQ(textures[0]->width(), 3);
    EXPECT_EQ(textures[0]->height(), 2);
    EXPECT_EQ(reportedIndex, 7);
    // Comparing with the served bytes shows that the cache holds the PNG as received, not a new
    // encoding of the pixels.
    EXPECT_EQ(CacheFolder::ReadFile(data.Path() / "Pictures" / "pic.png", 1 << 20), png);
    EXPECT_EQ(requests.size(), 1u);

    reports = 0;
    Start(server.Url("/pic.png"), true, 0, 5);
    EXPECT_EQ(reports, 1) << "a cached picture is reported at once";
    Finish();
    EXPECT_EQ(textures.at(1)->width(), 3);
    // The count is still 1 from the first load, so the second picture came from the file.
    EXPECT_EQ(server.RequestCount("/pic.png"), 1);
}

TEST_F(SingleImageDownloaderTest, PlainDownloadTouchesNoFile) {
    Start(server.Url("/pic.png"), false, 0, 5);
    Finish();
    EXPECT_EQ(textures.at(0)->width(), 3);
    EXPECT_FALSE(fs::exists(data.Path() / "Pictures"));
}

TEST_F(SingleImageDownloaderTest, RetriesAreOneSecondApartAndOnlyTheFirstIsHandedOut) {
    server.FailNext("/pic.png", 10, 500);
    double started = engine::Time::realtimeAsDouble();
    Start(server.Url("/pic.png"), true, 2, 5);
    Finish();
    EXPECT_EQ(server.RequestCount("/pic.png"), 3);
    EXPECT_FALSE(textures.at(0));
    EXPECT_GE(at - started, 2.0);
    EXPECT_EQ(requests.size(), 1u);
    EXPECT_FALSE(fs::exists(data.Path() / "Pictures" / "pic.png"));
}

TEST_F(SingleImageDownloaderTest, AnAttemptThatOutlastsItsTimeOutEndsTheRetriesToo) {
    engine::LogCapture log;
    double started = engine::Time::realtimeAsDouble();
    Start(server.Url("/slow/3000"), true, 2, 0.5f);
    Finish();
    EXPECT_FALSE(textures.at(0));
    // Two retries were still allowed, yet the report comes at the 0.5 second time-out and the
    // server saw a single request.
    EXPECT_NEAR(at - started, 0.5, 0.05);
    EXPECT_TRUE(log.Contains("StopDownload.."));
    EXPECT_EQ(server.RequestCount("/slow/3000"), 1);
}

TEST_F(SingleImageDownloaderTest, EmptyAddressWithoutCachedPictureLeavesTheDownloaderWaiting) {
    Start("", true, 0, 1);
    // Running for 3 seconds passes the time-out of 1, so the time-out does not end this wait
    // either.
    engine.RunFor(3);
    EXPECT_EQ(reports, 0);
    EXPECT_TRUE(host);
}

TEST_F(SingleImageDownloaderTest, UndecodableBytesGiveATextureWithoutThePicture) {
    Start(server.Url("/garbage"), false, 0, 5);
    Finish();
    ASSERT_TRUE(textures.at(0));
    // A texture that tests true is therefore no proof that the picture was decoded.
    EXPECT_NE(textures[0]->width(), 3);
}

}  // namespace
