/*
 * These tests feed hand-built GIF bytes to the decoder and check the frames, timing, loop count,
 * size and logged warnings that come out. The tests that need frames go through a shared helper
 * that runs a decode and gathers what its callbacks report, while others call the static parser or
 * the LZW readers directly on a few bytes. Warnings are part of the contract, so a log capture is
 * set up before the decode it checks. The decode budget and the switch for optional extensions are
 * static state that outlives a single decode, so the tests that change them also set them back.
 */
#include "gif/LoopkitDecoder.h"

#include <gtest/gtest.h>

#include <optional>

#include "GifTestFile.h"
#include "engine/Debug.h"
#include "engine/codec/DecodeBudget.h"
#include "gif/LoopkitEncoder.h"
#include "gif/LoopkitLzwEncoder.h"
#include "gif/LoopkitLzwReader.h"

using giftest::Bytes;
using giftest::Decode;
using giftest::GifTestFile;
using giftest::Table;

namespace {

// Index 0 is red and index 1 blue. Its two entries take 6 bytes in the file, which the byte
// offsets computed below count on.
const Table kTwo = {{255, 0, 0}, {0, 0, 255}};

// Keeps the order in which the lines were logged and drops other log types, so a test can compare
// the whole list for equality.
std::vector<std::string> Warnings(const engine::LogCapture& log) {
    std::vector<std::string> out;
    for (const auto& line : log.Lines()) {
        if (line.type == engine::LogType::Warning) out.push_back(line.text);
    }
    return out;
}

// One opaque picture with disposal 1 and delay 10. The trailer is its last byte, so popping one
// byte leaves a file that ends exactly after the image.
Bytes TwoByTwo() { return GifTestFile().Header(2, 2, kTwo).Control(1, 10).Image(0, 0, 2, 2, {0, 1, 1, 0}).Trailer().bytes(); }

}  // namespace

TEST(LoopkitDecoder, UnreadableFilesFailWithTheirWarningsInOrder) {
    // An image descriptor of 10 bytes and the minimum code size 8, then a sub-block that announces
    // 200 bytes where 3 follow.
    Bytes cutSubBlock = GifTestFile().Header(2, 2, kTwo).Raw({0x2C, 0, 0, 0, 0, 2, 0, 2, 0, 0, 8, 200, 1, 2, 3}).bytes();
    Bytes fd = GifTestFile().Header(2, 2, kTwo).Raw({0x21, 0xFD, 0x00}).Trailer().bytes();
    // The signature takes 6 bytes, the screen descriptor 7 and the two-colour table 6, so the
    // first block starts at byte 19.
    const std::size_t fdAt = 6 + 7 + 6;
    struct Case {
        const char* name;
        Bytes bytes;
        std::vector<std::string> warnings;
    };
    // Flags of 0xF7 announce a global table of 256 entries, 768 bytes, where 3 are left. The
    // unknown label is reported twice at the same index because the parser does not move past it,
    // and standing still is what ends the parse as an infinite loop.
    const Case cases[] = {
        {"empty", {}, {"bytes is nothing.", "GIF file data set error."}},
        {"not a GIF", {'P', 'N', 'G', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0},
         {"This is not GIF image.", "GIF header set error.", "GIF file data set error."}},
        {"version", {'G', 'I', 'F', '9', '0', 'a', 1, 0, 1, 0, 0, 0, 0},
         {"GIF version error.\nSupported only GIF87a or GIF89a.", "GIF header set error.", "GIF file data set error."}},
        {"no room for the global table", {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0xF7, 0, 0, 1, 2, 3},
         {"GIF header set error.", "GIF file data set error."}},
        {"label 0xFD", fd,
         {"Un-Interesting extension!! byteIndex = " + std::to_string(fdAt),
          "Un-Interesting extension!! byteIndex = " + std::to_string(fdAt), "Infinite loop error.", "GIF block set error.",
          "GIF file data set error."}},
    };
    for (const Case& c : cases) {
        // A capture for each case keeps the warnings of one file out of the list expected for the
        // next.
        engine::LogCapture log;
        const auto d = Decode(c.bytes);
        std::vector<std::string> expected;
        for (const auto& w : c.warnings) expected.push_back("[LoopkitDecoder] " + w);
        EXPECT_EQ(Warnings(log), expected) << c.name;
        // A failed file still completes, exactly once, with a loop count of -1 to tell it from a
        // readable file whose count is 0.
        EXPECT_EQ(d.completions, 1) << c.name;
        EXPECT_TRUE(d.frames.empty());
        EXPECT_EQ(d.loopCount, -1);
        EXPECT_EQ(d.width, 0);
        EXPECT_EQ(d.height, 0);
        // The info callback is not reached when the parse fails; a file that parses but holds no
        // image does reach it.
        EXPECT_TRUE(d.infos.empty());
    }
    // The cut sub-block stands apart from the table because the middle of its first warning is not
    // pinned down, just its start and the index it names.
    engine::LogCapture log;
    EXPECT_TRUE(Decode(cutSubBlock).frames.empty());
    const auto w = Warnings(log);
    ASSERT_EQ(w.size(), 3u);
    EXPECT_EQ(w[0].rfind("[LoopkitDecoder] (SetGifBlock) ", 0), 0u);
    // Block start 19, plus 10 descriptor bytes, the code size and the sub-block length, gives 31:
    // the first data byte of the block that runs out.
    EXPECT_NE(w[0].find("\n byteIndex: " + std::to_string(6 + 7 + 6 + 12)), std::string::npos);
    EXPECT_EQ(w[1], "[LoopkitDecoder] GIF block set error.");
    EXPECT_EQ(w[2], "[LoopkitDecoder] GIF file data set error.");
}

