#include <gtest/gtest.h>

#include "GifTestFile.h"
#include "engine/Debug.h"
#include "gif/LoopkitDecoder.h"

using giftest::Bytes;
using giftest::GifTestFile;

namespace {

const giftest::Table kTwo = {{255, 0, 0}, {0, 0, 255}};

struct Stepped {
    int steps = 0;
    std::vector<int> framesAtStep;
    int completedAtStep = 0;
    LoopkitDecoder::FrameList frames;
    int loop = 99, width = 99, height = 99;
};

Stepped RunStepped(const Bytes& bytes, const std::function<void(LoopkitDecoder&)>& configure = {}) {
    Stepped s;
    LoopkitDecoder decoder(
        std::make_shared<const Bytes>(bytes),
        [&](const LoopkitDecoder::FrameList& frames, int loop, int w, int h) {
            s.frames = frames;
            s.loop = loop;
            s.width = w;
            s.height = h;
            s.completedAtStep = s.steps;
        },
        engine::FilterMode::Point, engine::TextureWrapMode::Clamp, false,
        [&](const std::shared_ptr<GifTexture>&) { s.framesAtStep.push_back(s.steps); }, {});
    if (configure) configure(decoder);
    engine::Routine routine = decoder.GetTextureListStepped();
    auto handle = routine.Release();
    while (!handle.done()) {
        ++s.steps;
        handle.resume();
    }
    handle.destroy();
    return s;
}

}  // namespace

// Each picked image costs two waits: its data is read in one display frame, built in the next and
// handed out in the one after, together with the reading of the next image.
TEST(LoopkitDecoderStepped, SpreadsTheWorkOverDisplayFrames) {
    const Bytes bytes = GifTestFile()
                            .Header(2, 1, kTwo)
                            .Loop(3)
                            .Image(0, 0, 2, 1, {0, 1})
                            .Image(0, 0, 2, 1, {1, 0})
                            .Image(0, 0, 2, 1, {1, 1})
                            .Trailer()
                            .bytes();
    const Stepped all = RunStepped(bytes);
    EXPECT_EQ(all.steps, 7);
    EXPECT_EQ(all.framesAtStep, (std::vector<int>{3, 5, 7}));
    EXPECT_EQ(all.completedAtStep, 7);
    EXPECT_EQ(all.frames.size(), 3u);
    EXPECT_EQ(all.loop, 3);
    EXPECT_EQ(all.width, 2);

    const Stepped one = RunStepped(bytes, [](LoopkitDecoder& d) {
        d.SetAdvancedDecodeSettings(1, LoopkitDecodeSettings::FramePickingMethod::ContinuousFromBeginning);
    });
    EXPECT_EQ(one.steps, 3);
    EXPECT_EQ(one.frames.size(), 1u);
}

// An image of more pixels than one display frame decodes is spread over further frames, and so is
// the composing of a canvas of more pixels than one display frame composes; the frames come out as
// the thread decode makes them.
TEST(LoopkitDecoderStepped, ALargeImageIsDecodedOverSeveralDisplayFrames) {
    const int side = 1024;  // two slices and a bit
    static_assert(LoopkitDecoder::SteppedLzwPixels * 2 < 1030u * 1024u);
    static_assert(LoopkitDecoder::SteppedComposePixels * 2 < 1030u * 1024u);
    const Bytes bytes = GifTestFile()
                            .Header(side + 6, side, kTwo)
                            .Image(0, 0, 2, 1, {0, 1})
                            .RawImage(0, 0, side + 6, side, 2, giftest::PackCodes({{4, 3}, {1, 3}, {1, 3}, {6, 3}, {5, 3}}))
                            .Trailer()
                            .bytes();
    const Stepped stepped = RunStepped(bytes);
    // Frame 0: read, then its blank canvas in three slices of rows (the third also draws the
    // image), then handed out. Frame 1: its data in three slices, then the copy of frame 0 in
    // three and the rest of its rows in two more (the copy's last slice begins them).
    EXPECT_EQ(stepped.framesAtStep, (std::vector<int>{5, 13}));
    EXPECT_EQ(stepped.steps, 13);
    const giftest::Decoded threaded = giftest::Decode(bytes);
    ASSERT_EQ(stepped.frames.size(), 2u);
    ASSERT_EQ(threaded.frames.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) EXPECT_EQ(*stepped.frames[i]->GetColors(), *threaded.frames[i]->GetColors());
}

TEST(LoopkitDecoderStepped, FailuresEndInTheFirstStep) {
    engine::LogCapture log;
    const Stepped bad = RunStepped(Bytes{'n', 'o'});
    EXPECT_EQ(bad.steps, 1);
    EXPECT_EQ(bad.completedAtStep, 1);
    EXPECT_EQ(bad.loop, -1);
    EXPECT_TRUE(log.Contains("[LoopkitDecoder] GIF file data set error."));

    const Stepped noImages = RunStepped(GifTestFile().Header(4, 3, kTwo).Loop(2).Trailer().bytes());
    EXPECT_EQ(noImages.steps, 1);
    EXPECT_TRUE(noImages.frames.empty());
    EXPECT_EQ(noImages.loop, 2);
    EXPECT_EQ(noImages.width, 4);
    EXPECT_EQ(noImages.height, 3);
    EXPECT_TRUE(log.Contains("[LoopkitDecoder] GIF texture decode error."));
}
