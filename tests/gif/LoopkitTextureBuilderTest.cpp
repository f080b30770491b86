/*
 * Checks how the two texture builders turn decoded GIF images into full canvases, through disposal
 * methods, transparency, interlacing, clipping and faulty data. Small files are put together in
 * memory, then either decoded whole and compared row by row, or parsed and fed to a builder image
 * by image. In the second way the canvases already made go back in as the frame list, since a
 * disposal can return to an earlier one. The builder version and the pool switch are static
 * settings of the decoder, so code that changes one has to put it back.
 */
#include "gif/LoopkitTextureBuilder.h"
#include "gif/LoopkitTextureBuilderV2.h"

#include <gtest/gtest.h>

#include "GifTestFile.h"
#include "engine/Debug.h"

using engine::Color32;
using giftest::Bytes;
using giftest::Decode;
using giftest::GifTestFile;
using giftest::Table;

namespace {

// Entry 0 is a dark grey and not black, so the background can be told from the opaque black that
// V1 puts where indices run out. Apart from kClear, the constants below are these entries in
// order, with full alpha.
const Table kColors = {{10, 10, 10}, {200, 0, 0}, {0, 200, 0}, {0, 0, 200}};
const Color32 kClear(0, 0, 0, 0);
const Color32 kBg(10, 10, 10, 255);
const Color32 kRed(200, 0, 0, 255);
const Color32 kGreen(0, 200, 0, 255);
const Color32 kBlue(0, 0, 200, 255);

// Every disposal over a 4x3 canvas, with transparency, an interlaced image and sub-rectangles.
Bytes DisposalsFile() {
    // Control takes the disposal, the delay and, where given, the transparent index. The second
    // image leaves two opposite corners of its 2x2 square transparent. The last one is interlaced,
    // so its three data rows land on picture rows 0, 2 and 1.
    return GifTestFile()
        .Header(4, 3, kColors)
        .Control(1, 10)
        .Image(0, 0, 4, 3, {1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3})
        .Control(2, 10, 0)
        .Image(1, 1, 2, 2, {0, 2, 3, 0})
        .Control(3, 10)
        .Image(0, 0, 3, 1, {3, 2, 1})
        .Control(1, 10, 2)
        .Image(2, 0, 2, 3, {1, 2, 2, 1, 3, 3}, true)
        .Trailer()
        .bytes();
}

// Indices outside the table, an image wider than the canvas and one with rows below it.
Bytes FaultsFile() {
    // Index 9 is the fourth of the second image, so that fault comes at the start of row 1. The
    // third image reaches x = 4 and y = 3 on a 3x3 canvas. The single pixel after it is sound and
    // shows which canvas a builder goes on from. The last image supplies 5 indices where 9 are
    // needed.
    return GifTestFile()
        .Header(3, 3, kColors)
        .Control(1, 10)
        .Image(0, 0, 3, 3, {1, 1, 1, 2, 2, 2, 3, 3, 3})
        .Control(1, 10)
        .Image(0, 0, 3, 3, {2, 2, 2, 9, 2, 2, 1, 1, 1})
        .Control(2, 10)
        .Image(1, 1, 4, 3, {3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3})
        .Control(1, 10)
        .Image(0, 0, 1, 1, {2})
        .Control(1, 10, 1)
        .Image(0, 1, 3, 3, {2, 9, 1, 3, 2}, true)
        .Trailer()
        .bytes();
}

// What the decoder hands the builder for image i of a parsed file; the disposal value goes onto
// disposalMethods.
struct FrameInputs {
    // -1 stands for no transparent colour.
    int transparent = -1;
    Color32 bg;
    // Not owned: the table has to stay alive for as long as these inputs are used.
    const LoopkitDecoder::ColorTable* table = nullptr;
    std::vector<std::uint8_t> indices;
};
// Has to be called once per image and in order, because it appends to disposalMethods: when image
// i is composed, entry i must be that image's own.
FrameInputs Inputs(const LoopkitDecoder::GifData& gifData, int i, std::vector<int>& disposalMethods) {
    FrameInputs in;
    const auto& image = gifData.m_imageBlockList[i];
    const auto* control = LoopkitDecoder::GetGraphicCtrlExt(gifData, i);
    in.transparent = LoopkitDecoder::GetTransparentIndex(control);
    // The transparent index has to be known by now, as it is passed on here; bg is filled in by
    // this call.
    in.table = LoopkitDecoder::GetColorTable(gifData, image, in.transparent, in.bg, false);
    in.indices = LoopkitDecoder::GetDecodedData(image);
    disposalMethods.push_back(LoopkitDecoder::GetDisposalMethod(control, false));
    return in;
}

// Keeps a composed canvas as the decoder keeps its frames, for the canvases after it.
void Keep(LoopkitDecoder::FrameList& frames, const std::shared_ptr<const GifTexture::Colors>& canvas,
          const LoopkitDecoder::GifData& gifData) {
    frames.push_back(std::make_shared<GifTexture>(canvas, gifData.m_logicalScreenWidth, gifData.m_logicalScreenHeight,
                                                  0.1f, engine::FilterMode::Point, engine::TextureWrapMode::Clamp,
                                                  true));
}

giftest::Decoded DecodeWith(LoopkitDecoder::TextureBuilderVersion version, const Bytes& bytes) {
    LoopkitDecoder::Texture_Builder_Version = version;
    auto d = Decode(bytes);
    // The version is shared by the whole decoder, and tests that call Decode directly count on V2
    // being set.
    LoopkitDecoder::Texture_Builder_Version = LoopkitDecoder::TextureBuilderVersion::V2;
    return d;
}

// Reads row y of frame k from left to right, with row 0 at the top of the picture.
std::vector<Color32> Row(const giftest::Decoded& d, int k, int y) {
    std::vector<Color32> row;
    for (int x = 0; x < d.width; ++x) row.push_back(d.At(k, x, y));
    return row;
}

}  // namespace