// A decoder given no bytes at all reports them as missing, in the thread and frame-stepped modes alike.
TEST(LoopkitDecoder, AbsentBytesFailLikeEmptyOnes) {
    for (const bool stepped : {false, true}) {
        engine::LogCapture log;
        int completions = 0;
        // The 99s are values the failure must not report, so a callback that leaves one of them
        // unset shows up.
        std::size_t frameCount = 99;
        int loopCount = 99, width = 99, height = 99;
        LoopkitDecoder decoder(
            nullptr,
            [&](const LoopkitDecoder::FrameList& frames, int loop, int w, int h) {
                ++completions;
                frameCount = frames.size();
                loopCount = loop;
                width = w;
                height = h;
            },
            engine::FilterMode::Point, engine::TextureWrapMode::Clamp, false, {}, {});
        if (stepped) {
            // Release hands the coroutine over to the test, which then has to resume it until done
            // and destroy it itself.
            auto handle = decoder.GetTextureListStepped().Release();
            while (!handle.done()) handle.resume();
            handle.destroy();
        } else {
            // Nothing waits after this call, so the checks below depend on the decode having
            // completed when it returns.
            decoder.StartDecode(0, {});
        }
        EXPECT_EQ(Warnings(log), (std::vector<std::string>{"[LoopkitDecoder] bytes is nothing.",
                                                           "[LoopkitDecoder] GIF file data set error."}))
            << (stepped ? "stepped" : "thread");
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(frameCount, 0u);
        EXPECT_EQ(loopCount, -1);
        EXPECT_EQ(width, 0);
        EXPECT_EQ(height, 0);
    }
}

