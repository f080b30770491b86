/*
 * Checks that GifEncodeJob, which encodes frames on worker threads, writes byte for byte the file
 * a simpler reference gives: one LoopkitEncoder over the same frames, or a job given the whole
 * list at once. A job is fed either by a single StartEncode or by BeginEncode, the Add calls and
 * EndEncode. Wait then lets the workers finish, and Poll hands progress, saved and failed reports
 * to the callbacks passed to it. Jobs that cannot succeed must leave neither the file nor its
 * ".part" companion.
 */
#include "gif/GifEncodeJob.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <thread>

#include <unistd.h>

#include "GifWriterTestUtil.h"
#include "engine/Debug.h"
#include "gif/EncodePlayMode.h"

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

namespace {

class GifEncodeJobTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name keep tests that run in parallel processes out of each other's
        // folder.
        dir = fs::temp_directory_path() / ("lumora-gif-job-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    static Bytes Read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }

    // Equal calls give equal pictures, which the tests rely on when they call this once for the
    // job and again for the expected file.
    static std::vector<Frame> Frames(int n) {
        std::vector<Frame> frames;
        for (int i = 0; i < n; ++i) frames.push_back(giftest::NoiseFrame(12, 10, i + 1));
        return frames;
    }

    // Polls like the owner's per-frame update until the file is saved.
    struct Result {
        std::vector<float> progress;
        std::vector<std::string> saved;
        std::vector<std::string> failed;
    };
    // Waits for the workers and only then polls, so the reports arrive without a timing loop. The
    // second poll collects anything the first left over, and a path reported twice would show up
    // as a second entry, failing the comparisons with a one-element list.
    static Result RunToEnd(GifEncodeJob& job) {
        Result r;
        auto poll = [&] {
            job.Poll([&](int, float p) { r.progress.push_back(p); },
                     [&](int, const std::string& path) { r.saved.push_back(path); },
                     [&](const std::string& path) { r.failed.push_back(path); });
        };
        job.Wait();
        poll();
        poll();
        return r;
    }

    // The reference file: all frames go through one encoder, which is marked as the last because
    // no other follows to end the file. One SetDelay before the frames covers them all.
    static Bytes OneEncoder(const std::vector<Frame>& frames, int delayMs) {
        LoopkitEncoder e(0, 10, 0, nullptr);
        e.m_IsLastEncoder = true;
        e.SetDelay(delayMs);
        e.Start();
        for (const Frame& f : frames) e.AddFrame(&f);
        e.Finish();
        return *e.GetMemoryStream();
    }

    fs::path dir;
};

}  // namespace

// Without transparency a slice encodes exactly like the same frames in a single encoder, so the
// joined file equals the single-encoder file whatever the slicing.
TEST_F(GifEncodeJobTest, SlicesJoinIntoTheSingleEncoderFile) {
    struct Case {
        int frames, bound, slices;
    };
    // The slice count is the smaller of frames and bound: 5 frames with bound 2 give 2 slices,
    // while 3 frames with bound 8 give only 3, as a slice needs at least one frame.
    for (const Case c : {Case{5, 2, 2}, Case{3, 8, 3}, Case{4, 1, 1}}) {
        const fs::path path = dir / ("out" + std::to_string(c.frames) + ".gif");
        GifEncodeSettings settings;
        settings.fps = 15;
        settings.m_MaxNumberOfThreads = c.bound;
        GifEncodeJob job("LoopkitTexturesToGIF");
        job.StartEncode(Frames(c.frames), path.string(), settings);
        EXPECT_EQ(job.NumberOfThreads(), c.slices);
        const Result r = RunToEnd(job);
        ASSERT_EQ(r.saved, std::vector<std::string>{path.string()});
        ASSERT_FALSE(r.progress.empty());
        EXPECT_FLOAT_EQ(r.progress.back(), 1.0f);
        // At 15 fps a frame lasts 1000 / 15 = 66.7 ms, which the job has to round to 67 to match.
        EXPECT_EQ(Read(path), OneEncoder(Frames(c.frames), 67)) << c.frames << " frames, bound " << c.bound;
    }
}