// 3x2 canvas; frame 0 fills it red with disposal 2; frame 1 is one green pixel at (1,1).
TEST(LoopkitTextureBuilderV2, DisposalTwoRestoresOnlyThePreviousRectangle) {
    // The restored colour depends on the transparent index: with one the rectangle becomes clear,
    // without one (-1) it takes the background entry.
    struct Case {
        int transparent;
        Color32 restored;
    };
    for (const Case c : {Case{3, kClear}, Case{-1, kBg}}) {
        const Bytes bytes = GifTestFile()
                                .Header(3, 2, kColors)
                                .Control(2, 10, c.transparent)
                                .Image(0, 0, 3, 2, {1, 1, 1, 1, 1, 1})
                                .Control(1, 10, c.transparent)
                                .Image(1, 0, 2, 2, {3, 3, 2, 3})
                                .Trailer()
                                .bytes();
        const auto d = Decode(bytes);
        ASSERT_EQ(d.frames.size(), 2u);
        // The second image covers columns 1 and 2, so column 0 shows the restored canvas alone.
        // Index 3 in that image is either the transparent one, which lets the cleared pixel
        // through, or plain blue.
        const Color32 t = c.transparent >= 0 ? kClear : kBlue;
        EXPECT_EQ(Row(d, 1, 0), (std::vector<Color32>{c.restored, t, t}));
        EXPECT_EQ(Row(d, 1, 1), (std::vector<Color32>{c.restored, kGreen, t}));
    }
}