TEST(LoopkitDecoder, AFileCutAtABlockBoundaryKeepsWhatWasRead) {
    Bytes noTrailer = TwoByTwo();
    noTrailer.pop_back();
    Bytes cutSecond = noTrailer;
    // The first 4 bytes of a graphic control block that needs 8. The fragment must neither cost
    // the picture before it nor add a frame.
    cutSecond.insert(cutSecond.end(), {0x21, 0xF9, 0x04, 0x00});
    for (const Bytes& bytes : {noTrailer, cutSecond}) {
        engine::LogCapture log;
        const auto d = Decode(bytes);
        ASSERT_EQ(d.frames.size(), 1u);
        // The index named is the length of the data in both files, even where the cut block begins
        // 4 bytes earlier.
        EXPECT_TRUE(log.Contains("[LoopkitDecoder] Array index out of bound, force set Trailer(1 Byte)!! byteIndex = " +
                                 std::to_string(bytes.size())));
        // Frame 0, x 1, top row: index 1, so blue. The bottom row would give red here.
        EXPECT_EQ(d.At(0, 1, 0), engine::Color32(0, 0, 255, 255));
    }
}

TEST(LoopkitDecoder, Gif87aWithoutExtensionsHasDefaultFrameValues) {
    const Bytes bytes = GifTestFile()
                            .Header(2, 1, kTwo, 0, "87a")
                            .Image(0, 0, 2, 1, {0, 1})
                            .Image(0, 0, 1, 1, {1})
                            .Trailer()
                            .bytes();
    const auto d = Decode(bytes);
    ASSERT_EQ(d.frames.size(), 2u);
    // Without a graphic control an image is shown for a sixtieth of a second.
    for (const auto& f : d.frames) EXPECT_FLOAT_EQ(f->m_delaySec, 1.0f / 60.0f);
    // Disposal 2 with no transparency: frame 0's rectangle goes back to the background (entry 0).
    EXPECT_EQ(d.At(1, 0, 0), engine::Color32(0, 0, 255, 255));
    // Frame 0 had blue at x 1, and the second image does not cover it. Red shows that the old
    // pixel was cleared to the background before frame 1 was drawn.
    EXPECT_EQ(d.At(1, 1, 0), engine::Color32(255, 0, 0, 255));
    ASSERT_EQ(d.infos.size(), 1u);
    EXPECT_EQ(d.infos[0].m_TotalFrame, 2);
    EXPECT_FLOAT_EQ(d.infos[0].m_FPS, 60.0f);
    EXPECT_EQ(d.loopCount, 0);
}

// The nth control goes to the nth image, wherever the blocks stand. The control with delay 0
// follows the first image in the file and still times it, and the third image is left without one.
TEST(LoopkitDecoder, GraphicControlsGoToImagesByPosition) {
    const Bytes bytes = GifTestFile()
                            .Header(1, 1, kTwo)
                            .Image(0, 0, 1, 1, {0})
                            .Control(1, 0)
                            .Image(0, 0, 1, 1, {1})
                            .Control(1, 3)
                            .Image(0, 0, 1, 1, {0})
                            .Trailer()
                            .bytes();
    const auto d = Decode(bytes);
    ASSERT_EQ(d.frames.size(), 3u);
    // A delay of 0 is replaced by a tenth of a second, while 3 is taken as hundredths and gives
    // 0.03. A missing control is a different case from a delay of 0 and gets 1/60.
    EXPECT_FLOAT_EQ(d.frames[0]->m_delaySec, 0.1f);   // delay 0
    EXPECT_FLOAT_EQ(d.frames[1]->m_delaySec, 0.03f);  // delay 3
    EXPECT_FLOAT_EQ(d.frames[2]->m_delaySec, 1.0f / 60.0f);
    // The info carries the delay of the first frame.
    EXPECT_FLOAT_EQ(d.infos[0].m_DelaySec, 0.1f);
}

