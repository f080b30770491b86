/*
 * Runs whole pictures through the encoder and checks the GIF stream that comes out, against
 * literal bytes or through a parse of its blocks. Most tests go through Encode, which takes one
 * encoder from construction to Finish and copies its memory stream; the misuse, callback and slice
 * tests drive encoders themselves. WalkWriterOutput splits a stream into its blocks, and ReadCodes
 * turns a frame's image data back into codes. Offsets such as 13 + 768 rest on a fixed layout: 13
 * bytes of signature and screen, a 256-entry table, then a 19-byte loop block if the picture
 * repeats.
 */
#include "gif/LoopkitEncoder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "GifWriterTestUtil.h"

using giftest::NoiseFrame;
using giftest::SolidFrame;
using giftest::WalkWriterOutput;
using Bytes = std::vector<std::uint8_t>;

namespace {

// One encoder plays both first and last slice here, so the result is a complete file with
// signature and trailer. `configure` runs before Start, so its settings hold from the first frame
// on.
Bytes Encode(const std::vector<Frame>& frames, int repeat = 0, int quality = 10,
             const std::function<void(LoopkitEncoder&)>& configure = {}) {
    LoopkitEncoder encoder(repeat, quality, 0, nullptr);
    encoder.m_IsLastEncoder = true;
    if (configure) configure(encoder);
    encoder.Start();
    for (const Frame& f : frames) encoder.AddFrame(&f);
    encoder.Finish();
    return *encoder.GetMemoryStream();
}

Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// The range must lie inside `b`: the iterators are not checked, so a test on a stream of uncertain
// length has to assert the size first.
Bytes Slice(const Bytes& b, std::size_t from, std::size_t n) { return Bytes(b.begin() + from, b.begin() + from + n); }

}  // namespace

