/*
 * Runs the texture-to-GIF converter from pictures to written file: the tests make small textures
 * of plain colours, hand them to Save, run engine frames until a callback arrives, then read the
 * file back. A colour's index in the shared list doubles as the picture's number, so the nearest
 * colour of a frame tells which picture it came from. Save returns the path before the file is
 * done, so a test waits for the saved callback before it reads the file. With autoClear the
 * converter drops out of the name registry after its save, so tests that look at previews
 * afterwards or save twice turn autoClear off.
 */
#include <gtest/gtest.h>

#include "ConverterFixture.h"
#include "engine/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/MainThread.h"
#include "engine/core/ThreadPool.h"
#include "engine/graphics/Graphics.h"
#include "engine/input/Screen.h"
#include "imaging/texture/ImageRotate.h"

namespace {

namespace fs = std::filesystem;
using engine::Color32;
using engine::Ref;
using engine::Texture2D;
using Handle = LoopkitTexturesToGIF::ResolutionHandle;
using Rotation = ImageRotator::Rotation;

const Color32 kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kWhite{255, 255, 255, 255};
// The order matters: the tests expect index 0 for red, 1 for green and 2 for blue, so colours may
// be appended but not moved.
const std::vector<Color32> kColours = {kRed, kGreen, kBlue, kWhite};

// What a save reported, and whether every report came on the main thread.
struct Reports {
    // Kept in order of arrival, so a test can check that progress never falls and that it ends at
    // 1.
    std::vector<float> progress;
    // One entry per saved callback, so the size also shows a callback that came twice.
    std::vector<std::string> saved;
    // Starts true and is only ever and-ed, so a single report from another thread leaves it false
    // for good.
    bool onMainThread = true;