TEST(LoopkitDecoder, ControlBlockIsReadAsEightBytesAndDisposalFourToSevenAsZero) {
    // Block size 6 with two extra bytes: the reader still takes 8 bytes and steps over the rest.
    Bytes bytes = GifTestFile().Header(1, 1, kTwo).Raw({0x21, 0xF9, 0x06, (5 << 2) | 1, 7, 0, 1, 0xAA, 0xBB, 0}).bytes();
    // Wraps the bytes so far in a new builder, so that the image and trailer follow without a
    // second header.
    bytes = GifTestFile().Raw(bytes).Image(0, 0, 1, 1, {1}).Trailer().bytes();
    LoopkitDecoder::GifData data;
    ASSERT_TRUE(LoopkitDecoder::SetGifData(bytes, data, false));
    ASSERT_EQ(data.m_graphicCtrlExList.size(), 1u);
    const auto& gce = data.m_graphicCtrlExList[0];
    EXPECT_EQ(gce.m_blockSize, 6);
    // The packed byte is (5 << 2) | 1: disposal 5, which is read as 0, and the transparency bit,
    // which is kept.
    EXPECT_EQ(gce.m_disposalMethod, 0);
    EXPECT_TRUE(gce.m_transparentColorFlag);
    EXPECT_EQ(gce.m_delayTime, 7);
    EXPECT_EQ(gce.m_transparentColorIndex, 1);
    // Eighth byte of the block, stored as the terminator although it is still data by the declared
    // size of 6.
    EXPECT_EQ(gce.m_blockTerminator, 0xAA);
    // Finding the image proves that the parser went on after 0xBB and the real terminator, not
    // straight after the eighth byte.
    ASSERT_EQ(data.m_imageBlockList.size(), 1u);
    for (int disposal = 0; disposal < 8; ++disposal) {
        Bytes one = GifTestFile().Header(1, 1, kTwo).Control(disposal, 1).Image(0, 0, 1, 1, {0}).Trailer().bytes();
        // The same data object is parsed into again and entry 0 must belong to the new file, so a
        // parse has to replace the lists, not append to them.
        ASSERT_TRUE(LoopkitDecoder::SetGifData(one, data, false));
        EXPECT_EQ(data.m_graphicCtrlExList[0].m_disposalMethod, disposal <= 3 ? disposal : 0);
    }
}

TEST(LoopkitDecoder, LoopCountComesFromTheFirstApplicationBlockOfLoopShape) {
    struct Case {
        GifTestFile file;
        int loop;
    };
    // The shape is a sub-block starting with 1 and then the count, low byte first: {1, 5, 0} is 5,
    // and 300 is stored as 44 and 1. The application's name is not looked at. An earlier count of
    // 0 still wins over a later 5, and a block starting with 2 does not count as a loop.
    Case cases[] = {
        {GifTestFile().Header(1, 1, kTwo).Application("XMP DataXMP", {1, 5, 0}).Loop(9), 5},
        {GifTestFile().Header(1, 1, kTwo).Loop(0).Application("XMP DataXMP", {1, 5, 0}), 0},
        {GifTestFile().Header(1, 1, kTwo).Loop(300), 300},
        {GifTestFile().Header(1, 1, kTwo).Application("XMP DataXMP", {2, 5, 0}), 0},
        {GifTestFile().Header(1, 1, kTwo), 0},
    };
    // Taken by reference to non-const because adding the image and trailer changes the case's own
    // file.
    for (auto& c : cases) {
        const auto d = Decode(c.file.Image(0, 0, 1, 1, {0}).Trailer().bytes());
        EXPECT_EQ(d.loopCount, c.loop);
        EXPECT_EQ(d.infos.at(0).m_LoopCount, c.loop);
    }
}