TEST_F(GifEncodeJobTest, DelayOverrideWinsOverFramesPerSecond) {
    const fs::path path = dir / "delay.gif";
    GifEncodeSettings settings;
    settings.fps = 30;
    settings.frameDelay_Override = 0.1f;
    GifEncodeJob job("LoopkitRecorder");
    job.StartEncode(Frames(3), path.string(), settings);
    RunToEnd(job);
    const auto file = giftest::WalkWriterOutput(Read(path));
    ASSERT_EQ(file.frames.size(), 3u);
    // Byte 4 of the graphic control extension is the low byte of the delay in hundredths of a
    // second: 0.1 s is 10, whereas 30 fps would have given 3.
    for (const auto& f : file.frames) EXPECT_EQ(f.control[4], 10);
}

TEST_F(GifEncodeJobTest, WritingOverALongerFileLeavesNoTail) {
    const fs::path path = dir / "again.gif";
    // Far longer than two 12 by 10 frames can encode to, so bytes of the old file would remain if
    // it were overwritten in place without being cut.
    std::ofstream(path, std::ios::binary) << std::string(200000, 'x');
    GifEncodeSettings settings;
    settings.fps = 10;
    GifEncodeJob job("LoopkitTexturesToGIF");
    job.StartEncode(Frames(2), path.string(), settings);
    RunToEnd(job);
    const Bytes written = Read(path);
    EXPECT_EQ(written, OneEncoder(Frames(2), 100));
    // 0x3B is the GIF trailer, so the file ends where the new picture data does.
    EXPECT_EQ(written.back(), 0x3B);
    EXPECT_FALSE(fs::exists(path.string() + ".part"));
}

TEST_F(GifEncodeJobTest, NoFramesOrAnUnwritablePathGiveNoSavedCallback) {
    GifEncodeSettings settings;
    settings.fps = 10;
    GifEncodeJob empty("LoopkitTexturesToGIF");
    // An empty list counts as nothing to do and not as an error: neither callback comes.
    empty.StartEncode({}, (dir / "none.gif").string(), settings);
    const Result nothing = RunToEnd(empty);
    EXPECT_TRUE(nothing.saved.empty());
    EXPECT_TRUE(nothing.failed.empty());
    EXPECT_FALSE(fs::exists(dir / "none.gif"));

    // Captured from before the job starts, so an error logged at any point of it is seen.
    engine::LogCapture log;
    GifEncodeJob unwritable("LoopkitTexturesToGIF");
    // The folder "missing" is never created, so the output file cannot be opened.
    const std::string path = (dir / "missing" / "x.gif").string();
    unwritable.StartEncode(Frames(2), path, settings);
    const Result refused = RunToEnd(unwritable);
    EXPECT_TRUE(refused.saved.empty());
    EXPECT_EQ(refused.failed, std::vector<std::string>{path});
    EXPECT_FALSE(unwritable.IsRunning());
    // The name given to the constructor is the tag in front of the job's log lines.
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "[LoopkitTexturesToGIF]"));
}

TEST_F(GifEncodeJobTest, SavedIsLoggedWithTheLastReportingWorker) {
    engine::LogCapture log;
    GifEncodeSettings settings;
    settings.fps = 10;
    settings.m_MaxNumberOfThreads = 1;
    GifEncodeJob job("LoopkitTexturesToGIF");
    const fs::path path = dir / "logged.gif";
    job.StartEncode(Frames(1), path.string(), settings);
    int savedWorker = 0;
    job.Wait();
    // The progress callback may be left empty. The id passed to the saved callback has to be the
    // one in the log line, and 0 means that it never came.
    job.Poll({}, [&](int id, const std::string&) { savedWorker = id; });
    EXPECT_GT(savedWorker, 0);
    EXPECT_TRUE(log.Contains("[LoopkitTexturesToGIF] invokeFileSaved - workerId: " + std::to_string(savedWorker) +
                             " filePath: " + path.string()));
}