TEST(LoopkitTextureBuilderV2, DisposalOneKeepsWhatTransparentPixelsShow) {
    const Bytes bytes = GifTestFile()
                            .Header(2, 1, kColors)
                            .Control(1, 10, 0)
                            .Image(0, 0, 2, 1, {1, 2})
                            .Control(1, 10, 0)
                            .Image(0, 0, 2, 1, {0, 3})
                            .Control(1, 10, 0)
                            .Image(1, 0, 1, 1, {0})
                            .Trailer()
                            .bytes();
    const auto d = Decode(bytes);
    ASSERT_EQ(d.frames.size(), 3u);
    // Frame 1 changes x = 1 alone, as index 0 at x = 0 lets the red through. Frame 2 is one
    // transparent pixel, so its canvas equals the one before it.
    EXPECT_EQ(Row(d, 0, 0), (std::vector<Color32>{kRed, kGreen}));
    EXPECT_EQ(Row(d, 1, 0), (std::vector<Color32>{kRed, kBlue}));
    EXPECT_EQ(Row(d, 2, 0), (std::vector<Color32>{kRed, kBlue}));
}

// Frame 0 disposal 1, frame 1 disposal 3: frame 2 starts from frame 0's canvas.
TEST(LoopkitTextureBuilderV2, DisposalThreeGoesBackToTheLastKeptFrame) {
    const Bytes bytes = GifTestFile()
                            .Header(2, 1, kColors)
                            .Control(1, 10)
                            .Image(0, 0, 2, 1, {1, 1})
                            .Control(3, 10)
                            .Image(0, 0, 2, 1, {2, 2})
                            .Control(1, 10)
                            .Image(1, 0, 1, 1, {3})
                            .Trailer()
                            .bytes();
    const auto d = Decode(bytes);
    ASSERT_EQ(d.frames.size(), 3u);
    EXPECT_EQ(Row(d, 1, 0), (std::vector<Color32>{kGreen, kGreen}));
    // Blue is drawn at x = 1 alone. Red at x = 0 shows that frame 1 was undone; going on from
    // frame 1 would leave green there.
    EXPECT_EQ(Row(d, 2, 0), (std::vector<Color32>{kRed, kBlue}));
}

TEST(LoopkitTextureBuilderV2, FirstFrameStartsTransparentWhateverTheBackground) {
    // The header names entry 2, green, as background, and the image covers the middle pixel alone.
    // The uncovered pixels must come out clear, not green.
    const Bytes bytes = GifTestFile().Header(3, 1, kColors, 2).Control(0, 10).Image(1, 0, 1, 1, {1}).Trailer().bytes();
    const auto d = Decode(bytes);
    EXPECT_EQ(Row(d, 0, 0), (std::vector<Color32>{kClear, kRed, kClear}));
}

TEST(LoopkitTextureBuilder, InterlacedRowsLandOnTheirPictureRows) {
    // Data rows in pass order; each data row carries its own number as colour index.
    const std::vector<std::vector<int>> rowsByHeight = {
        {0}, {0, 1}, {0, 2, 1}, {0, 2, 1, 3}, {0, 8, 4, 2, 6, 1, 3, 5, 7},
    };
    for (const auto& order : rowsByHeight) {
        const int h = static_cast<int>(order.size());
        Table table;
        // Red is ten times the index, so a decoded pixel tells which data row it came from: 40
        // means data row 4.
        for (int i = 0; i < 16; ++i) table.push_back({std::uint8_t(i * 10), 0, 0});
        Bytes indices;
        for (int dataRow = 0; dataRow < h; ++dataRow) indices.push_back(static_cast<std::uint8_t>(dataRow));
        const Bytes bytes = GifTestFile().Header(1, h, table).Image(0, 0, 1, h, indices, true).Trailer().bytes();
        for (auto version : {LoopkitDecoder::TextureBuilderVersion::V1, LoopkitDecoder::TextureBuilderVersion::V2}) {
            const auto d = DecodeWith(version, bytes);
            for (int dataRow = 0; dataRow < h; ++dataRow) {
                // The mapping is checked first in the helper itself, then through a full decode
                // with the version at hand.
                EXPECT_EQ(LoopkitTextureBuilder::InterlacedRow(dataRow, h), order[dataRow]);
                EXPECT_EQ(d.At(0, 0, order[dataRow]).r, dataRow * 10) << "height " << h << " data row " << dataRow;
            }
        }
    }
}