TEST(LoopkitDecoder, CommentsAndPlainTextAreStoredOrSkipped) {
    const Bytes bytes = GifTestFile()
                            .Header(1, 1, kTwo)
                            .Raw({0x21, 0xFE, 2, 'h', 'i', 0})
                            .Raw({0x21, 0x01, 12, 0, 0, 0, 0, 1, 0, 1, 0, 8, 8, 0, 1, 3, 'a', 'b', 'c', 0})
                            .Image(0, 0, 1, 1, {1})
                            .Trailer()
                            .bytes();
    LoopkitDecoder::GifData data;
    ASSERT_TRUE(LoopkitDecoder::SetGifData(bytes, data, false));
    ASSERT_EQ(data.m_commentExList.size(), 1u);
    EXPECT_EQ(data.m_commentExList[0].m_commentDataList.at(0).GetComment(), "hi");
    ASSERT_EQ(data.m_plainTextExList.size(), 1u);
    EXPECT_EQ(data.m_plainTextExList[0].m_plainTextDataList.at(0).m_blockSize, 3);
    EXPECT_EQ(data.m_imageBlockList.size(), 1u);

    // The switch is static and holds for later parses until it is set back. With it on, the parser
    // passes both blocks without storing them and still finds the image behind them.
    LoopkitDecoder::SkipOptionalExtensions = true;
    ASSERT_TRUE(LoopkitDecoder::SetGifData(bytes, data, false));
    LoopkitDecoder::SkipOptionalExtensions = false;
    EXPECT_TRUE(data.m_commentExList.empty());
    EXPECT_TRUE(data.m_plainTextExList.empty());
    EXPECT_EQ(data.m_imageBlockList.size(), 1u);
}

TEST(LoopkitDecoder, AFileWithoutImagesReportsTheDecodeError) {
    const Bytes bytes = GifTestFile().Header(3, 2, kTwo).Loop(4).Trailer().bytes();
    engine::LogCapture log;
    const auto d = Decode(bytes);
    EXPECT_TRUE(log.Contains("[LoopkitDecoder] GIF texture decode error."));
    // The parse succeeded, so the info is reported, with no frames, before the decode gives up.
    ASSERT_EQ(d.infos.size(), 1u);
    EXPECT_EQ(d.infos[0].m_TotalFrame, 0);
    EXPECT_EQ(d.completions, 1);
    // The completion gets 0 for loop count and width, not the file's 4 and 3; those are still to
    // be had from GetGifInfo below.
    EXPECT_EQ(d.loopCount, 0);
    EXPECT_EQ(d.width, 0);

    LoopkitDecoder info;
    const auto summary = info.GetGifInfo(bytes);
    ASSERT_TRUE(summary.has_value());
    EXPECT_EQ(summary->m_Width, 3);
    EXPECT_EQ(summary->m_LoopCount, 4);
    // Bytes that cannot be parsed give an empty optional, not an info full of zeros.
    EXPECT_FALSE(info.GetGifInfo(Bytes{'x'}).has_value());
}

// Outside files must not make the decoder allocate without bound.
TEST(LoopkitDecoder, OversizedPicturesAreRefusedBeforeAllocating) {
    // 3.6 billion pixels, which at 4 bytes each is 14.4 GB for one canvas.
    const Bytes hugeScreen = GifTestFile().Header(60000, 60000, kTwo).Image(0, 0, 1, 1, {0}).Trailer().bytes();
    // Here the canvas is a single pixel and the image is what is too large: 65535 x 65535 is about
    // 4.29 billion, more than a signed 32-bit int holds, with no data behind it.
    const Bytes hugeImage = GifTestFile().Header(1, 1, kTwo).RawImage(0, 0, 65535, 65535, 8, {}).Trailer().bytes();
    GifTestFile many;
    many.Header(4000, 4000, kTwo);
    // One canvas of 4000 x 4000 takes 64 MB, so 40 frames come to 2.56 GB although no single one
    // is excessive. Two frames need 128 MB, which is why picking them works below.
    for (int i = 0; i < 40; ++i) many.Image(0, 0, 1, 1, {0});
    // Trailer() changes the builder itself, so the later use of the same file has its trailer
    // already.
    for (const Bytes& bytes : {hugeScreen, hugeImage, many.Trailer().bytes()}) {
        engine::LogCapture log;
        const auto d = Decode(bytes);
        EXPECT_TRUE(d.frames.empty());
        EXPECT_EQ(d.completions, 1);
        EXPECT_TRUE(log.Contains("[LoopkitDecoder] GIF too large to decode: "));
        EXPECT_TRUE(log.Contains("[LoopkitDecoder] GIF texture decode error."));
    }
    // Picking few enough frames of the long file fits.
    const auto picked = Decode(many.bytes(), [](LoopkitDecoder& d) {
        d.SetAdvancedDecodeSettings(2, LoopkitDecodeSettings::FramePickingMethod::ContinuousFromBeginning);
    });
    EXPECT_EQ(picked.frames.size(), 2u);
}