    // The returned callback holds a pointer to this object, so the Reports must outlive the save
    // and must not be moved while one is pending.
    GifSaving::OnFileSaved Saved() {
        return [this](int, const std::string& path) {
            saved.push_back(path);
            onMainThread = onMainThread && engine::MainThread::IsMainThread();
        };
    }
    GifSaving::OnFileSaveProgress Progress() {
        return [this](int, float value) {
            progress.push_back(value);
            onMainThread = onMainThread && engine::MainThread::IsMainThread();
        };
    }
};

// Pictures and Order are a pair: picture i gets colour i, and Order turns the decoded frames back
// into those numbers, so an expected play order can be written as a plain list such as {2, 1, 0}.
class LoopkitTexturesToGIFTest : public ConverterFixture {
protected:
    // The count may be at most 4, since picture i takes entry i of the colour list. The default
    // 8x6 is the GIF size that most tests ask for, so these pictures need no fitting; another size
    // makes Save fit them.
    std::vector<Ref<Texture2D>> Pictures(int count, int width = 8, int height = 6) {
        std::vector<Ref<Texture2D>> pictures;
        for (int i = 0; i < count; ++i) pictures.push_back(Solid(width, height, kColours[static_cast<std::size_t>(i)]));
        return pictures;
    }
    // A converter of its own that keeps its file name, so paths are known.
    static Ref<LoopkitTexturesToGIF> Named(const std::string& name) {
        Ref<LoopkitTexturesToGIF> converter = LoopkitTexturesToGIF::Create(name);
        // Sets the file name only. The name passed to Create stays the registry key, so a test may
        // rename the file later and still find the converter under its first name.
        converter->SetFileName(name);
        return converter;
    }
    // The colour index of every frame, read at (x, y) counted from the top.
    static std::vector<int> Order(const giftest::Decoded& gif, int x = 0, int y = 0) {
        std::vector<int> order;
        // Matching to the nearest listed colour instead of an exact one keeps the result steady if
        // the palette shifts a colour slightly. One pixel is enough because the pictures are of a
        // single colour.
        for (std::size_t k = 0; k < gif.frames.size(); ++k) order.push_back(Nearest(gif.At(static_cast<int>(k), x, y), kColours));
        return order;
    }
};

// The play order, the delay of either overload and the repeat value reach the file.
TEST_F(LoopkitTexturesToGIFTest, PlayOrderDelayAndRepeatReachTheFile) {
    struct Case {
        const char* name;
        int pictures;
        EncodePlayMode mode;
        int fps;            // 0: the delay overload with delay
        float delay;
        // 0 or more is written to the file as the repeat count; a negative value leaves the loop
        // block out altogether.
        int loop;
        std::vector<int> order;
        // In hundredths of a second, the unit in which GIF stores delays.
        int writtenDelay;
    };
    // A rate of 15 gives 100 / 15 = 6.67 hundredths, written as 7, while 0.125 seconds gives 12.5,
    // written as 12. Ping-pong plays the last picture twice in a row and ends on the first, so 3
    // pictures make 6 frames.
    const Case cases[] = {
        {"normal", 3, EncodePlayMode::Normal, 15, 0, 0, {0, 1, 2}, 7},
        {"reverse", 3, EncodePlayMode::Reverse, 15, 0, -1, {2, 1, 0}, 7},
        {"reverse-one", 1, EncodePlayMode::Reverse, 15, 0, 0, {0}, 7},
        {"pingpong", 3, EncodePlayMode::PingPong, 0, 0.1f, 0, {0, 1, 2, 2, 1, 0}, 10},
        {"delay", 2, EncodePlayMode::Normal, 0, 0.125f, 3, {0, 1}, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ref<LoopkitTexturesToGIF> converter = Named(c.name);
        converter->m_EncodePlayMode = c.mode;
        Reports reports;
        // The type of the fourth argument picks the overload: an int is a frame rate, a float is a
        // delay in seconds. The same holds for the literals in the other tests, where 10 is a rate
        // and 0.1f a delay.
        const std::string path =
            c.fps > 0 ? converter->Save(Pictures(c.pictures), 8, 6, c.fps, c.loop, 10, reports.Saved())
                      : converter->Save(Pictures(c.pictures), 8, 6, c.delay, c.loop, 10, reports.Saved());
        EXPECT_EQ(path, (m_Folder / (std::string(c.name) + ".gif")).string());
        ASSERT_TRUE(RunUntil([&] { return !reports.saved.empty(); }));
        EXPECT_EQ(reports.saved, std::vector<std::string>{path});

        const giftest::Bytes bytes = Read(path);
        // The walk gives the raw blocks, which the decoded pictures no longer show: whether a loop
        // block exists and the control block of the frames.
        const auto walked = giftest::WalkWriterOutput(bytes);
        ASSERT_TRUE(walked.complete && walked.trailer);
        EXPECT_EQ(walked.loopBlock.empty(), c.loop < 0);
        // The control block starts with its introducer, label and size, then the packed byte at 3
        // and the low byte of the delay at 4. The delays here are below 256, so the low byte holds
        // the whole value.
        for (const auto& frame : walked.frames) EXPECT_EQ(frame.control[4], c.writtenDelay);
        const giftest::Decoded gif = giftest::Decode(bytes);
        EXPECT_EQ(gif.width, 8);
        EXPECT_EQ(gif.height, 6);
        EXPECT_EQ(Order(gif), c.order);
        // Without a loop block there is no count to compare, so the case with -1 ends with the
        // check for the missing block above.
        if (c.loop >= 0) {
            EXPECT_EQ(gif.loopCount, c.loop);
        }
    }
}

// Reading and encoding overlap, yet the file is the one the encode job writes of the read frames
// in the play order, cut into slices: in every order, read at once or smoothly, turned or not, and
// with more pictures than one batch of turns holds, so batches are handed over one after another.
TEST_F(LoopkitTexturesToGIFTest, TheFileIsTheSlicedEncodeOfThePicturesInPlayOrder) {
    // With 8 pool threads this is 19 pictures. The number is always odd, so it never equals the 4
    // of the other case and the file names below stay apart.
    const int many = 2 * engine::ThreadPool::Shared().threadCount() + 3;
    for (const EncodePlayMode mode : {EncodePlayMode::Normal, EncodePlayMode::Reverse, EncodePlayMode::PingPong}) {
        for (const bool smooth : {false, true}) {
            for (const auto& [count, rotation] : {std::pair{4, Rotation::None}, std::pair{many, Rotation::Left}}) {
                // Mode, smoothness and count all go into the name, so the 12 combinations write to
                // different files in the same folder.
                const std::string name = "bytes" + std::to_string(static_cast<int>(mode)) + (smooth ? "s" : "") +
                                         std::to_string(count);
                SCOPED_TRACE(name);
                std::vector<Ref<Texture2D>> pictures;
                for (int i = 0; i < count; ++i) {
                    pictures.push_back(Solid(8, 6, kColours[static_cast<std::size_t>(i % 4)]));
                    // Every picture its own: a mark whose place tells them apart.
                    pictures.back()->SetPixel(i % 8, i / 8 % 6, engine::Color(0.5f, 0.25f, 0.75f, 1));
                }
                // Left is the only turn used here, and it swaps the sides: 8x6 pictures become 6x8
                // frames.
                const bool quarterTurn = rotation == Rotation::Left;
                // The expected frames are built before Save from the same pixels: taken in play
                // order and turned one by one. Turn gets the sides of the source, 8 and 6, while
                // the frame carries the sides after the turn.
                std::vector<Frame> frames;
                for (const int i : PlayOrder(count, mode))
                    frames.push_back({quarterTurn ? 6 : 8, quarterTurn ? 8 : 6,
                                      Rastel::ImageRotate::Turn(pictures[static_cast<std::size_t>(i)]->Pixels(), 8, 6,
                                                                rotation)});
                Ref<LoopkitTexturesToGIF> converter = Named(name);
                converter->m_EncodePlayMode = mode;
                converter->m_MaxNumberOfThreads = 2;
                converter->m_Rotation = rotation;
                Reports reports;
                const std::string path = converter->Save(pictures, 8, 6, 10, 0, 10, reports.Saved(), {},
                                                         Handle::ResizeKeepRatio, true, false, smooth);
                ASSERT_TRUE(RunUntil([&] { return !reports.saved.empty(); }));

                // Rate and thread bound must equal those of the converter above. The bound decides
                // where the frames are cut into slices, and another cut can change the bytes even
                // when the pictures look the same.
                GifEncodeSettings settings;
                settings.fps = 10;
                settings.m_MaxNumberOfThreads = 2;
                GifEncodeJob job("Reference");
                const std::string reference = (m_Folder / (name + "-reference.gif")).string();
                job.StartEncode(std::move(frames), reference, settings);
                // The job encodes in the background, so the reference file may only be read after
                // this wait.
                job.Wait();
                EXPECT_EQ(Read(path), Read(reference));
            }
        }
    }
}

// Slices keep their own transparency findings, which shows how the frames were cut: a first
// frame with a transparent pixel marks every later frame of its slice, and only those.
TEST_F(LoopkitTexturesToGIFTest, ThreadBoundCutsTheFramesIntoSlices) {
    struct Case {
        int pictures;
        int bound;
        std::vector<int> packed;  // the control block's packed byte of every frame
    };
    // Five frames with a bound of 2 are cut 3 + 2, so the transparent pixel of frame 0 marks
    // frames 0 to 2. Three frames with a bound of 8 make three slices of one, and a bound of 1
    // keeps all four together. In 0x09 the lowest bit says that a transparent index is used and
    // 0x08 asks for the frame to be cleared to the background.
    const Case cases[] = {
        {5, 2, {0x09, 0x09, 0x09, 0x00, 0x00}},
        {3, 8, {0x09, 0x00, 0x00}},
        {4, 1, {0x09, 0x09, 0x09, 0x09}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.pictures) + " pictures, bound " + std::to_string(c.bound));
        std::vector<Ref<Texture2D>> pictures;
        for (int i = 0; i < c.pictures; ++i) pictures.push_back(Solid(8, 6, kColours[static_cast<std::size_t>(i % 3)]));
        // Only the first picture gets a transparent pixel. SetTransparent alone does not mark a
        // frame, as the 0x00 entries of the other slices show.
        pictures[0]->SetPixel(3, 3, engine::Color(0, 0, 0, 0));
        Ref<LoopkitTexturesToGIF> converter = Named("slices" + std::to_string(c.bound));
        converter->SetTransparent(true);
        converter->m_MaxNumberOfThreads = c.bound;
        Reports reports;
        const std::string path = converter->Save(pictures, 8, 6, 10, 0, 10, reports.Saved(), reports.Progress());
        ASSERT_TRUE(RunUntil([&] { return !reports.saved.empty(); }));
        const auto walked = giftest::WalkWriterOutput(Read(path));
        ASSERT_TRUE(walked.signature && walked.complete && walked.trailer);
        std::vector<int> packed;
        for (const auto& frame : walked.frames) packed.push_back(frame.control[3]);
        EXPECT_EQ(packed, c.packed);
        ASSERT_FALSE(reports.progress.empty());
        // Slices may be encoded side by side, yet the reported progress is one value for the whole
        // file and must not step back when another slice reports.
        EXPECT_TRUE(std::is_sorted(reports.progress.begin(), reports.progress.end()));
        EXPECT_FLOAT_EQ(reports.progress.back(), 1.0f);
        EXPECT_TRUE(reports.onMainThread);
    }
}

// A 640x480 picture in a 320x320 GIF: fitted to 320x240 between transparent bands of 40 rows, or
// stretched over the whole GIF. The source goes only when asked and only when it was replaced.
TEST_F(LoopkitTexturesToGIFTest, PicturesOfAnotherSizeAreFitted) {
    struct Case {
        Handle handle;
        bool destroyOriginTexture;
        int band;
    };
    for (const Case c : {Case{Handle::ResizeKeepRatio, true, 40}, Case{Handle::Resize, false, 0}}) {
        SCOPED_TRACE(c.band);
        Ref<Texture2D> source = Solid(640, 480, kGreen);
        Ref<LoopkitTexturesToGIF> converter = Named("fitted" + std::to_string(c.band));
        converter->SetTransparent(true);
        Reports reports;
        const std::string path = converter->Save(std::vector{source}, 320, 320, 10, 0, 10, reports.Saved(), {},
                                                 c.handle, false, c.destroyOriginTexture);
        // Checked before any frame has run, so the source must already be gone when Save returns.
        // A Ref turns false once its object is destroyed.
        EXPECT_EQ(static_cast<bool>(source), !c.destroyOriginTexture);
        ASSERT_TRUE(RunUntil([&] { return !reports.saved.empty(); }));
        const giftest::Decoded gif = giftest::Decode(Read(path));
        ASSERT_EQ(gif.frames.size(), 1u);
        ASSERT_EQ(gif.width, 320);
        ASSERT_EQ(gif.height, 320);
        if (c.band > 0) {
            // For a band of 40 these are rows 0, 39, 280 and 319: the outer and inner edge of both
            // bands, so a picture placed one row off is noticed.
            for (int y : {0, c.band - 1, 319 - c.band + 1, 319}) EXPECT_EQ(gif.At(0, 160, y).a, 0) << "row " << y;
        }
        // For a band of 40 these are rows 40, 160 and 279, the first, a middle and the last row of
        // the picture. Without a band they are 0, 160 and 319.
        for (int y : {c.band, 160, 319 - c.band}) {
            EXPECT_EQ(gif.At(0, 160, y).a, 255) << "row " << y;
            EXPECT_EQ(Nearest(gif.At(0, 160, y), kColours), 1);
        }
        // There is only one preview, so index 5 is brought back to the last one. It has the size
        // of the GIF because the preview is the fitted picture, not the 640x480 source.
        Ref<engine::Sprite> preview = converter->GetSprite(5);
        ASSERT_TRUE(preview);
        EXPECT_EQ(preview->texture()->width(), 320);
        EXPECT_EQ(preview->texture()->height(), 320);
        converter->Clear();
        EXPECT_FALSE(preview->texture()) << "Clear destroys the previews";
    }
}

// The rotation turns every frame: a red corner that starts bottom left lands where the turn takes
// it, and quarter turns swap the GIF's sides.
TEST_F(LoopkitTexturesToGIFTest, RotationTurnsTheFrames) {
    struct Case {
        Rotation rotation;
        int width, height;
        bool right, top;  // where the red corner lands
    };
    // Save is asked for 32x18 in all four cases, and the sides listed here are those of the file
    // after the turn. A left turn takes the bottom left corner to the bottom right, a right turn
    // takes it to the top left.
    const Case cases[] = {
        {Rotation::None, 32, 18, false, false},
        {Rotation::Left, 18, 32, true, false},
        {Rotation::Right, 18, 32, false, true},
        {Rotation::HalfCircle, 32, 18, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.rotation));
        Ref<Texture2D> picture = Solid(32, 18, kBlue);
        // Texture rows count from the bottom, so this marks the bottom left corner, while the
        // decoded GIF is read from the top.
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) picture->SetPixel(x, y, engine::Color(1, 0, 0, 1));
        Ref<LoopkitTexturesToGIF> converter = Named("turned" + std::to_string(static_cast<int>(c.rotation)));
        converter->m_Rotation = c.rotation;
        Reports reports;
        const std::string path = converter->Save(std::vector{picture}, 32, 18, 10, 0, 10, reports.Saved());
        ASSERT_TRUE(RunUntil([&] { return !reports.saved.empty(); }));
        const giftest::Decoded gif = giftest::Decode(Read(path));
        ASSERT_EQ(gif.width, c.width);
        ASSERT_EQ(gif.height, c.height);
        // Probes one pixel inside the 4x4 mark, away from the picture's edge. For the left turn
        // that is (16, 30) in an 18x32 GIF, and the opposite probe below is (1, 1), which must
        // still be blue.
        const int x = c.right ? c.width - 2 : 1, y = c.top ? 1 : c.height - 2;
        EXPECT_EQ(Nearest(gif.At(0, x, y), kColours), 0);
        EXPECT_EQ(Nearest(gif.At(0, c.width - 1 - x, c.height - 1 - y), kColours), 2);
    }
}