// Pictures handed over one by one, polled between, give the file the sliced job writes of the same
// frames in the file's order: in every play order, with one or several workers, with the file's
// first frame known when it comes (encoded with the head at once) or only at the end, and with the
// pictures but the first frame's encoded ahead (some ready when handed over, some only after the
// job's end was asked for).
TEST_F(GifEncodeJobTest, PicturesEncodedAsTheyComeGiveTheSlicedFile) {
    struct Case {
        EncodePlayMode mode;
        int pictures, bound;
    };
    const Case cases[] = {{EncodePlayMode::Normal, 5, 2},  {EncodePlayMode::Normal, 1, 4},
                          {EncodePlayMode::Reverse, 4, 3}, {EncodePlayMode::Reverse, 1, 1},
                          {EncodePlayMode::PingPong, 3, 8}, {EncodePlayMode::PingPong, 4, 1}};
    // Six cases, each with and without pictures encoded ahead and with and without a leading
    // picture, make 24 runs over the same two file names.
    for (const Case& c : cases)
    for (const bool ahead : {false, true})
    for (const bool lead : {false, true}) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.mode)) + ": " + std::to_string(c.pictures) + " pictures, bound " +
                     std::to_string(c.bound) + (ahead ? ", encoded ahead" : "") + (lead ? ", led" : ""));
        const fs::path path = dir / "apart.gif";
        GifEncodeSettings settings;
        settings.repeat = 0;
        settings.fps = 15;
        settings.m_MaxNumberOfThreads = c.bound;
        GifEncodeJob job("LoopkitTexturesToGIF");
        // The number of pictures is announced up front, while their order in the file is given
        // only to EndEncode.
        job.BeginEncode(path.string(), settings, c.pictures);
        std::vector<float> progress;
        std::vector<std::string> saved;
        auto poll = [&] {
            job.Poll([&](int, float p) { progress.push_back(p); }, [&](int, const std::string& p) { saved.push_back(p); });
        };
        const std::vector<Frame> pictures = Frames(c.pictures);
        const std::vector<int> order = PlayOrder(c.pictures, c.mode);
        std::vector<std::pair<int, std::shared_ptr<GifEncodedPicture>>> late;
        for (int i = 0; i < c.pictures; ++i) {
            const Frame& picture = pictures[static_cast<std::size_t>(i)];
            // The file's first frame is always handed over as pixels, because the file's head is
            // made from them. Of the others, odd indexes are encoded before they are added and
            // even ones stay pending in late: with five pictures in normal order, 1 and 3 are
            // ready, 2 and 4 come later.
            if (ahead && i != order.front()) {
                auto encoded = std::make_shared<GifEncodedPicture>();
                if (i % 2) encoded->Set(giftest::EncodedBlocks(picture, settings));
                else late.emplace_back(i, encoded);
                job.AddEncodedPicture(encoded);
                // A picture added in encoded form has no pixels in the job, so there is nothing to
                // return for it.
                EXPECT_EQ(job.Picture(i), nullptr);
            } else if (lead && i == order.front()) {
                // Tells the job at once that this picture opens the file. Without lead it goes in
                // through AddPicture and the job learns its place only from EndEncode.
                job.AddLeadingPicture(picture, c.mode == EncodePlayMode::PingPong);
            } else {
                job.AddPicture(picture);
            }
            poll();
        }
        ASSERT_NE(job.Picture(order.front()), nullptr);
        EXPECT_EQ(job.Picture(order.front())->Data, pictures[static_cast<std::size_t>(order.front())].Data);
        job.EndEncode(order);
        // This has to hold even if the workers have already finished, so a job with pictures stops
        // running through a poll and not through its last worker.
        EXPECT_TRUE(job.IsRunning());
        // Fills the pending pictures from another thread once the order is known, so the job has
        // to cope with results that arrive after EndEncode. When late is empty the thread ends at
        // once.
        std::thread encoder([&] {
            for (const auto& [i, encoded] : late)
                encoded->Set(giftest::EncodedBlocks(pictures[static_cast<std::size_t>(i)], settings));
        });
        encoder.join();
        job.Wait();
        poll();
        poll();
        ASSERT_EQ(saved, std::vector<std::string>{path.string()});
        EXPECT_FALSE(job.IsRunning());
        ASSERT_FALSE(progress.empty());
        // Reports gathered between the Add calls and after the end must never step backwards,
        // although the amount of work is settled only at EndEncode.
        EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
        EXPECT_FLOAT_EQ(progress.back(), 1.0f);

        // The reference job gets the pictures already laid out in play order, with any repeats
        // written out.
        std::vector<Frame> ordered;
        for (const int i : order) ordered.push_back(pictures[static_cast<std::size_t>(i)]);
        GifEncodeJob sliced("LoopkitTexturesToGIF");
        sliced.StartEncode(ordered, (dir / "sliced.gif").string(), settings);
        RunToEnd(sliced);
        EXPECT_EQ(Read(path), Read(dir / "sliced.gif"));
        EXPECT_FALSE(fs::exists(path.string() + ".part"));
    }
}