// A few bytes declaring big canvases or images must not take their memory, nor the time to fill it.
TEST(LoopkitDecoder, CanvasesAndDeclaredImageAreasCountAgainstTheDecodeBudget) {
    // The limit is not tied to one decoder. 16 << 20 is the 16777216 that the warning has to name.
    engine::DecodeBudget::Limit(16LL << 20);
    GifTestFile bigScreen;
    bigScreen.Header(1024, 1024, kTwo);
    // A canvas of 1024 x 1024 takes 4 MiB, so seven frames need 28 MiB and go over, while the two
    // picked below need 8.
    for (int i = 0; i < 7; ++i) bigScreen.Image(0, 0, 1, 1, {0});
    GifTestFile bigImages;
    bigImages.Header(1, 1, kTwo);
    // The canvas costs next to nothing here. Each image declares 1048576 pixels, one index byte
    // apiece, so 20 of them come to 20 MiB although their data is just a clear and an end code.
    for (int i = 0; i < 20; ++i) bigImages.RawImage(0, 0, 1024, 1024, 2, giftest::PackCodes({{4, 3}, {5, 3}}));
    for (const Bytes& bytes : {bigScreen.Trailer().bytes(), bigImages.Trailer().bytes()}) {
        engine::LogCapture log;
        const auto d = Decode(bytes);
        EXPECT_TRUE(d.frames.empty());
        EXPECT_EQ(d.completions, 1);
        EXPECT_TRUE(log.Contains("[LoopkitDecoder] GIF too large to decode: "));
        EXPECT_TRUE(log.Contains("beyond the decode budget of 16777216 bytes"));
    }
    // Two frames of the big screen fit.
    const auto picked = Decode(bigScreen.bytes(), [](LoopkitDecoder& d) {
        d.SetAdvancedDecodeSettings(2, LoopkitDecodeSettings::FramePickingMethod::ContinuousFromBeginning);
    });
    EXPECT_EQ(picked.frames.size(), 2u);
    // Later tests in the same process would otherwise run under the small limit.
    engine::DecodeBudget::Limit(engine::DecodeBudget::kDefaultLimit);
}

// Minimum code sizes below 2 lie outside the format, but the code mask must still grow by one bit:
// with clear 2 and end 3, entries 4..7 fill the 2-bit table, then codes are 3 bits wide.
TEST(LoopkitDecoder, LzwV2GrowsTheCodeMaskByOneBitForSmallMinimumCodeSizes) {
    const Bytes data = giftest::PackCodes({{2, 2}, {0, 2}, {1, 2}, {0, 2}, {1, 2}, {0, 2}, {6, 3}, {3, 3}});
    // The five literals give 0 1 0 1 0. Code 6 is the entry made from the third and fourth of
    // them, 0 1, which brings the output to seven pixels; read with the wrong width, it would be
    // another code.
    EXPECT_EQ(LoopkitDecoder::LzwDecodeV2(data, 1, 7), (Bytes{0, 1, 0, 1, 0, 0, 1}));
}