TEST(LoopkitTextureBuilder, ImagesWiderThanTheCanvasAreClippedAndStayAligned) {
    // The image starts at x = 1 on a canvas 2 wide, so one of its three columns shows. Row 1 has
    // to begin at the fourth index, 3, which is blue; a builder that did not skip the two clipped
    // indices would take the second, 2, and draw green.
    const Bytes bytes = GifTestFile().Header(2, 2, kColors).Image(1, 0, 3, 2, {1, 2, 3, 3, 1, 2}).Trailer().bytes();
    for (auto version : {LoopkitDecoder::TextureBuilderVersion::V1, LoopkitDecoder::TextureBuilderVersion::V2}) {
        const auto d = DecodeWith(version, bytes);
        EXPECT_EQ(d.At(0, 1, 0), kRed);
        EXPECT_EQ(d.At(0, 1, 1), kBlue);
    }
}

TEST(LoopkitTextureBuilderV2, ABadIndexEndsTheFrameAndTheNextStartsFromTheLastGoodCanvas) {
    const Bytes bytes = GifTestFile()
                            .Header(2, 2, kColors)
                            .Control(1, 10)
                            .Image(0, 0, 2, 2, {1, 1, 1, 1})
                            .Control(1, 10)
                            .Image(0, 0, 2, 2, {2, 2, 9, 2})
                            .Control(1, 10)
                            .Image(1, 1, 1, 1, {3})
                            .Trailer()
                            .bytes();
    engine::LogCapture log;
    const auto d = Decode(bytes);
    ASSERT_EQ(d.frames.size(), 3u);
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "[LoopkitTextureBuilderV2] SetPixel error: "));
    // The bad index is the third, at the first pixel of row 1. Row 0 is already green by then and
    // stays so, while row 1 keeps the red of frame 0.
    EXPECT_EQ(Row(d, 1, 0), (std::vector<Color32>{kGreen, kGreen}));
    EXPECT_EQ(Row(d, 1, 1), (std::vector<Color32>{kRed, kRed}));
    // Frame 2 is built over frame 0 and not over the half-drawn frame 1, so the top row is red
    // again instead of green.
    EXPECT_EQ(Row(d, 2, 0), (std::vector<Color32>{kRed, kRed}));
    EXPECT_EQ(Row(d, 2, 1), (std::vector<Color32>{kRed, kBlue}));
}

TEST(LoopkitTextureBuilderV2, RowsBelowTheCanvasAndMissingTablesAreFaults) {
    // The first file's image starts on the last canvas row, so its second row falls below the
    // canvas. The second file has no colour table at all. Both still yield a frame, with the fault
    // in the log.
    const Bytes below = GifTestFile().Header(1, 2, kColors).Image(0, 1, 1, 2, {1, 2}).Trailer().bytes();
    const Bytes noTable = GifTestFile().Header(1, 1).Image(0, 0, 1, 1, {1}).Trailer().bytes();
    for (const Bytes& bytes : {below, noTable}) {
        engine::LogCapture log;
        const auto d = Decode(bytes);
        ASSERT_EQ(d.frames.size(), 1u);
        EXPECT_TRUE(log.Contains("SetPixel error: "));
    }
    // What was drawn before the fault stays: the image row that fits on the canvas is red.
    EXPECT_EQ(Decode(below).At(0, 0, 1), kRed);
}