// Screens find a running conversion by name until its saved callback has run; with autoClear the
// converter then leaves. Subscribers of the events count from the Save that they follow.
TEST_F(LoopkitTexturesToGIFTest, ARunningConversionIsFoundByNameUntilItsSavedCallback) {
    const std::string name = "GIF_2024-03-05-14-07-09_Temp";
    Ref<LoopkitTexturesToGIF> converter = Named(name);
    Ref<engine::GameObject> object = converter->gameObject();
    int early = 0, late = 0;
    // Subscribed before Save, which starts with fresh subscriber lists, so neither of these two
    // handlers may ever be called.
    converter->OnFileSaveProgress.Add([&](int, float) { ++early; });
    converter->OnFileSaved.Add([&](int, const std::string&) { ++early; });

    Reports reports;
    bool registeredInCallback = false;
    converter->m_MaxNumberOfThreads = 2;
    const std::string path = converter->Save(Pictures(4), 8, 6, 10, 0, 10, [&](int id, const std::string& file) {
        registeredInCallback = LoopkitTexturesToGIF::GetConverter(name) == converter;
        reports.Saved()(id, file);
    }, reports.Progress());
    // Added right after Save and still in time for every progress report, since none is raised
    // inside Save itself. That is why its count must equal the number of reports at the end.
    converter->OnFileSaveProgress.Add([&](int, float) { ++late; });
    const int removed = converter->OnFileSaved.Add([&](int, const std::string&) { ++late; });
    // This handler would add to the same counter, so a removal that failed would leave the count
    // above the number of progress reports.
    converter->OnFileSaved.Remove(removed);
    // Raised after the autoClear handler: the converter and its object are still there.
    bool aliveAfterClear = false;
    converter->OnFileSaved.Add([&](int, const std::string&) { aliveAfterClear = converter && object; });

    // The condition runs again and again while the conversion is under way, so it also checks that
    // the name stays registered the whole time, not just at the start.
    ASSERT_TRUE(RunUntil([&] {
        if (!reports.saved.empty()) return true;
        EXPECT_EQ(LoopkitTexturesToGIF::GetConverter(name), converter);
        return false;
    }));
    EXPECT_EQ(path, (m_Folder / (name + ".gif")).string());
    EXPECT_TRUE(registeredInCallback);
    EXPECT_TRUE(aliveAfterClear) << "the object goes at the end of the frame";
    EXPECT_FALSE(LoopkitTexturesToGIF::GetConverter(name));
    EXPECT_FALSE(object);
    // Further frames give a repeated saved callback the chance to show up before the count is
    // checked.
    host.RunFrames(3);
    EXPECT_EQ(reports.saved.size(), 1u);
    EXPECT_EQ(early, 0);
    EXPECT_EQ(late, static_cast<int>(reports.progress.size()));
    EXPECT_TRUE(fs::exists(path));
}