TEST(LoopkitDecoder, LzwStopsEarlyAndFillsWithZero) {
    struct Case {
        const char* name;
        Bytes data;
        int minCodeSize;
        int pixels;
        Bytes expected;
        std::optional<Bytes> v1 = std::nullopt;  // where V1 reads the stream otherwise
    };
    // With a minimum code size of 2, clear is 4, end is 5 and the first free entry is 6, all in
    // 3-bit codes. In KwKwK, code 6 is used before it is complete: it is the previous 1 plus its
    // own first character, so 1 and 1 1 make three pixels.
    const Case cases[] = {
        // Clear, 1, 1, then the data ends: the rest stays 0.
        {"runs out", giftest::PackCodes({{4, 3}, {1, 3}, {1, 3}}), 2, 5, {1, 1, 0, 0, 0}},
        {"only clears", giftest::PackCodes({{4, 3}, {4, 3}, {4, 3}, {4, 3}}), 2, 3, {0, 0, 0}},
        // 7 is above the next free code 6: V2 ends the image; V1 reads it as the previous entry plus
        // its first character.
        {"code beyond the table", giftest::PackCodes({{4, 3}, {2, 3}, {7, 3}, {1, 3}}), 2, 3, {2, 0, 0}, Bytes{2, 2, 2}},
        {"KwKwK", giftest::PackCodes({{4, 3}, {1, 3}, {6, 3}, {5, 3}}), 2, 3, {1, 1, 1}},
        {"code size above 11", Bytes{0xFF, 0xFF}, 12, 2, {0, 0}},
        // The first code after a clear names the next free entry, which then becomes its own
        // prefix: the next use of it must end the image, not loop.
        {"entry that is its own prefix", giftest::PackCodes({{4, 3}, {6, 3}, {6, 3}, {6, 3}}), 2, 10,
         {0, 0, 0, 6, 0, 0, 0, 0, 0, 0}, Bytes(10, 0)},
        {"no pixels", giftest::PackCodes({{4, 3}, {1, 3}}), 2, 0, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LoopkitDecoder::LzwDecodeV2(c.data, c.minCodeSize, c.pixels), c.expected) << c.name;
        // The two versions must agree except where a case gives V1 its own result.
        EXPECT_EQ(LoopkitDecoder::LzwDecodeV1(c.data, c.minCodeSize, c.pixels), c.v1.value_or(c.expected)) << c.name;
        // A buffer handed on from an earlier image keeps none of its indices, larger or smaller.
        for (const std::size_t earlier : {std::size_t{2}, std::size_t{64}}) {
            // Filled with 0xAB so that a leftover index cannot pass for the 0 of an undecoded
            // pixel. The comparison covers length too, so the buffer of 64 has to shrink to the
            // pixel count.
            EXPECT_EQ(LoopkitDecoder::LzwDecodeV2(c.data, c.minCodeSize, c.pixels, Bytes(earlier, 0xAB)), c.expected)
                << c.name << ", earlier buffer of " << earlier;
        }
    }
}

// The writer's encoder defers the clear code when the table fills; some encoders never send one.
// V2 goes on with 12-bit codes, adding nothing to the table.
TEST(LoopkitDecoder, LzwV2KeepsDecodingAFullTableWithoutClear) {
    std::vector<std::pair<int, int>> codes = {{256, 9}};
    Bytes expected;
    // 256 is the clear code and 257 the end code, so entries start at 258.
    int next = 258;
    int width = 9;
    bool first = true;
    // Keeps the same count of entries as the decoder. A code is stored with the width in force
    // before its entry is added, so the code that takes next to 512 is still 9 bits wide and the
    // one after it has 10.
    auto send = [&](int code, Bytes literal) {
        codes.push_back({code, width});
        expected.insert(expected.end(), literal.begin(), literal.end());
        // The first code after a clear has no predecessor to extend and adds no entry. At 4096 the
        // table is full and the count stops.
        if (!first && next < 4096) {
            ++next;
            if (next == (1 << width) && width < 12) ++width;
        }
        first = false;
    };
    // After the first code, 3838 more fill the table, which leaves over a thousand to be read with
    // no free entry.
    for (int i = 0; i < 5000; ++i) send(i % 256, {static_cast<std::uint8_t>(i % 256)});
    ASSERT_EQ(width, 12);
    // Entry 258 + n was made from literals n and n + 1. If the decoder overwrote entries once the
    // table was full, this early one would no longer give 42 and 43.
    send(300, {});  // entry 300 is literal 42 followed by 43
    expected.insert(expected.end(), {42, 43});
    codes.push_back({257, 12});
    const Bytes data = giftest::PackCodes(codes);
    EXPECT_EQ(LoopkitDecoder::LzwDecodeV2(data, 8, static_cast<int>(expected.size())), expected);
}