// Where the two builders meet the disposal rules differently.
TEST(LoopkitTextureBuilderV1, StartsAfreshForDisposalTwoAndAfterDisposalThreeAtFrameOne) {
    // Here the two builders agree: the red of frame 0 is gone and x = 0 is clear. They part on the
    // next file.
    const Bytes disposal2 = GifTestFile()
                                .Header(2, 1, kColors)
                                .Control(2, 10)
                                .Image(0, 0, 2, 1, {1, 1})
                                .Control(1, 10, 0)
                                .Image(1, 0, 1, 1, {3})
                                .Trailer()
                                .bytes();
    const auto v1 = DecodeWith(LoopkitDecoder::TextureBuilderVersion::V1, disposal2);
    const auto v2 = DecodeWith(LoopkitDecoder::TextureBuilderVersion::V2, disposal2);
    EXPECT_EQ(Row(v1, 1, 0), (std::vector<Color32>{kClear, kBlue}));
    EXPECT_EQ(Row(v2, 1, 0), (std::vector<Color32>{kClear, kBlue}));

    // Frame 0 asks for a return to an earlier frame, but there is none. V1 starts afresh, so the
    // uncovered pixel takes the background, entry 0, whereas V2 goes on from frame 0 itself and
    // keeps its red.
    const Bytes disposal3 = GifTestFile()
                                .Header(2, 1, kColors)
                                .Control(3, 10)
                                .Image(0, 0, 2, 1, {1, 1})
                                .Control(1, 10)
                                .Image(1, 0, 1, 1, {3})
                                .Trailer()
                                .bytes();
    EXPECT_EQ(Row(DecodeWith(LoopkitDecoder::TextureBuilderVersion::V1, disposal3), 1, 0), (std::vector<Color32>{kBg, kBlue}));
    EXPECT_EQ(Row(DecodeWith(LoopkitDecoder::TextureBuilderVersion::V2, disposal3), 1, 0), (std::vector<Color32>{kRed, kBlue}));
}

TEST(LoopkitTextureBuilderV1, MissingEntriesAndIndicesTurnIntoBackgroundOrBlack) {
    // Index 9 has no entry: background; indices run out after 3 of 4 pixels: opaque black.
    const Bytes bytes = GifTestFile().Header(2, 2, kColors, 2).RawImage(0, 0, 2, 2, 8, {}).Trailer().bytes();
    const auto empty = DecodeWith(LoopkitDecoder::TextureBuilderVersion::V1, bytes);
    // An empty code stream leaves all four indices 0 (entry 0), which exists.
    EXPECT_EQ(Row(empty, 0, 0), (std::vector<Color32>{kBg, kBg}));

    // Frame 1 after a disposal 3: no base and nothing filled, so gaps get the background or black.
    LoopkitDecoder::GifData data;
    ASSERT_TRUE(LoopkitDecoder::SetGifData(bytes, data, false));
    auto builder = LoopkitTextureBuilder::Create(LoopkitDecoder::TextureBuilderVersion::V1, false);
    // Green differs from entry 0, so a pixel filled with this bg cannot be mistaken for one drawn
    // with index 0.
    const Color32 bg = kGreen;
    const LoopkitDecoder::FrameList before = {empty.frames[0]};
    // The frame number is 1 but the image number is 0, so the file's one image is drawn as if it
    // came second. {3, 0} are the disposals of frames 0 and 1.
    const auto canvas = builder->SetPixel(data, before, 1, {3, 0}, 0, {1, 9, 3}, &kColors, bg, -1);
    // Picture row 0 is canvas row 1.
    EXPECT_EQ((*canvas)[2], kRed);
    // On a canvas 2 wide a pixel sits at canvas row * 2 + x, so the top picture row takes
    // positions 2 and 3 and the bottom one 0 and 1.
    EXPECT_EQ((*canvas)[3], bg);
    EXPECT_EQ((*canvas)[0], kBlue);
    EXPECT_EQ((*canvas)[1], Color32(0, 0, 0, 255));
}