// The first-frame callback comes once every picture is read, with the file's first frame, and
// before that frame is encoded: the file is not done then, whatever the other frames did.
// Smooth reading spreads the pictures over the frames only as far as the read-back budget needs,
// so three small pictures are read in the Save's frame.
TEST_F(LoopkitTexturesToGIFTest, FirstFrameComesAfterThePicturesWereRead) {
    for (const bool smooth : {false, true}) {
        SCOPED_TRACE(smooth);
        Ref<LoopkitTexturesToGIF> converter = Named(smooth ? "smooth" : "at-once");
        converter->m_EncodePlayMode = EncodePlayMode::Reverse;
        int calls = 0, framesRun = 0, width = 0, height = 0;
        // Starts true so that the test also fails if the callback never sets it.
        bool doneBefore = true;
        Color32 first;
        Reports reports;
        // Set before Save and still called, unlike handlers of the two events, which a Save drops.
        converter->SetOnSaveFirstFrame([&](const std::vector<Color32>& colours, int w, int h) {
            ++calls;
            first = colours.at(0);
            width = w;
            height = h;
            doneBefore = !reports.saved.empty() || (!reports.progress.empty() && reports.progress.back() >= 1.0f);
        });
        converter->Save(Pictures(3), 8, 6, 10, 0, 10, reports.Saved(), reports.Progress(), Handle::ResizeKeepRatio,
                        true, false, smooth);
        // The limit of 10 frames ends the loop if the callback never comes; the check of the call
        // count then fails.
        while (calls == 0 && framesRun < 10) {
            host.RunFrames(1);
            ++framesRun;
        }
        // Zero frames would mean that the callback ran inside Save, before the caller had the
        // path.
        EXPECT_GE(framesRun, 1);
        // A budget overrun on a busy machine may cost a frame per picture, never more.
        EXPECT_LE(framesRun, smooth ? 4 : 1);
        EXPECT_EQ(calls, 1);
        // Play is reversed, so the first frame of the file is the last of the three pictures, the
        // blue one.
        EXPECT_EQ(Nearest(first, kColours), 2);
        EXPECT_EQ(width, 8);
        EXPECT_EQ(height, 6);
        EXPECT_FALSE(doneBefore);
        ASSERT_TRUE(RunUntil([&] { return !reports.saved.empty(); }));
        EXPECT_EQ(calls, 1);
        EXPECT_FLOAT_EQ(reports.progress.back(), 1.0f);
    }
}

