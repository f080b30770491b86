/*
 * Loads lists of addresses from the test server, once through a plain batch and once through a
 * queue that limits how many loaders run together. Both report each picture as it ends and hand
 * over all results at the close, keyed by position in the list. The tests check that a failure
 * still counts, that the queue keeps its limit and removes its object, and that a replaced list
 * stays silent. Callbacks write into locals captured by reference, so these must outlive the
 * loads.
 */
#include <gtest/gtest.h>

#include "LoaderFixture.h"
#include "engine/core/GameObject.h"
#include "imaging/loaders/ImageBatchLoader.h"
#include "imaging/loaders/ImageQueuedLoader.h"

namespace {

using Rastel::ImageBatchLoader;
using Rastel::ImageQueuedLoader;

using ImageBatchLoaderTest = LoaderFixture;

// Gathers what the callbacks report. The counter catches a completion that comes twice, which a
// flag would hide.
struct Collected {
    std::vector<float> progress;
    std::vector<unsigned> order;
    int completions = 0;
    std::vector<engine::Texture2D*> textures;
    std::optional<std::string> mimeOfFirst;
};

// The middle address fails, yet it advances the progress and keeps its place as a null texture, so
// positions in the list still match the addresses.
TEST_F(ImageBatchLoaderTest, AFailedPictureCountsAndTheBatchCompletesInIndexOrder) {
    Collected seen;
    {
        ImageBatchLoader batch;
        batch.Load({server.Url("/red.png"), server.Url("/status/404"), server.Url("/blue.png")},
                   [&](const ImageBatchLoader::Results& results) {
                       ++seen.completions;
                       seen.textures = results.GetTextureList();
                       seen.mimeOfFirst = results.GetMimeType(0);
                       // An index outside the list yields no MIME type.
                       EXPECT_FALSE(results.GetMimeType(5));
                   },
                   0, 10,
                   [&](const ImageBatchLoader::Result& result) {
                       seen.progress.push_back(result.m_Progress);
                       seen.order.push_back(result.m_Index);
                   });
    }  // the batch object may go; its loads still report
    ASSERT_TRUE(RunUntil([&] { return seen.completions > 0; }));
    EXPECT_EQ(seen.completions, 1);
    // Floats are compared exactly, which works because progress is finished pictures divided by
    // the total, whichever picture ends first.
    EXPECT_EQ(seen.progress, (std::vector<float>{1 / 3.0f, 2 / 3.0f, 1.0f}));
    ASSERT_EQ(seen.textures.size(), 3u);
    EXPECT_EQ(seen.textures[0]->width(), 4);
    EXPECT_EQ(seen.textures[1], nullptr);
    EXPECT_EQ(seen.textures[2]->width(), 3);
    EXPECT_EQ(seen.mimeOfFirst, "image/png");
}

TEST_F(ImageBatchLoaderTest, PrefixFormCachesUnderGeneratedNames) {
    int completions = 0;
    ImageBatchLoader batch;
    batch.LMGT.FileIndexFormatDigitsCount = 30;
    batch.Load({server.Url("/red.png"), server.Url("/blue.png")}, "Shot", "Batch", ImageBatchLoader::CacheMode::Replace,
               [&](const ImageBatchLoader::Results&) { ++completions; });
    // Load lowers the 30 digits to 18 in the batch's own settings before it returns. The second
    // address has index 1, so its file name carries seventeen zeros and a 1.
    EXPECT_EQ(batch.LMGT.FileIndexFormatDigitsCount, 18u);
    ASSERT_TRUE(RunUntil([&] { return completions == 1; }));
    EXPECT_TRUE(std::filesystem::exists(m_Data / "Batch" / "Shot_000000000000000001.png"));
}

// The slow address comes first: if the loads overlapped, a quick one would report before it and
// the order would not be 0, 1, 2.
TEST_F(ImageBatchLoaderTest, QueueOfOneStartsTheNextLoadOnlyAfterTheLastReported) {
    Collected seen;
    ImageBatchLoader batch;
    batch.Load_Queue(1, {server.Url("/slow/50"), server.Url("/red.png"), server.Url("/blue.png")},
                     [&](const ImageBatchLoader::Results& results) {
                         ++seen.completions;
                         seen.textures = results.GetTextureList();
                     },
                     0, 10, [&](const ImageBatchLoader::Result& result) { seen.order.push_back(result.m_Index); });
    auto* queue = engine::GameObject::Find("[ImageQueuedLoader]");
    ASSERT_NE(queue, nullptr);
    // Watches the queue's object, which must be gone two frames after the completion.
    engine::Ref<engine::GameObject> queueObject = queue;
    std::size_t mostRunning = 0;
    ASSERT_TRUE(RunUntil([&] {
        std::size_t running = 0;
        engine::GameObject::VisitLoadedObjects(false, [&](engine::GameObject* go) {
            // Each loader has its own object with this prefix. The queue's name starts with
            // "[ImageQueuedLoader]", so it is not counted.
            if (go->Name().starts_with("[ImageLoader]")) ++running;
            return true;
        });
        // Keeps the highest count seen over all polls, since a single look could miss an overlap.
        mostRunning = std::max(mostRunning, running);
        return seen.completions > 0;
    }));
    EXPECT_EQ(mostRunning, 1u);
    EXPECT_EQ(seen.order, (std::vector<unsigned>{0, 1, 2}));
    EXPECT_EQ(seen.textures.size(), 3u);
    host.RunFrames(2);
    EXPECT_FALSE(queueObject);
}

TEST_F(ImageBatchLoaderTest, QueueOfThreeRunsSideBySideAndAnEmptyListGoesAtOnce) {
    int completions = 0;
    engine::Ref<ImageQueuedLoader> queue = ImageQueuedLoader::Create(3);
    queue->Load({server.Url("/red.png"), server.Url("/blue.png"), server.Url("/red.png"), server.Url("/blue.png")},
                [&](const ImageBatchLoader::Results& results) {
                    ++completions;
                    // Two addresses appear twice, and still there are four results: they are kept
                    // by index and not by address.
                    EXPECT_EQ(results._resultDict.size(), 4u);
                });
    host.RunFrames(3);
    EXPECT_LE(queue->_loaders.size(), 3u);
    ASSERT_TRUE(RunUntil([&] { return completions == 1; }));

    engine::Ref<ImageQueuedLoader> empty = ImageQueuedLoader::Create(3);
    empty->Load(std::vector<std::string>{}, [&](const ImageBatchLoader::Results&) { ++completions; });
    // With nothing to load the queue removes itself and does not call the completion, so the
    // counter stays at 1.
    host.RunFrames(2);
    EXPECT_FALSE(empty);
    EXPECT_EQ(completions, 1);
}

TEST_F(ImageBatchLoaderTest, ANewListDropsTheReportsOfTheOldOne) {
    int oldCompletions = 0, newCompletions = 0;
    engine::Ref<ImageQueuedLoader> queue = ImageQueuedLoader::Create(3);
    // Without this the queue could remove itself after a list completes; here it has to accept a
    // second one.
    queue->DestroyOnComplete = false;
    queue->Load({server.Url("/slow/200")}, [&](const ImageBatchLoader::Results&) { ++oldCompletions; });
    host.RunFrames(2);
    queue->Load({server.Url("/red.png")}, [&](const ImageBatchLoader::Results&) { ++newCompletions; });
    ASSERT_TRUE(RunUntil([&] { return newCompletions == 1; }));
    // Waits longer than the 200 ms the old answer takes, so a late report would have arrived by
    // the frames that follow.
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    host.RunFrames(3);
    EXPECT_EQ(oldCompletions, 0);
}

// The narrow case of the test above: the old answer is already in, but no frame has run to notice
// it when the list changes.
TEST_F(ImageBatchLoaderTest, AnOldLoadDoneInTheFrameOfTheNewListDoesNotReport) {
    int oldReports = 0;
    engine::Ref<ImageQueuedLoader> queue = ImageQueuedLoader::Create(3);
    queue->DestroyOnComplete = false;
    queue->Load({server.Url("/slow/100")}, [&](const ImageBatchLoader::Results&) { ++oldReports; }, 0, 10,
                [&](const ImageBatchLoader::Result&) { ++oldReports; });
    host.RunFrames(1);
    ASSERT_EQ(queue->_loaders.size(), 1u);
    // The answer is in before the frame in which the list changes; the old loader has not looked yet.
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    // An empty list is enough to cancel the old one. The counter covers both its per-picture
    // report and its completion.
    queue->Load({}, [](const ImageBatchLoader::Results&) {});
    host.RunFrames(3);
    EXPECT_EQ(oldReports, 0);
}

}  // namespace