TEST(LoopkitTextureBuilder, ZeroSizedScreensAndImagesDrawNothing) {
    // A screen of width 0 still gives a frame, with an empty pixel list. An image of width 0
    // leaves a canvas of the normal size, clear as a first frame starts.
    const Bytes noWidth = GifTestFile().Header(0, 2, kColors).Image(0, 0, 2, 1, {1, 1}).Trailer().bytes();
    const Bytes emptyImage = GifTestFile().Header(2, 1, kColors).Image(0, 0, 0, 1, {}).Trailer().bytes();
    for (auto version : {LoopkitDecoder::TextureBuilderVersion::V1, LoopkitDecoder::TextureBuilderVersion::V2}) {
        const auto a = DecodeWith(version, noWidth);
        ASSERT_EQ(a.frames.size(), 1u);
        EXPECT_TRUE(a.frames[0]->GetColors()->empty());
        const auto b = DecodeWith(version, emptyImage);
        ASSERT_EQ(b.frames.size(), 1u);
        EXPECT_EQ(Row(b, 0, 0), (std::vector<Color32>{kClear, kClear}));
    }
}

// Screen-covering images are drawn beside their decode on the pool; each must come out as the
// builder draws it in order: an index outside the table keeps the rows before it over the last
// good canvas, and a transparent index shows that canvas through, in either decode.
TEST(LoopkitTextureBuilderV2, ScreenCoveringImagesMatchTheOrderedDrawing) {
    const Bytes bytes = GifTestFile()
                            .Header(2, 3, kColors)
                            .Control(1, 10)
                            .Image(0, 0, 2, 3, {1, 2, 3, 0, 2, 1})
                            .Control(1, 10)
                            .Image(0, 0, 2, 3, {2, 2, 5, 1, 3, 3})
                            .Control(1, 10, 0)
                            .Image(0, 0, 2, 3, {0, 3, 1, 0, 0, 0})
                            .Control(1, 10)
                            .Image(0, 0, 2, 3, {3, 3, 2, 2, 1, 1}, true)
                            .Trailer()
                            .bytes();
    for (bool onPool : {true, false}) {
        LoopkitDecoder::DecodeImagesOnPool = onPool;
        engine::LogCapture log;
        const auto d = Decode(bytes);
        // Put back ahead of the assertions: a failing ASSERT leaves the test at once and would
        // carry false over to later tests.
        LoopkitDecoder::DecodeImagesOnPool = true;
        ASSERT_EQ(d.frames.size(), 4u);
        EXPECT_EQ(Row(d, 0, 0), (std::vector<Color32>{kRed, kGreen})) << onPool;
        EXPECT_EQ(Row(d, 0, 2), (std::vector<Color32>{kGreen, kRed})) << onPool;
        // Index 5 is the third of frame 1, so row 0 is drawn green while row 1 keeps frame 0's
        // blue and its entry 0.
        EXPECT_EQ(Row(d, 1, 0), (std::vector<Color32>{kGreen, kGreen})) << onPool;
        EXPECT_EQ(Row(d, 1, 1), (std::vector<Color32>{kBlue, kBg})) << onPool;
        EXPECT_TRUE(log.Contains("colour index 5 outside the colour table of 4")) << onPool;
        // Frame 2 shows frame 0 through, the last canvas drawn without fault.
        EXPECT_EQ(Row(d, 2, 0), (std::vector<Color32>{kRed, kBlue})) << onPool;
        // Index 0 is transparent in this frame, so the grey at x = 1 is not drawn by it: it is
        // frame 0's own entry 0 showing through.
        EXPECT_EQ(Row(d, 2, 1), (std::vector<Color32>{kRed, kBg})) << onPool;
        // Interlaced rows 0, 2, 1.
        EXPECT_EQ(Row(d, 3, 0), (std::vector<Color32>{kBlue, kBlue})) << onPool;
        EXPECT_EQ(Row(d, 3, 1), (std::vector<Color32>{kRed, kRed})) << onPool;
        EXPECT_EQ(Row(d, 3, 2), (std::vector<Color32>{kGreen, kGreen})) << onPool;
    }
}