// No picture to read: nothing is written and nothing is called back.
TEST_F(LoopkitTexturesToGIFTest, NoPicturesWriteNothing) {
    engine::LogCapture log;
    std::vector<Ref<Texture2D>> gone = Pictures(2);
    for (const auto& picture : gone) engine::Object::DestroyImmediate(picture.Get());
    // Two ways of having nothing to read: an empty list, and a list whose two pictures were
    // destroyed beforehand.
    for (const auto& pictures : {std::vector<Ref<Texture2D>>{}, gone}) {
        Ref<LoopkitTexturesToGIF> converter = Named("nothing" + std::to_string(pictures.size()));
        int calls = 0;
        converter->SetOnSaveFirstFrame([&](const std::vector<Color32>&, int, int) { ++calls; });
        const std::string path = converter->Save(pictures, 8, 6, 10, 0, 10, [&](int, const std::string&) { ++calls; },
                                                 [&](int, float) { ++calls; });
        // There is no callback to wait for, so a fixed number of frames gives a wrong one the time
        // to appear.
        host.RunFrames(20);
        EXPECT_EQ(calls, 0);
        EXPECT_FALSE(fs::exists(path));
        // Clearing belongs to the end of a save. As none was started, the converter stays
        // registered even though autoClear is on by default.
        EXPECT_TRUE(LoopkitTexturesToGIF::GetConverter(converter->m_ConverterName));
    }
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "[LoopkitTexturesToGIF] a picture was destroyed"));
}