// Long runs make long table entries, noise short ones; a stepped read splits codes across steps.
TEST(LoopkitDecoder, LzwV2ReadsTheWritersStreamWholeAndInSteps) {
    Bytes pixels;
    std::uint32_t noise = 12345;
    for (int i = 0; i < 60000; ++i) {
        noise = noise * 1103515245u + 12345u;
        // In each stretch of 20000 pixels the first 8000 change value just once in 3000 and the
        // rest are noise. The seed is fixed and the unsigned arithmetic wraps, so the picture is
        // the same on each run.
        pixels.push_back(i % 20000 < 8000 ? static_cast<std::uint8_t>(i / 3000) : static_cast<std::uint8_t>(noise >> 24));
    }
    Bytes encoded;
    LoopkitLzwEncoder(300, 200, pixels, 8).Encode(encoded);
    // The encoder writes the minimum code size, sub-blocks and an empty block.
    Bytes data;
    // Starts behind the code size, copies each sub-block without its length byte and jumps by
    // length + 1, until the length 0 that ends the data.
    for (std::size_t at = 1; encoded[at] != 0; at += encoded[at] + 1u)
        data.insert(data.end(), encoded.begin() + at + 1, encoded.begin() + at + 1 + encoded[at]);
    const int count = static_cast<int>(pixels.size());
    EXPECT_EQ(LoopkitDecoder::LzwDecodeV2(data, encoded[0], count), pixels);
    for (std::size_t step : {1u, 7u, 4096u}) {
        // A fresh reader for each step size. Step returns true when the image is finished, and
        // Take comes after that.
        LoopkitLzwReader reader(data, encoded[0], count);
        while (!reader.Step(step)) {}
        EXPECT_EQ(reader.Take(), pixels) << "steps of " << step;
    }
}

TEST(LoopkitDecoder, WriterOutputRoundTrips) {
    Frame f;
    f.Width = 5;
    f.Height = 3;
    // Opaque light pixels alternate with dark ones of alpha 0. Rows start at 0, 5 and 10, so the
    // pattern is the same read from the top or from the bottom, and the checks below need not care
    // about row order.
    for (int i = 0; i < 15; ++i) f.Data.push_back(i % 2 ? engine::Color32{250, 250, 250, 255} : engine::Color32{10, 10, 10, 0});
    LoopkitEncoder encoder(0, 1, 0, nullptr);
    encoder.m_AutoTransparent = true;
    encoder.m_IsLastEncoder = true;
    // Milliseconds here; the file stores hundredths of a second, so 80 becomes 8 and is read back
    // as 0.08.
    encoder.SetDelay(80);
    encoder.Start();
    encoder.AddFrame(&f);
    encoder.AddFrame(&f);
    // The stream is read after this, when the file has been closed off.
    encoder.Finish();
    const auto d = Decode(*encoder.GetMemoryStream());
    ASSERT_EQ(d.frames.size(), 2u);
    EXPECT_EQ(d.width, 5);
    EXPECT_EQ(d.loopCount, 0);
    for (int k = 0; k < 2; ++k) {
        EXPECT_FLOAT_EQ(d.frames[k]->m_delaySec, 0.08f);
        const auto colors = d.frames[k]->GetColors();
        for (int i = 0; i < 15; ++i) {
            const auto c = (*colors)[i];
            if (i % 2) {
                // Colours go through a palette and may shift a little, so 250 gets some room;
                // alpha gets none.
                EXPECT_GE(c.r, 245);
                EXPECT_EQ(c.a, 255);
            } else {
                // A transparent pixel comes back as all zeros: its source colour 10, 10, 10 does
                // not survive.
                EXPECT_EQ(c, engine::Color32(0, 0, 0, 0)) << i;
            }
        }
    }
}