// Every picture may be encoded before the owner ends the job (a fast encode, a long last frame):
// the progress reported against the larger total before the end still ends at 1.
TEST_F(GifEncodeJobTest, WorkDoneBeforeTheEndStillEndsTheProgressAtOne) {
    const fs::path path = dir / "early.gif";
    GifEncodeSettings settings;
    settings.fps = 15;
    settings.m_MaxNumberOfThreads = 2;
    GifEncodeJob job("LoopkitTexturesToGIF");
    const std::vector<Frame> pictures = Frames(3);
    job.BeginEncode(path.string(), settings, 3);
    job.AddLeadingPicture(pictures[0], false);
    job.AddPicture(pictures[1]);
    job.AddPicture(pictures[2]);
    std::vector<float> progress;
    std::vector<std::string> saved;
    auto poll = [&] {
        job.Poll([&](int, float p) { progress.push_back(p); }, [&](int, const std::string& p) { saved.push_back(p); });
    };
    // Three tasks of the four the job first counts (pictures + the file's first frame).
    while (progress.empty() || progress.back() < 0.75f) {
        // Polling here, before EndEncode, is what brings progress to 3 / 4 = 0.75 and proves that
        // all three pictures are done while the job still counts four tasks.
        poll();
        std::this_thread::yield();
    }
    // The order starts with the leading picture, so no separate first frame is needed and the
    // fourth task falls away; the last report must still be 1, not 0.75.
    job.EndEncode({0, 1, 2});
    job.Wait();
    poll();
    poll();
    ASSERT_EQ(saved, std::vector<std::string>{path.string()});
    EXPECT_FLOAT_EQ(progress.back(), 1.0f);
}

// With transparency a slice's frames share what the first found, so the pictures are kept and
// sliced as a whole: the same file as the sliced job, whose marks show the cut.
TEST_F(GifEncodeJobTest, TransparentPicturesAreSlicedAsAWhole) {
    std::vector<Frame> pictures = Frames(4);
    // One transparent pixel in the first picture is enough to bring transparency into play.
    pictures[0].Data[5].a = 0;
    GifEncodeSettings settings;
    settings.fps = 10;
    settings.m_AutoTransparent = true;
    settings.m_MaxNumberOfThreads = 2;
    const fs::path path = dir / "kept.gif";
    GifEncodeJob job("LoopkitTexturesToGIF");
    job.BeginEncode(path.string(), settings, 4);
    for (const Frame& picture : pictures) job.AddPicture(picture);
    job.EndEncode(PlayOrder(4, EncodePlayMode::Normal));
    const Result r = RunToEnd(job);
    ASSERT_EQ(r.saved, std::vector<std::string>{path.string()});
    EXPECT_EQ(job.NumberOfThreads(), 2);

    GifEncodeJob sliced("LoopkitTexturesToGIF");
    sliced.StartEncode(pictures, (dir / "sliced.gif").string(), settings);
    RunToEnd(sliced);
    EXPECT_EQ(Read(path), Read(dir / "sliced.gif"));
    std::vector<int> packed;
    for (const auto& frame : giftest::WalkWriterOutput(Read(path)).frames) packed.push_back(frame.control[3]);
    // In this byte bit 0 is the transparency flag and 0x08 is disposal method 2, restore to
    // background. Four pictures in two slices put 0 and 1 together, where the first finds the
    // transparent pixel; 2 and 3 start afresh, find none and stay 0x00.
    EXPECT_EQ(packed, (std::vector<int>{0x09, 0x09, 0x00, 0x00}));
}

