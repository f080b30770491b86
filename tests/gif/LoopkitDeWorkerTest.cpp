/*
 * Exercises LoopkitDeWorker, which runs queued LoopkitDecoders on a thread, and the decoder's
 * choice of frames. MakeDecoder builds decoders whose callbacks write named events to a Journal;
 * the tests wait for an event and then compare the positions of others. Some callbacks block on
 * the Journal too, which holds a decode at a known frame. The callbacks refer to the Journal, so
 * it must outlive them, and WaitReleased keeps a test from ending while a decode thread still has
 * a decoder.
 */
#include "gif/LoopkitDeWorker.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>

#include "GifTestFile.h"

using giftest::Bytes;
using giftest::GifTestFile;
using Method = LoopkitDecodeSettings::FramePickingMethod;

namespace {

// Events of several decodes, recorded from whatever thread they come on.
class Journal {
public:
    void Add(const std::string& event) {
        std::lock_guard lock(m);
        events.push_back(event);
        // Wakes all waiters, because the test and a decode thread may be waiting for different
        // events at the same time.
        cv.notify_all();
    }
    bool WaitFor(const std::string& event, std::chrono::seconds timeout = std::chrono::seconds(10)) {
        std::unique_lock lock(m);
        // Searches the whole history, so an event recorded before the call is found at once. A
        // timeout returns false.
        return cv.wait_for(lock, timeout, [&] { return std::find(events.begin(), events.end(), event) != events.end(); });
    }
    std::vector<std::string> Events() {
        std::lock_guard lock(m);
        // Returns a copy, so the caller can go through it while other threads keep adding.
        return events;
    }
    // An event that never came gets the index past the last one and so compares as later than
    // everything recorded.
    int IndexOf(const std::string& event) {
        const auto e = Events();
        return static_cast<int>(std::find(e.begin(), e.end(), event) - e.begin());
    }

private:
    std::mutex m;
    std::condition_variable cv;
    std::vector<std::string> events;
};

Bytes Frames(int count) {
    GifTestFile f;
    f.Header(16, 16, {{0, 0, 0}, {255, 255, 255}});
    // Each image fills the 16x16 canvas with 256 equal indices, alternating between the two
    // colours.
    for (int i = 0; i < count; ++i) f.Image(0, 0, 16, 16, Bytes(256, static_cast<std::uint8_t>(i % 2)));
    return f.Trailer().bytes();
}

std::shared_ptr<LoopkitDecoder> MakeDecoder(Journal& journal, const std::string& name, const Bytes& bytes,
                                            std::function<void(int)> onFrame = {}) {
    // Held by pointer because std::function may copy the callback; the copies then share one
    // count.
    auto frameCount = std::make_shared<int>(0);
    return std::make_shared<LoopkitDecoder>(
        std::make_shared<const Bytes>(bytes),
        [&journal, name](const LoopkitDecoder::FrameList& frames, int, int, int) {
            journal.Add(name + " complete " + std::to_string(frames.size()));
        },
        engine::FilterMode::Point, engine::TextureWrapMode::Clamp, false,
        [&journal, name, frameCount, onFrame](const std::shared_ptr<GifTexture>&) {
            // Recorded before onFrame runs, so the event can already be seen while onFrame holds
            // the decode up.
            journal.Add(name + " frame " + std::to_string((*frameCount)++));
            if (onFrame) onFrame(*frameCount - 1);
        },
        nullptr);
}

// Until the decode thread has let go of the decoder, its callbacks may still run.
void WaitReleased(const std::shared_ptr<LoopkitDecoder>& decoder) {
    // A count of one means that only the test's own pointer is left. Gives up after 2000 waits of
    // 5 ms, about ten seconds.
    for (int i = 0; i < 2000 && decoder.use_count() > 1; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

}  // namespace

TEST(LoopkitDeWorker, FramePickingTable) {
    struct Case {
        Method method;
        int images;
        int target;
        std::vector<int> picked;
    };
    // AverageInterval spreads the picks: 10 images for 4 frames step by 2.5, and 0, 2.5, 5, 7.5
    // are cut to 0, 2, 5, 7. The fractions take leading frames and round up, so half of 3 is 2 and
    // a quarter of 5 is 2. A target of -1 sets no limit, and one above the image count takes them
    // all.
    const Case cases[] = {
        {Method::AverageInterval, 10, 4, {0, 2, 5, 7}},
        {Method::OneHalf, 10, -1, {0, 1, 2, 3, 4}},
        {Method::OneHalf, 10, 3, {0, 1, 2}},
        {Method::OneHalf, 3, -1, {0, 1}},
        {Method::OneThird, 9, -1, {0, 1, 2}},
        {Method::OneFourth, 5, -1, {0, 1}},
        {Method::OneHalf, 1, -1, {0}},
        {Method::ContinuousFromBeginning, 4, -1, {0, 1, 2, 3}},
        {Method::ContinuousFromBeginning, 4, 0, {0, 1, 2, 3}},
        {Method::ContinuousFromBeginning, 4, 1, {0}},
        {Method::ContinuousFromBeginning, 4, 9, {0, 1, 2, 3}},
        {Method::AverageInterval, 0, 3, {}},
    };
    for (const Case& c : cases) {
        LoopkitDecoder decoder;
        decoder.SetAdvancedDecodeSettings(c.target, c.method);
        EXPECT_EQ(decoder._GetDecodeFrames(c.images), c.picked) << int(c.method) << " " << c.images << " " << c.target;
    }
    LoopkitDecoder decoder;
    decoder.SetAdvancedDecodeSettings(4, Method::AverageInterval);
    // Called for its side effect: picking also stores the step, here 10 / 4 = 2.5.
    decoder._GetDecodeFrames(10);
    EXPECT_FLOAT_EQ(decoder.frameSkipNum, 2.5f);
    EXPECT_EQ(decoder.targetDecodeFrameNum, 4);
}

TEST(LoopkitDeWorker, AdvancedDecodeKeepsOnlyThePickedFramesWithTheirDelays) {
    GifTestFile f;
    f.Header(1, 1, {{0, 0, 0}, {255, 255, 255}});
    // Image i carries a delay of i + 1 hundredths, so the delays reveal which images were kept:
    // picks 0, 2, 5 and 7 give 1, 3, 6 and 8.
    for (int i = 0; i < 10; ++i) f.Control(1, i + 1).Image(0, 0, 1, 1, {1});
    const auto d = giftest::Decode(f.Trailer().bytes(), [](LoopkitDecoder& decoder) {
        decoder.SetAdvancedDecodeSettings(4, Method::AverageInterval);
    });
    ASSERT_EQ(d.frames.size(), 4u);
    const float delays[] = {0.01f, 0.03f, 0.06f, 0.08f};
    for (int k = 0; k < 4; ++k) EXPECT_FLOAT_EQ(d.frames[k]->m_delaySec, delays[k]);
    // The info reports the images in the file, not the four that were picked.
    EXPECT_EQ(d.infos.at(0).m_TotalFrame, 10);
}

TEST(LoopkitDeWorker, QueuedDecodesRunOneAfterAnotherAndFailuresDoNotStopThePass) {
    Journal journal;
    // Three bytes without a GIF header, so this decode completes with no frames.
    auto bad = MakeDecoder(journal, "bad", Bytes{'n', 'o', 't'});
    auto a = MakeDecoder(journal, "a", Frames(3));
    auto b = MakeDecoder(journal, "b", Frames(2));
    for (const auto& d : {bad, a, b}) LoopkitDeWorker::QueueOnSharedWorker(d, ThreadPriority::BelowNormal, false);
    ASSERT_TRUE(journal.WaitFor("b complete 2"));
    WaitReleased(b);
    // The failed decode must report its completion before the next one starts, and a must finish
    // before b delivers anything.
    EXPECT_LT(journal.IndexOf("bad complete 0"), journal.IndexOf("a frame 0"));
    EXPECT_LT(journal.IndexOf("a complete 3"), journal.IndexOf("b frame 0"));
}

TEST(LoopkitDeWorker, MultiThreadedDecodesProgressTogether) {
    Journal journal;
    // a cannot go past its first frame until b has delivered one: only possible side by side.
    auto a = MakeDecoder(journal, "a", Frames(3), [&](int frame) {
        // Runs on a's decode thread and blocks it. If the decodes ran one after another, this wait
        // would run out after ten seconds and the test would fail.
        if (frame == 0) journal.WaitFor("b frame 0", std::chrono::seconds(10));
    });
    auto b = MakeDecoder(journal, "b", Frames(3));
    for (const auto& d : {a, b}) {
        auto worker = LoopkitDeWorker::NewInstance(ThreadPriority::BelowNormal, false);
        worker->QueueDecoder(d);
        // Has to return while a is held in its first callback, since b is started only in the next
        // round.
        worker->Start();
    }
    ASSERT_TRUE(journal.WaitFor("a complete 3"));
    ASSERT_TRUE(journal.WaitFor("b complete 3"));
    WaitReleased(a);
    WaitReleased(b);
    EXPECT_LT(journal.IndexOf("b frame 0"), journal.IndexOf("a frame 1"));
}

TEST(LoopkitDeWorker, TakingBackARunningDecodeStopsItAtTheNextFrame) {
    Journal journal;
    auto a = MakeDecoder(journal, "a", Frames(6), [&](int frame) {
        // Holds the decode inside its first frame until the test has taken it back, so the removal
        // is sure to meet a running decode.
        if (frame == 0) journal.WaitFor("taken back");
    });
    LoopkitDeWorker::QueueOnSharedWorker(a, ThreadPriority::BelowNormal, false);
    // Fetched before the removal, since the shared worker is replaced once it retires.
    const auto first = LoopkitDeWorker::GetInstance(ThreadPriority::Normal, false);
    ASSERT_TRUE(journal.WaitFor("a frame 0"));
    // Must return without waiting for the decode to end: that decode is blocked until the next
    // line records its event.
    first->DeQueueDecoder(a);
    journal.Add("taken back");
    EXPECT_TRUE(first->Retired());
    EXPECT_EQ(first->_GetDecoderCount(), 0);

    // The next play gets a fresh shared worker.
    auto b = MakeDecoder(journal, "b", Frames(1));
    LoopkitDeWorker::QueueOnSharedWorker(b, ThreadPriority::BelowNormal, false);
    ASSERT_TRUE(journal.WaitFor("b complete 1"));
    // Lets a's thread finish first, so a late frame or a second completion would already be in the
    // journal.
    WaitReleased(a);
    const auto events = journal.Events();
    // A decode that was taken back completes with an empty list, even though its first frame had
    // been delivered.
    EXPECT_EQ(std::count(events.begin(), events.end(), "a complete 0"), 1);
    // Counts completions with any number of frames, so a further one reporting, say, 1 frame would
    // be caught too.
    EXPECT_EQ(std::count_if(events.begin(), events.end(), [](const std::string& e) { return e.rfind("a complete", 0) == 0; }), 1);
    EXPECT_EQ(std::find(events.begin(), events.end(), "a frame 1"), events.end());
}

TEST(LoopkitDeWorker, TakingBackTheOnlyWaitingDecoderRetiresTheWorker) {
    Journal journal;
    auto worker = LoopkitDeWorker::NewInstance(ThreadPriority::Normal, false);
    auto a = MakeDecoder(journal, "a", Frames(1));
    worker->QueueDecoder(a);
    // Queuing the same decoder again adds nothing, so the count stays at 1.
    worker->QueueDecoder(a);
    EXPECT_EQ(worker->_GetDecoderCount(), 1);
    worker->DeQueueDecoder(a);
    EXPECT_TRUE(worker->Retired());
    // The worker was never started, so this completion comes from DeQueueDecoder itself and can be
    // read without waiting.
    EXPECT_EQ(journal.Events(), std::vector<std::string>{"a complete 0"});
    worker->Start();  // a retired worker never starts again
    EXPECT_EQ(journal.Events().size(), 1u);
}