// Render textures are scaled to the GIF's width at their own ratio (or to its size) and read from
// the middle; a picture shorter than the GIF lands between transparent bands. The scaled copies
// are the converter's and leave nothing behind.
TEST_F(LoopkitTexturesToGIFTest, RenderTexturesAreScaledAndReadFromTheMiddle) {
    struct Case {
        Handle handle;
        int height;
        int band;
    };
    // A 64x36 source at width 32 keeps its ratio with a height of 32 * 36 / 64 = 18. That fills a
    // GIF 18 high, and in one 32 high it leaves (32 - 18) / 2 = 7 rows above and below. Resize
    // ignores the ratio and leaves no band.
    for (const Case c : {Case{Handle::ResizeKeepRatio, 18, 0}, Case{Handle::ResizeKeepRatio, 32, 7},
                         Case{Handle::Resize, 32, 0}}) {
        SCOPED_TRACE(std::to_string(c.height) + " " + std::to_string(c.band));
        Ref<engine::RenderTexture> target = engine::New<engine::RenderTexture>(64, 36, 24);
        target->Create();
        for (auto& pixel : target->Pixels()) pixel = kBlue;
        target->MarkChanged();
        // Counted after the source exists and before the converter does, so the source is the one
        // object that may be missing at the end.
        const std::size_t before = engine::Object::LiveObjectCount();
        Ref<LoopkitTexturesToGIF> converter = Named("target" + std::to_string(c.height) + std::to_string(c.band));
        converter->SetTransparent(true);
        Reports reports;
        engine::LogCapture log;
        const std::string path = converter->Save(std::vector{target}, 32, c.height, 10, 0, 10, reports.Saved(), {},
                                                 c.handle, true, true);
        EXPECT_FALSE(target) << "replaced by its scaled copy and destroyed";
        ASSERT_TRUE(RunUntil([&] { return !reports.saved.empty(); }));
        // Destroyed objects leave at the end of a frame, so the count is right only after one more
        // frame.
        host.RunFrames(1);
        EXPECT_EQ(engine::Object::LiveObjectCount(), before - 1) << "source gone, converter and copies gone";
        const giftest::Decoded gif = giftest::Decode(Read(path));
        ASSERT_EQ(gif.width, 32);
        ASSERT_EQ(gif.height, c.height);
        if (c.band > 0) {
            // With a band of 7 in 32 rows, rows 6 and 25 are the last transparent ones next to the
            // picture, and rows 7 and 24 checked below are its first and last.
            EXPECT_EQ(gif.At(0, 16, c.band - 1).a, 0);
            EXPECT_EQ(gif.At(0, 16, c.height - c.band).a, 0);
        }
        EXPECT_EQ(gif.At(0, 16, c.band).a, 255);
        EXPECT_EQ(gif.At(0, 16, c.height - 1 - c.band).a, 255);
        EXPECT_EQ(Nearest(gif.At(0, 16, c.height / 2), kColours), 2);
    }
}

// A converter saved without autoClear stays and saves again: a new preview list each time, and
// the delay of an earlier delay save kept by a later fps save.
TEST_F(LoopkitTexturesToGIFTest, AConverterWithoutAutoClearSavesAgain) {
    Ref<LoopkitTexturesToGIF> converter = Named("again");
    Reports first, second;
    const std::string a =
        converter->Save(Pictures(1), 8, 6, 0.1f, 0, 10, first.Saved(), {}, Handle::ResizeKeepRatio, false);
    ASSERT_TRUE(RunUntil([&] { return !first.saved.empty(); }));
    converter->SetFileName("again2");
    const std::string b = converter->Save(Pictures(2, 4, 3), 8, 6, 15, 0, 10, second.Saved(), {},
                                          Handle::Resize, false);
    ASSERT_TRUE(RunUntil([&] { return !second.saved.empty(); }));
    EXPECT_EQ(first.saved.size(), 1u);
    EXPECT_NE(a, b);
    // A rate of 15 alone would write 7. The 10 comes from the 0.1 seconds of the first save, which
    // still takes precedence.
    for (const auto& frame : giftest::WalkWriterOutput(Read(b)).frames) EXPECT_EQ(frame.control[4], 10);
    // Indices outside the list are brought back to its ends: -1 gives the first preview and 9 the
    // last, here the red and the green picture of the second save.
    EXPECT_EQ(Nearest(converter->GetSprite(-1)->texture()->GetPixels32()[0], kColours), 0);
    EXPECT_EQ(Nearest(converter->GetSprite(9)->texture()->GetPixels32()[0], kColours), 1);
    EXPECT_EQ(LoopkitTexturesToGIF::GetConverter("again"), converter);
}