// A job dropped before its end, one ended without pictures and one with a picture that cannot be
// encoded leave no file and no half-written part; only the last reports a failure.
TEST_F(GifEncodeJobTest, AnUnfinishedEmptyOrBrokenPictureJobLeavesNoFile) {
    GifEncodeSettings settings;
    settings.fps = 10;
    settings.m_MaxNumberOfThreads = 3;
    const fs::path dropped = dir / "dropped.gif";
    {
        // The inner scope destroys the job with three of its six pictures added and EndEncode
        // never called; the file is looked for only after that.
        GifEncodeJob job("LoopkitRecorderComponent");
        job.BeginEncode(dropped.string(), settings, 6);
        for (Frame& picture : Frames(3)) job.AddPicture(std::move(picture));
    }
    EXPECT_FALSE(fs::exists(dropped));

    GifEncodeJob empty("LoopkitRecorderComponent");
    empty.BeginEncode((dir / "empty.gif").string(), settings, 2);
    empty.EndEncode({});
    // Checked before any poll: without pictures the job is over as soon as it is ended.
    EXPECT_FALSE(empty.IsRunning());
    const Result nothing = RunToEnd(empty);
    EXPECT_TRUE(nothing.saved.empty() && nothing.failed.empty());

    engine::LogCapture log;
    const fs::path broken = dir / "broken.gif";
    GifEncodeJob job("LoopkitRecorderComponent");
    job.BeginEncode(broken.string(), settings, 3);
    std::vector<Frame> pictures = Frames(3);
    // A 12 by 10 frame needs 120 pixels; with four the encoder refuses it. The pictures on either
    // side are intact, so one bad picture is enough to fail the file.
    pictures[1].Data.resize(4);
    for (Frame& picture : pictures) job.AddPicture(std::move(picture));
    job.EndEncode(PlayOrder(3, EncodePlayMode::Normal));
    const Result refused = RunToEnd(job);
    EXPECT_TRUE(refused.saved.empty());
    // One report for the whole job, however many pictures were involved.
    EXPECT_EQ(refused.failed, std::vector<std::string>{broken.string()});
    EXPECT_FALSE(fs::exists(broken));
    EXPECT_FALSE(fs::exists(broken.string() + ".part"));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "Frame data is smaller than its size"));
}

// A picture encoded ahead that failed, one placed where the file's first frame goes (its head needs
// the picture itself), or a leading picture the order does not start with, gives the failure report
// and no file.
TEST_F(GifEncodeJobTest, AnEncodedPictureThatFailedOrAMisplacedFirstFrameGivesTheFailure) {
    enum class Fault { EncodedFailed, EncodedLeads, WrongLead };
    GifEncodeSettings settings;
    settings.fps = 10;
    for (const Fault fault : {Fault::EncodedFailed, Fault::EncodedLeads, Fault::WrongLead}) {
        SCOPED_TRACE(static_cast<int>(fault));
        engine::LogCapture log;
        // All three rounds share this path, so a file left by one would also fail the next.
        const fs::path path = dir / "encoded.gif";
        GifEncodeJob job("LoopkitRecorderComponent");
        job.BeginEncode(path.string(), settings, 2);
        auto encoded = std::make_shared<GifEncodedPicture>();
        // Setting null marks the picture as one whose encoding failed, as opposed to one not ready
        // yet.
        encoded->Set(fault == Fault::EncodedFailed ? nullptr : giftest::EncodedBlocks(Frames(1)[0], settings));
        switch (fault) {
            case Fault::EncodedFailed:
                job.AddLeadingPicture(Frames(1)[0], false);
                job.AddEncodedPicture(encoded);
                break;
            case Fault::EncodedLeads:
                // Index 0 opens the file in normal order but exists only as encoded blocks.
                job.AddEncodedPicture(encoded);
                job.AddPicture(Frames(1)[0]);
                break;
            case Fault::WrongLead:
                job.AddPicture(Frames(1)[0]);
                // Added second, the leading picture has index 1, while the order begins with 0.
                job.AddLeadingPicture(Frames(1)[0], false);
                break;
        }
        job.EndEncode(PlayOrder(2, EncodePlayMode::Normal));
        const Result r = RunToEnd(job);
        EXPECT_TRUE(r.saved.empty());
        EXPECT_EQ(r.failed, std::vector<std::string>{path.string()});
        EXPECT_FALSE(job.IsRunning());
        EXPECT_FALSE(fs::exists(path));
        EXPECT_FALSE(fs::exists(path.string() + ".part"));
        // The failed encoding has a valid first frame and another cause, so this message is
        // expected only from the two misplaced ones.
        if (fault != Fault::EncodedFailed) {
            EXPECT_TRUE(log.Contains(engine::LogType::Error, "The first frame of"));
        }
    }
}