// A 1x1 picture learns one neuron onto its colour and drags only the neurons within the first
// radius of 32 towards it; the code stream is Clear, the index, End of Information.
TEST(LoopkitEncoder, SingleOnePixelFrameIsWrittenToTheByte) {
    const Bytes gif = Encode({SolidFrame(1, 1, {10, 20, 30, 255})}, 0);
    // In stream order: signature, screen, global table, loop block, graphic control, image
    // descriptor, image data, trailer.
    ASSERT_EQ(gif.size(), 6u + 7 + 768 + 19 + 8 + 10 + 7 + 1);

    EXPECT_EQ(Slice(gif, 0, 13), (Bytes{'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0xF7, 0, 0}));
    const Bytes palette = Slice(gif, 13, 768);
    EXPECT_EQ(Slice(palette, 20 * 3, 3), (Bytes{10, 20, 30}));
    EXPECT_EQ(Slice(palette, 19 * 3, 3), (Bytes{10, 19, 29}));
    EXPECT_EQ(Slice(palette, 21 * 3, 3), (Bytes{10, 20, 29}));
    EXPECT_EQ(Slice(palette, 0, 3), (Bytes{6, 12, 18}));
    // The pixel settles on entry 20, so 20 + 32 = 52 is the first entry out of reach and still
    // holds its starting grey (i, i, i).
    for (int i = 52; i < 256; ++i) {
        ASSERT_EQ(Slice(palette, i * 3, 3), (Bytes{std::uint8_t(i), std::uint8_t(i), std::uint8_t(i)})) << i;
    }
    const Bytes rest = Slice(gif, 13 + 768, gif.size() - 13 - 768);
    // The three codes are 9 bits wide and packed lowest bit first: 256 + (20 << 9) + (257 << 18) =
    // 0x4042900, which gives the four data bytes 00 29 04 04.
    EXPECT_EQ(rest, (Bytes{0x21, 0xFF, 0x0B, 'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0', 3, 1, 0, 0, 0,
                           0x21, 0xF9, 0x04, 0x00, 0, 0, 0, 0,
                           0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0x00,
                           8, 4, 0x00, 0x29, 0x04, 0x04, 0,
                           0x3B}));
}

TEST(LoopkitEncoder, RepeatBelowZeroWritesNoLoopBlock) {
    const Frame f = SolidFrame(1, 1, {10, 20, 30, 255});
    const Bytes looping = Encode({f}, 0);
    // Apart from the 19 bytes cut out of the looping file, nothing may differ, so the global table
    // is followed directly by the graphic control.
    for (int repeat : {-1, -7}) {
        const Bytes once = Encode({f}, repeat);
        EXPECT_EQ(once, Concat({Slice(looping, 0, 13 + 768), Slice(looping, 13 + 768 + 19, looping.size() - 13 - 768 - 19)}))
            << repeat;
    }
    // The count sits 16 bytes into the loop block, after 3 introducer bytes, 11 of name and 2 of
    // sub-block head, low byte first.
    const Bytes five = Encode({f}, 5);
    EXPECT_EQ(Slice(five, 13 + 768 + 16, 2), (Bytes{5, 0}));
}

// Frame data starts with the bottom row while GIF starts with the top one, so the encoder has to
// flip the rows. The bounds 16 and 240 leave room for a palette that only comes near black and
// white.
TEST(LoopkitEncoder, FramesAreWrittenTopRowFirst) {
    Frame f = SolidFrame(1, 2, {0, 0, 0, 255});
    f.Data[0] = {255, 255, 255, 255};  // bottom row
    const auto file = WalkWriterOutput(Encode({f}));
    ASSERT_EQ(file.frames.size(), 1u);
    // Clear, the black top pixel, the white bottom pixel, End.
    const auto codes = giftest::ReadCodes(file.frames[0].lzw);
    ASSERT_EQ(codes.size(), 4u);
    EXPECT_LT(file.globalTable[codes[1].value * 3], 16);
    EXPECT_GT(file.globalTable[codes[2].value * 3], 240);
}

// GIF delays count hundredths of a second. The ties show the rule: 125 ms is 12.5 and goes down to
// 12, 135 ms is 13.5 and goes up to 14, and 8 frames a second is again 12.5. A frame rate of 0
// leaves the delay set before it.
TEST(LoopkitEncoder, DelayIsRoundedHalfToEven) {
    struct Case {
        std::function<void(LoopkitEncoder&)> set;
        int written;
    };
    const Case cases[] = {
        {[](LoopkitEncoder& e) { e.SetDelay(125); }, 12}, {[](LoopkitEncoder& e) { e.SetDelay(135); }, 14},
        {[](LoopkitEncoder& e) { e.SetDelay(67); }, 7},   {[](LoopkitEncoder& e) { e.SetDelay(33); }, 3},
        {[](LoopkitEncoder& e) { e.SetFrameRate(15); }, 7}, {[](LoopkitEncoder& e) { e.SetFrameRate(8); }, 12},
        {[](LoopkitEncoder& e) { e.SetDelay(40); e.SetFrameRate(0); }, 4},
    };
    for (const Case& c : cases) {
        const auto file = WalkWriterOutput(Encode({SolidFrame(2, 2, {1, 2, 3, 255})}, 0, 10, c.set));
        ASSERT_EQ(file.frames.size(), 1u);
        EXPECT_EQ(file.frames[0].control[4] | (file.frames[0].control[5] << 8), c.written);
    }
}

TEST(LoopkitEncoder, MisuseThrowsWithItsText) {
    // Gives back the exception's text, or "no error" when nothing was thrown, so a missing throw
    // shows up as a plain string mismatch. The exception type is checked separately with
    // EXPECT_THROW.
    auto message = [](const std::function<void()>& f) {
        try {
            f();
        } catch (const std::exception& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    LoopkitEncoder encoder;
    const Frame f = SolidFrame(1, 1, {});
    // The calls run in this order on one encoder: the refused Start must leave it unstarted, or
    // the next two checks would not get their messages.
    EXPECT_EQ(message([&] { encoder.Start(nullptr); }), "Stream is null.");
    EXPECT_EQ(message([&] { encoder.AddFrame(&f); }), "Call Start() before adding frames to the gif.");
    EXPECT_EQ(message([&] { encoder.Finish(); }), "Can't finish a non-started gif.");
    encoder.Start();
    EXPECT_EQ(message([&] { encoder.AddFrame(nullptr); }), "Can't add a null frame to the gif.");
    EXPECT_THROW(encoder.AddFrame(nullptr), std::invalid_argument);
    // A 4x4 frame needs 16 pixels; 15 must be refused rather than read past the end.
    Frame tooShort = SolidFrame(4, 4, {});
    tooShort.Data.resize(15);
    EXPECT_THROW(encoder.AddFrame(&tooShort), std::invalid_argument);
}

TEST(LoopkitEncoder, FinishCallsBackWithItsIndexAndKeepsTheStreamReadable) {
    int reported = -1;
    LoopkitEncoder encoder(0, 10, 3, [&](int index) { reported = index; });
    encoder.m_IsFirstFrame = false;
    encoder.Start();
    const Frame f = SolidFrame(2, 2, {9, 9, 9, 255});
    encoder.AddFrame(&f);
    encoder.Finish();
    EXPECT_EQ(reported, 3);
    // Not slice 0: no signature, no screen; not the last: no trailer.
    const auto file = WalkWriterOutput(*encoder.GetMemoryStream());
    EXPECT_FALSE(file.signature);
    EXPECT_FALSE(file.trailer);
    EXPECT_TRUE(file.complete);
}

// Two frames written by one encoder equal, byte for byte, the same frames written as two slices.
TEST(LoopkitEncoder, SlicesJoinIntoTheSameFile) {
    const std::vector<Frame> frames = {NoiseFrame(8, 8, 1), NoiseFrame(8, 8, 2), NoiseFrame(8, 8, 3)};
    const Bytes whole = Encode(frames, 0);

    // Joining works because each later frame carries its own colour table and code stream. Only
    // the first slice writes the signature, screen and loop block, and only the last writes the
    // trailer.
    std::vector<Bytes> slices;
    for (int k = 0; k < 3; ++k) {
        LoopkitEncoder e(0, 10, k, nullptr);
        e.m_IsFirstFrame = k == 0;
        e.m_IsLastEncoder = k == 2;
        e.Start();
        e.AddFrame(&frames[k]);
        e.Finish();
        slices.push_back(*e.GetMemoryStream());
    }
    EXPECT_EQ(Concat({slices[0], slices[1], slices[2]}), whole);

    const auto file = WalkWriterOutput(whole);
    ASSERT_TRUE(file.complete);
    EXPECT_TRUE(file.signature);
    EXPECT_TRUE(file.trailer);
    EXPECT_EQ(file.loopBlock.size(), 19u);
    ASSERT_EQ(file.frames.size(), 3u);
    EXPECT_EQ(file.frames[0].descriptor, (Bytes{0x2C, 0, 0, 0, 0, 8, 0, 8, 0, 0x00}));
    EXPECT_TRUE(file.frames[0].localTable.empty());
    for (int k = 1; k < 3; ++k) {
        // 0x87 is the local table flag 0x80 plus size field 7, meaning 2^(7+1) = 256 entries,
        // hence 768 bytes. Frame 0 has neither, as it uses the global table.
        EXPECT_EQ(file.frames[k].descriptor[9], 0x87);
        EXPECT_EQ(file.frames[k].localTable.size(), 768u);
    }
    // Slice 1 alone: control, descriptor, local table, image data; nothing else.
    const auto middle = WalkWriterOutput(slices[1]);
    EXPECT_TRUE(middle.complete);
    EXPECT_FALSE(middle.signature);
    EXPECT_FALSE(middle.trailer);
    ASSERT_EQ(middle.frames.size(), 1u);
    EXPECT_EQ(middle.frames[0].control, (Bytes{0x21, 0xF9, 4, 0, 0, 0, 0, 0}));
}

// The third frame has the same pixels as the first, yet must be written as transparent because the
// second had a hole. Flags 0x09 are disposal 2 (restore to background, 2 << 2) plus the
// transparency bit, and the last palette entry, at byte 765, is set aside as the see-through
// index.
TEST(LoopkitEncoder, AutoTransparencySticksToTheEncoderOnceFound) {
    const Frame opaque = SolidFrame(4, 4, {200, 100, 50, 255});
    Frame holed = opaque;
    holed.Data[5].a = 0;
    const auto file = WalkWriterOutput(
        Encode({opaque, holed, opaque}, 0, 10, [](LoopkitEncoder& e) { e.m_AutoTransparent = true; }));
    ASSERT_EQ(file.frames.size(), 3u);
    EXPECT_EQ(file.frames[0].control[3], 0x00);
    EXPECT_EQ(file.frames[0].control[6], 0);
    for (int k = 1; k < 3; ++k) {
        EXPECT_EQ(file.frames[k].control[3], 0x09);
        EXPECT_EQ(file.frames[k].control[6], 255);
        EXPECT_EQ(Slice(file.frames[k].localTable, 765, 3), (Bytes{0, 0, 0}));
    }
    // The hole is sent as the literal 255 among the runs of the solid colour.
    const auto codes = giftest::ReadCodes(file.frames[1].lzw);
    // A code above 257 stands for a string already seen. The picture has a single hole, so its
    // index cannot be hidden in one and must appear by itself.
    bool saw255 = false;
    for (const auto& c : codes) saw255 = saw255 || c.value == 255;
    EXPECT_TRUE(saw255);
}

// One channel outside the range is enough to keep a pixel: with range 5 around 100, (105, 95, 100)
// is keyed, but 106 in red or 94 in blue is not. When no pixel matches, the frame stays unflagged
// with index 0, although a key is set.
TEST(LoopkitEncoder, ColourKeyRangeIsInclusivePerChannel) {
    struct Case {
        std::uint8_t range;
        engine::Color32 pixel;
        bool keyed;
    };
    const Case cases[] = {
        {0, {100, 100, 100, 255}, true},  {0, {101, 100, 100, 255}, false},
        {5, {105, 95, 100, 255}, true},   {5, {106, 100, 100, 255}, false},
        {5, {100, 100, 94, 255}, false},
    };
    for (const Case& c : cases) {
        Frame f = SolidFrame(3, 3, {0, 0, 255, 255});
        f.Data[4] = c.pixel;
        const auto file = WalkWriterOutput(Encode({f}, 0, 10, [&](LoopkitEncoder& e) {
            e.SetTransparencyColor({100, 100, 100, 255}, c.range);
        }));
        ASSERT_EQ(file.frames.size(), 1u);
        EXPECT_EQ(file.frames[0].control[3], c.keyed ? 0x09 : 0x00) << int(c.range);
        EXPECT_EQ(file.frames[0].control[6], c.keyed ? 255 : 0);
        // The first frame's palette is the global one.
        if (c.keyed) {
            EXPECT_EQ(Slice(file.globalTable, 765, 3), (Bytes{0, 0, 0}));
        }
    }
}

TEST(LoopkitEncoder, SmallPicturesLearnFromEveryPixelWhateverTheQuality) {
    const Frame small = NoiseFrame(20, 25, 7);  // 500 pixels, below the 503 of the sampling stride
    EXPECT_EQ(Encode({small}, 0, 1), Encode({small}, 0, 100));
    // 1024 pixels are above the limit, so quality must matter here; without this half, the
    // equality above would also hold for an encoder that ignored quality altogether.
    const Frame large = NoiseFrame(32, 32, 7);
    EXPECT_NE(Encode({large}, 0, 1), Encode({large}, 0, 100));
}

TEST(LoopkitEncoder, LongFramesAreCutInto254ByteSubBlocks) {
    const auto file = WalkWriterOutput(Encode({NoiseFrame(64, 64, 3)}));
    ASSERT_EQ(file.frames.size(), 1u);
    const auto& sizes = file.frames[0].subBlockSizes;
    ASSERT_GT(sizes.size(), 3u);
    // Only the last sub-block may be shorter. Writing the bound as i + 1 also avoids the unsigned
    // wrap that size() - 1 would have on an empty list.
    for (std::size_t i = 0; i + 1 < sizes.size(); ++i) EXPECT_EQ(sizes[i], 254);
    EXPECT_LE(sizes.back(), 254);
    const auto codes = giftest::ReadCodes(file.frames[0].lzw);
    EXPECT_EQ(codes.front().value, 256);
    EXPECT_EQ(codes.back().value, 257);
}

// The bytes of a noisy and a smooth frame as the walking palette search produced them: which of
// two equally near entries a pixel gets is part of the file.
TEST(LoopkitEncoder, OutputStaysByteForByteAsFixed) {
    Frame smooth;
    smooth.Width = 80;
    smooth.Height = 60;
    for (int i = 0; i < 80 * 60; ++i) {
        const int x = i % 80, y = i / 80;
        // The values stay within a byte: x * 3 reaches 237, y * 4 reaches 236, and the sine term
        // lies between 28 and 228.
        smooth.Data.push_back({static_cast<std::uint8_t>(x * 3), static_cast<std::uint8_t>(y * 4),
                               static_cast<std::uint8_t>(128 + 100 * std::sin((x + y) * 0.1)), 255});
    }
    const Bytes gif = Encode({NoiseFrame(64, 48, 5), smooth}, 0, 1);
    std::uint64_t hash = 1469598103934665603ull;
    // Each byte is mixed in by xor and multiply, wrapping at 64 bits, so order counts as well as
    // content. Changing the frames, the seed or the quality changes the input, and both constants
    // below with it.
    for (std::uint8_t b : gif) hash = (hash ^ b) * 1099511628211ull;
    EXPECT_EQ(gif.size(), 8651u);
    EXPECT_EQ(hash, 0xe2727e945c32c2a8ull);
}