// Alternates between a 4x3 picture, which needs a fitted copy, and an 8x6 one, which is used as it
// is. The converter may destroy only the copies it made itself, or the caller would lose pictures
// that serve as their own previews.
TEST_F(LoopkitTexturesToGIFTest, ASaveAgainDestroysTheFittedCopiesOfTheLastButNotTheCallersPictures) {
    Ref<LoopkitTexturesToGIF> converter = Named("previews");
    std::vector<Ref<Texture2D>> small = Pictures(1, 4, 3), exact = Pictures(1);
    Reports first, second;
    converter->Save(small, 8, 6, 0.1f, 0, 10, first.Saved(), {}, Handle::Resize, false);
    converter->Save(exact, 8, 6, 0.1f, 0, 10, first.Saved(), {}, Handle::Resize, false);
    ASSERT_TRUE(RunUntil([&] { return first.saved.size() == 2; }));
    const Ref<Texture2D> callersPreview = converter->GetSprite(0)->texture();
    EXPECT_EQ(callersPreview, exact[0]) << "a picture of the GIF's size is its own preview";
    converter->Save(small, 8, 6, 0.1f, 0, 10, second.Saved(), {}, Handle::Resize, false);
    // Fetched before the next save is asked for, because that save replaces the preview list and
    // destroys this copy.
    const Ref<Texture2D> fitted = converter->GetSprite(0)->texture();
    converter->Save(exact, 8, 6, 0.1f, 0, 10, second.Saved(), {}, Handle::Resize, false);
    ASSERT_TRUE(RunUntil([&] { return second.saved.size() == 2; }));
    EXPECT_FALSE(fitted) << "the fitted copy went with the next save";
    EXPECT_TRUE(small[0] && exact[0]) << "the caller's pictures stay";
}

TEST_F(LoopkitTexturesToGIFTest, ASaveAskedForWhileAnotherRunsWaitsForIt) {
    Ref<LoopkitTexturesToGIF> converter = Named("queued");
    std::vector<std::string> order;
    const auto saved = [&](const char* which) {
        // The brackets matter: they make the right side a std::string first, as two plain
        // character pointers cannot be added.
        return [&order, which](int, const std::string& path) { order.push_back(which + (":" + path)); };
    };
    const std::string a = converter->Save(Pictures(3), 8, 6, 0.1f, 0, 10, saved("a"), {}, Handle::Resize, false);
    // Renaming while the first save runs must not redirect it. A save keeps the path it returned,
    // which the frame counts of the two files confirm: 3 in the first and 2 in the second.
    converter->SetFileName("queued2");
    const std::string b = converter->Save(Pictures(2), 8, 6, 0.1f, 0, 10, saved("b"), {}, Handle::Resize, false);
    ASSERT_TRUE(RunUntil([&] { return order.size() == 2; }));
    host.RunFrames(3);
    EXPECT_EQ(order, (std::vector<std::string>{"a:" + a, "b:" + b})) << "each save calls back once, in turn";
    EXPECT_EQ(giftest::Decode(Read(a)).frames.size(), 3u);
    EXPECT_EQ(giftest::Decode(Read(b)).frames.size(), 2u);
}

TEST_F(LoopkitTexturesToGIFTest, ASaveThatCannotBeWrittenDoesNotHoldUpTheNext) {
    // The file name points into a folder that does not exist, so the file cannot be opened.
    Ref<LoopkitTexturesToGIF> converter = Named("no-such-folder/refused");
    Reports refused, next;
    converter->Save(Pictures(2), 8, 6, 0.1f, 0, 10, refused.Saved(), {}, Handle::Resize, false);
    converter->SetFileName("next");
    const std::string path = converter->Save(Pictures(1), 8, 6, 0.1f, 0, 10, next.Saved(), {}, Handle::Resize, false);
    ASSERT_TRUE(RunUntil([&] { return !next.saved.empty(); }));
    EXPECT_TRUE(refused.saved.empty()) << "no saved callback without a file";
    EXPECT_EQ(next.saved, std::vector<std::string>{path});
}

TEST_F(LoopkitTexturesToGIFTest, InstanceAndRegistrationsAreDroppedByClear) {
    Ref<LoopkitTexturesToGIF> instance = LoopkitTexturesToGIF::Instance();
    ASSERT_TRUE(instance);
    EXPECT_EQ(instance->gameObject()->Name(), "[LoopkitTexturesToGIF]");
    // A second call hands back the same object; a new default converter is made only after the old
    // one was cleared.
    EXPECT_EQ(LoopkitTexturesToGIF::Instance(), instance);
    EXPECT_TRUE(instance->FileName().starts_with("GIF_")) << "no name given";
    EXPECT_EQ(instance->SaveFolder(), m_Folder.string());
    instance->Clear();
    host.RunFrames(1);
    EXPECT_FALSE(instance);
    Ref<LoopkitTexturesToGIF> next = LoopkitTexturesToGIF::Instance();
    EXPECT_TRUE(next);

    // The second converter takes over the name in the registry. Clearing the first must therefore
    // remove the entry only if it still points to that converter.
    Ref<LoopkitTexturesToGIF> older = LoopkitTexturesToGIF::Create("same");
    Ref<LoopkitTexturesToGIF> newer = LoopkitTexturesToGIF::Create("same");
    older->Clear();
    EXPECT_EQ(LoopkitTexturesToGIF::GetConverter("same"), newer) << "a later converter of the name keeps its place";
    EXPECT_FALSE(LoopkitTexturesToGIF::Instance() == next) << "Clear forgets the default, whichever it was";
}