// Composing a canvas a row per step (as the stepped decode does with large canvases) draws exactly
// what composing it at once draws, with either builder, through every disposal, transparency,
// interlacing, clipping and fault, and builds on the same canvases afterwards.
TEST(LoopkitTextureBuilder, ComposingInSlicesDrawsWhatComposingAtOnceDraws) {
    const Bytes disposals = DisposalsFile();
    const Bytes faults = FaultsFile();
    using Version = LoopkitDecoder::TextureBuilderVersion;
    for (const auto& [version, withFaults] :
         {std::pair{Version::V1, false}, std::pair{Version::V1, true}, std::pair{Version::V2, false},
          std::pair{Version::V2, true}}) {
        SCOPED_TRACE(testing::Message() << (version == Version::V1 ? "V1" : "V2") << (withFaults ? " faults" : ""));
        const Bytes& bytes = withFaults ? faults : disposals;
        LoopkitDecoder::GifData gifData;
        ASSERT_TRUE(LoopkitDecoder::SetGifData(bytes, gifData, false));
        // Two builders with a frame list each keep the runs apart, so a wrong canvas in one also
        // affects what is built on it later and is not covered up by the other.
        const auto whole = LoopkitTextureBuilder::Create(version, false);
        const auto sliced = LoopkitTextureBuilder::Create(version, false);
        LoopkitDecoder::FrameList wholeFrames, slicedFrames;
        std::vector<int> disposalMethods;
        engine::LogCapture log;
        for (int i = 0; i < static_cast<int>(gifData.m_imageBlockList.size()); ++i) {
            const FrameInputs in = Inputs(gifData, i, disposalMethods);
            // i goes in twice, as the frame number and as the image number. A fault still returns
            // a canvas, so the result must not be null for the faulty file either.
            const auto expected = whole->SetPixel(gifData, wholeFrames, i, disposalMethods, i, in.indices, in.table,
                                                  in.bg, in.transparent);
            const auto composition = sliced->BeginSetPixel(gifData, slicedFrames, i, disposalMethods, i, in.indices,
                                                           in.table, in.bg, in.transparent);
            // Starts at 1 because the call that returns true ends the loop without being counted
            // in it. Take comes after that call, when the canvas is complete.
            int steps = 1;
            while (!composition->Step(1)) ++steps;
            const auto got = composition->Take();
            ASSERT_TRUE(expected && got);
            EXPECT_EQ(*got, *expected) << "frame " << i;
            // A row a step: the copy alone takes a step per canvas row from the second frame on.
            if (i > 0 || version == Version::V1) {
                // The first V2 frame has no earlier canvas to copy, so no lower bound is set for
                // it.
                EXPECT_GE(steps, gifData.m_logicalScreenHeight) << "frame " << i;
            }
            Keep(wholeFrames, expected, gifData);
            Keep(slicedFrames, got, gifData);
        }
        // Only the builder in use reports faults; the alternative one draws them as background.
        EXPECT_EQ(log.Contains("SetPixel error: "), withFaults && version == Version::V2);
    }
}