// Pictures for a save from a folder or the read-only assets, sprites over them and a screenshot.
TEST_F(LoopkitTexturesToGIFTest, PicturesComeFromFoldersAndTheScreen) {
    const fs::path folder = m_Folder / "pictures";
    fs::create_directories(folder / "Photo");
    auto write = [](const fs::path& path, std::vector<std::uint8_t> bytes) {
        // The stream is a temporary and closes at the end of this statement, so the file is
        // complete on disk before a picture is loaded from it.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    };
    Ref<Texture2D> picture = Solid(3, 2, kRed);
    for (const char* name : {"a.png", "b.PNG", "Photo/c.png"}) write(folder / name, picture->EncodeToPNG());
    write(folder / "d.jpg", picture->EncodeToJPG(90));
    write(folder / "e.gif", {'G', 'I', 'F'});

    Ref<LoopkitTexturesToGIF> converter = Named("pictures");
    // The extension is compared without regard to case, which lets b.PNG in. Photo/c.png is left
    // out because subfolders are not searched, and e.gif because its extension is not in the
    // default list.
    EXPECT_EQ(converter->LoadImages(folder.string()).size(), 3u) << "a.png, b.PNG and d.jpg";
    // Replaces the list instead of adding to it, so the two PNG files no longer count. An empty
    // list, set further down, matches nothing.
    converter->SetFileExtension({".jpg"});
    const auto jpgs = converter->LoadImages(folder.string());
    ASSERT_EQ(jpgs.size(), 1u);
    EXPECT_EQ(jpgs[0]->width(), 3);
    converter->SetFileExtension({});
    EXPECT_TRUE(converter->LoadImages(folder.string()).empty());

    ::setenv("LUMORA_ASSETS_DIR", folder.c_str(), 1);
    // The extension list is still empty here and yet one picture is found, so this load does not
    // go by that list. It takes the picture from the Photo subfolder and not the ones beside it.
    const auto assets = converter->LoadImagesFromResourcesFolder();
    ::unsetenv("LUMORA_ASSETS_DIR");
    EXPECT_EQ(assets.size(), 1u) << "Photo/c.png";

    EXPECT_FALSE(converter->GetSprite(0)) << "no previews yet";
    Ref<engine::Sprite> sprite = converter->ToSprite(picture.Get());
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->rect().width, 3);
    // The pivot is in pixels and lies in the middle: half of 3x2 is (1.5, 1).
    EXPECT_EQ(sprite->pivot(), engine::Vector2(1.5f, 1));
    EXPECT_EQ(sprite->pixelsPerUnit(), 100);

    engine::Screen::SetResolution(8, 6);
    Ref<engine::RenderTexture> screen = engine::New<engine::RenderTexture>(8, 6, 0);
    screen->Create();
    for (auto& pixel : screen->Pixels()) pixel = {10, 20, 30, 40};
    engine::Graphics::ScreenTarget(screen.Get());
    Ref<Texture2D> screenshot;
    converter->TakeScreenshot([&](Texture2D* shot) { screenshot = shot; });
    EXPECT_FALSE(screenshot) << "taken at the end of the frame";
    host.RunFrames(1);
    // Screen target and resolution are shared by the whole process, so both are put back before
    // the first check that can end the test early.
    engine::Graphics::ScreenTarget(nullptr);
    engine::Screen::Reset();
    ASSERT_TRUE(screenshot);
    EXPECT_EQ(screenshot->width(), 8);
    EXPECT_EQ(screenshot->height(), 6);
    // Index 47 is the last of the 8 * 6 pixels. The alpha of 40 in the source does not carry over.
    EXPECT_EQ(screenshot->GetPixels32()[47], (Color32{10, 20, 30, 255})) << "RGB: opaque";
}

}  // namespace

// A save whose folder is gone ends with the failure report instead of a saved callback, and a
// converter saving with autoClear still clears itself, so its name is free again.
TEST_F(LoopkitTexturesToGIFTest, AFailedSaveIsReportedAndAutoClearStillClears) {
    Ref<LoopkitTexturesToGIF> converter = Named("unwritable");
    std::vector<std::string> failed;
    converter->OnFileSaveFailed.Add([&](const std::string& path) { failed.push_back(path); });
    Reports reports;
    const std::string path = converter->Save(Pictures(2), 8, 6, 10, 0, 10, reports.Saved());
    // Save has already returned its path and no frame has run since, so the folder disappears
    // between the request and the writing of the file.
    std::filesystem::remove_all(m_Folder);
    ASSERT_TRUE(RunUntil([&] { return !failed.empty(); }));
    EXPECT_EQ(failed, std::vector<std::string>{path});
    EXPECT_TRUE(reports.saved.empty());
    // The clear destroys the converter's object at the end of a frame, so one more frame is needed
    // before the Ref is sure to be empty.
    host.RunFrames(1);
    EXPECT_FALSE(converter);
    EXPECT_FALSE(LoopkitTexturesToGIF::GetConverter("unwritable"));
    EXPECT_FALSE(std::filesystem::exists(path));
}