// An image's layer, made beside its decode on the pool, merged by the builder draws exactly what
// the ordered drawing draws, composed at once or a row per step: through every disposal (a restore
// of a frame before the last one, a restored rectangle under a transparent image, a first frame
// over the blank canvas), clipping at the right edge and an image starting past it. Images the
// ordered drawing reports as faulty get no layer.
TEST(LoopkitTextureBuilderV2, MergedLayersDrawWhatTheOrderedDrawingDraws) {
    // Image 2 starts from image 0's canvas, as image 1 has disposal 3. Image 3 lies partly over
    // the rectangle that image 2's disposal 2 restores, and its transparent index 1 lets that
    // show. Image 4 spans x = 3 to 6 on a canvas 5 wide, so two of its columns show, and image 5
    // starts at x = 6 and shows nothing.
    const Bytes restores = GifTestFile()
                               .Header(5, 4, kColors)
                               .Control(1, 10, 0)
                               .Image(1, 1, 3, 2, {1, 0, 2, 0, 3, 0})
                               .Control(3, 10, 3)
                               .Image(0, 0, 5, 4, {3, 3, 2, 2, 1, 1, 3, 3, 3, 3, 0, 1, 2, 3, 1, 2, 2, 2, 3, 3})
                               .Control(2, 10)
                               .Image(2, 0, 3, 3, {2, 1, 2, 1, 2, 1, 2, 1, 2})
                               .Control(2, 10, 1)
                               .Image(1, 1, 4, 3, {1, 1, 0, 3, 1, 2, 1, 1, 0, 0, 1, 3}, true)
                               .Control(1, 10, 2)
                               .Image(3, 2, 4, 2, {0, 1, 2, 3, 3, 2, 1, 0})
                               .Control(1, 10)
                               .Image(6, 0, 2, 2, {1, 2, 3, 1})
                               .Trailer()
                               .bytes();
    const struct {
        const char* name;
        Bytes bytes;
        // Tells for each image whether ComposeLayer gives a layer. In the faults file the second
        // image has an index outside the table, the third a row below the canvas, and the last has
        // both and too few indices as well.
        std::vector<bool> layered;
    } cases[] = {
        {"disposals", DisposalsFile(), {true, true, true, true}},
        {"faults", FaultsFile(), {true, false, false, true, false}},
        {"restores", restores, {true, true, true, true, true, true}},
    };
    for (const auto& c : cases) {
        for (bool sliced : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.name << (sliced ? " a row per step" : " at once"));
            LoopkitDecoder::GifData gifData;
            ASSERT_TRUE(LoopkitDecoder::SetGifData(c.bytes, gifData, false));
            // layered is read by image number below, so the counts have to match before the loop
            // starts.
            ASSERT_EQ(gifData.m_imageBlockList.size(), c.layered.size());
            const auto ordered = LoopkitTextureBuilder::Create(LoopkitDecoder::TextureBuilderVersion::V2, false);
            const auto merging = LoopkitTextureBuilder::Create(LoopkitDecoder::TextureBuilderVersion::V2, false);
            LoopkitDecoder::FrameList orderedFrames, mergedFrames;
            std::vector<int> disposalMethods;
            engine::LogCapture log;
            for (int i = 0; i < static_cast<int>(gifData.m_imageBlockList.size()); ++i) {
                const FrameInputs in = Inputs(gifData, i, disposalMethods);
                const auto expected = ordered->SetPixel(gifData, orderedFrames, i, disposalMethods, i, in.indices,
                                                        in.table, in.bg, in.transparent);
                // The call gets the parsed file and the image's indices but no earlier canvas, so
                // a layer does not depend on the frames before it.
                auto layer = LoopkitTextureBuilder::ComposeLayer(gifData, i, in.indices);
                EXPECT_EQ(layer != nullptr, c.layered[i]) << "frame " << i;
                // Has to come before BeginSetPixel for the same image. A null layer is handed over
                // too, and the canvas must still match the ordered drawing, faults included.
                merging->GiveLayer(std::move(layer));
                const auto composition = merging->BeginSetPixel(gifData, mergedFrames, i, disposalMethods, i,
                                                                in.indices, in.table, in.bg, in.transparent);
                // Step does the work, so the body is empty. 1 << 20 is far above the 20 pixels of
                // the largest canvas here, which stands for composing at once; 1 gives a row per
                // step.
                while (!composition->Step(sliced ? 1 : std::size_t{1} << 20)) {
                }
                const auto got = composition->Take();
                ASSERT_TRUE(expected && got);
                EXPECT_EQ(*got, *expected) << "frame " << i;
                // The two lists grow separately, so later images test the merging on canvases that
                // came from merging.
                Keep(orderedFrames, expected, gifData);
                Keep(mergedFrames, got, gifData);
            }
        }
    }
}
