/*
 * Checks the picture operations on small textures whose results can be worked out by hand: size
 * rules, crops, turns, resampling, conversions and thumbnails. Most tests build a source with
 * known pixels, run one operation and compare sides and pixels exactly, so a change in rounding
 * counts as a failure. Numbered makes sources whose pixels carry their own position, and At reads
 * a single pixel back. The tests also pin down who keeps the source: some resize calls release it,
 * while the thumbnail and crop calls leave it alone. Near the end, a plain resampler serves as the
 * reference for the 32-bit one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "engine/Debug.h"
#include "engine/codec/PictureCodec.h"
#include "imaging/texture/ImageCrop.h"
#include "imaging/texture/ImageResize.h"
#include "imaging/texture/ImageResizeAndRotate.h"
#include "imaging/texture/ImageRotate.h"
#include "imaging/texture/ImageThumbnail.h"
#include "imaging/texture/SizeRules.h"
#include "imaging/texture/TextureConverter.h"

namespace {

using engine::Color32;
using engine::Ref;
using engine::Texture2D;
using engine::Vector2;
using Rastel::Enum;
using Rastel::PictureSize;

// Every pixel tells where it came from: r = x, g = y (mod 256), b marks the half.
Ref<Texture2D> Numbered(int width, int height) {
    // Red and green wrap at 256, so column 0 and column 256 have the same red. Blue changes at
    // width / 2: in a 1920-wide picture columns 0 to 959 hold 10 and columns 960 to 1919 hold 20.
    Ref<Texture2D> texture = engine::New<Texture2D>(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            texture->Pixels()[static_cast<std::size_t>(y) * width + x] = {
                static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), static_cast<std::uint8_t>(x < width / 2 ? 10 : 20),
                255};
    texture->Apply();
    return texture;
}

Color32 At(const Texture2D& texture, int x, int y) {
    // Pixels lie row by row, so an x past the width would silently read from the next row.
    return texture.Pixels()[static_cast<std::size_t>(y) * texture.width() + x];
}

TEST(SizeRulesTest, LongestSideTruncatesInFloats) {
    struct Case {
        int w, h, size;
        PictureSize expected;
    };
    // The longer side becomes the given size and the other follows in proportion, with its
    // fraction cut off. For 1920 x 1080 at 180 the height is 1080 * 180 / 1920 = 101.25, so 101;
    // for 333 x 1000 at 128 the width is 42.6, so 42.
    const Case cases[] = {{1000, 500, 128, {128, 64}},   {333, 1000, 128, {42, 128}},
                          {1920, 1080, 180, {180, 101}}, {3024, 4032, 1920, {1440, 1920}},
                          {500, 500, 64, {64, 64}}};
    for (const Case& c : cases)
        EXPECT_EQ(Rastel::SizeRules::LongestSide(c.w, c.h, c.size), c.expected) << c.w << "x" << c.h;
}

TEST(SizeRulesTest, CropSizeByRatioTable) {
    struct Case {
        int w, h;
        Vector2 ratio;
        PictureSize expected;
    };
    // One side is kept and the other cut to fit the ratio. 1920 x 1080 at 3:4 keeps the height and
    // takes 1080 * 3 / 4 = 810 as its width; 1080 x 1920 at 16:9 keeps the width and takes 1080 *
    // 9 / 16 = 607.5, cut to 607.
    const Case cases[] = {
        {1920, 1080, {1, 1}, {1080, 1080}}, {1920, 1080, {3, 4}, {810, 1080}},
        {1080, 1920, {16, 9}, {1080, 607}}, {1000, 1000, {4, 3}, {1000, 750}},  // 749 in doubles
        {1000, 1000, {1, 1}, {1000, 1000}}, {1080, 1920, {1, 1}, {1080, 1080}},
        {640, 480, {4, 3}, {640, 480}},
        // A ratio part of zero or a zero side divides by nothing: the size stays.
        {640, 480, {0, 3}, {640, 480}},     {640, 480, {4, 0}, {640, 480}}, {0, 480, {4, 3}, {0, 480}},
    };
    for (const Case& c : cases) {
        // _GetSizeByRatio writes its result into the width and height it is given, so it gets
        // copies and the case stays intact for the failure message.
        int w = c.w, h = c.h;
        Rastel::ImageCrop::_GetSizeByRatio(w, h, c.ratio);
        EXPECT_EQ((PictureSize{w, h}), c.expected) << c.w << "x" << c.h << " at " << c.ratio.x << ":" << c.ratio.y;
    }
}

TEST(ImageRotateTest, QuarterTurnsOfThreeByTwo) {
    // Bottom row A B C, top row D E F.
    const Color32 A{1, 0, 0, 255}, B{2, 0, 0, 255}, C{3, 0, 0, 255}, D{4, 0, 0, 255}, E{5, 0, 0, 255},
        F{6, 0, 0, 255};
    Ref<Texture2D> source = engine::New<Texture2D>(3, 2);
    const Color32 pixels[] = {A, B, C, D, E, F};
    source->SetPixels32(pixels);
    struct Case {
        Enum::Rotation rotation;
        int width, height;
        std::vector<Color32> expected;
    };
    // Expected pixels are listed from the bottom row up. Turning Left, D at (0, 1) lands at (0, 0)
    // and A at (0, 0) at (1, 0), so the first row reads D A. Turning Right, A lands at (0, 2), the
    // fifth entry.
    const Case cases[] = {
        {Enum::Rotation::Left, 2, 3, {D, A, E, B, F, C}},
        {Enum::Rotation::Right, 2, 3, {C, F, B, E, A, D}},
        {Enum::Rotation::HalfCircle, 3, 2, {F, E, D, C, B, A}},
        {Enum::Rotation::None, 3, 2, {A, B, C, D, E, F}},
    };
    for (const Case& c : cases) {
        Ref<Texture2D> turned = Rastel::ImageRotate::RotateImage(source.Get(), c.rotation);
        ASSERT_TRUE(turned);
        // Even None has to give a texture of its own, so that a caller can change or release
        // either one without touching the other.
        EXPECT_NE(turned.Get(), source.Get());
        // The sides are checked apart from the colours, since 3 x 2 and 2 x 3 both hold six pixels
        // and the list alone would not show the shape.
        EXPECT_EQ(turned->width(), c.width);
        EXPECT_EQ(turned->height(), c.height);
        EXPECT_EQ(turned->GetPixels32(), c.expected) << static_cast<int>(c.rotation);
    }
}

TEST(ImageRotateTest, QuarterTurnsMatchTheIndexRuleAtEverySizeAroundTheBlocks) {
    // The turn moves 4x4 blocks and finishes the edges pixel by pixel: sizes below, at and past
    // the block size, odd on either side, each checked against the rule itself. One buffer is
    // reused throughout, from larger to smaller pictures and back.
    std::vector<Color32> turned(1000, Color32{9, 9, 9, 9});
    for (const auto& [w, h] : {std::pair{1, 1}, {3, 5}, {4, 4}, {5, 9}, {8, 4}, {13, 7}, {16, 17}, {2, 30}}) {
        std::vector<Color32> source(static_cast<std::size_t>(w * h));
        // Both sides stay below 256, so no two pixels of a picture are equal and a single
        // misplaced one is noticed.
        for (int p = 0; p < w * h; ++p)
            source[static_cast<std::size_t>(p)] = Color32(static_cast<std::uint8_t>(p % w), static_cast<std::uint8_t>(p / w), 7, 255);
        for (const Enum::Rotation rotation : {Enum::Rotation::Left, Enum::Rotation::Right}) {
            Rastel::ImageRotate::TurnInto(source, w, h, rotation, turned);
            // The buffer comes in with 1000 entries at first and later with the size of the turn
            // before, so TurnInto has to set the size itself. The assertion also guards the
            // indexing below.
            ASSERT_EQ(turned.size(), source.size());
            // i is the row and k the column of the turned picture, which is h wide; hence i * h +
            // k. The lines below run the rule backwards, from a target to its source. For 3 x 5,
            // target (0, 0) comes from source (0, 4) when turning Left and from (2, 0) when
            // turning Right.
            for (int i = 0; i < w; ++i)
                for (int k = 0; k < h; ++k) {
                    // A source pixel (x, y) lands at (h - 1 - y, x) turning Left, (y, w - 1 - x) turning Right.
                    const int x = rotation == Enum::Rotation::Left ? i : w - 1 - i;
                    const int y = rotation == Enum::Rotation::Left ? h - 1 - k : k;
                    ASSERT_EQ(turned[static_cast<std::size_t>(i * h + k)], source[static_cast<std::size_t>(y * w + x)])
                        << w << "x" << h << " turning " << static_cast<int>(rotation) << " at " << k << "," << i;
                }
        }
        // Turning back restores the picture.
        const auto left = Rastel::ImageRotate::Turn(source, w, h, Enum::Rotation::Left);
        // The picture turned left is h wide and w high, so its sides are passed in swapped order.
        EXPECT_EQ(Rastel::ImageRotate::Turn(left, h, w, Enum::Rotation::Right), source) << w << "x" << h;
    }
    // Colours that are not width x height come back as they are.
    const std::vector<Color32> odd(5, Color32{1, 2, 3, 4});
    // Five colours do not make up 2 x 2, so there is no row length to turn them by.
    EXPECT_EQ(Rastel::ImageRotate::Turn(odd, 2, 2, Enum::Rotation::Left), odd);
}

TEST(ImageRotateTest, SequenceFormTurnsLeftForNoneAndKeepsTheSize) {
    // A square keeps its sides in a quarter turn, so only the order of the colours is at stake.
    // All four pixels differ, which makes the Left and Right results distinct.
    Ref<Texture2D> square = Numbered(2, 2);
    const auto left = Rastel::ImageRotate::RotateImageToColor32(square.Get(), Enum::Rotation::Left);
    const auto right = Rastel::ImageRotate::RotateImageToColor32(square.Get(), Enum::Rotation::Right);
    EXPECT_EQ(Rastel::ImageRotate::RotateColors_IEnumerable(square.Get(), Enum::Rotation::None), left);
    EXPECT_EQ(Rastel::ImageRotate::RotateColors_IEnumerable(square.Get(), Enum::Rotation::Right), right);

    Ref<Texture2D> wide = Numbered(3, 2);
    // The result is the very texture passed in, unlike RotateImage, which makes a new one.
    EXPECT_EQ(Rastel::ImageRotate::RotateImage_IEnumerable(wide.Get(), Enum::Rotation::Left), wide.Get());
    EXPECT_EQ(wide->width(), 3);
    EXPECT_EQ(wide->height(), 2);
}

TEST(ImageResizeTest, ThirtyTwoBitLerpTruncatesTowardZero) {
    // Two neighbours black and white; a 3-wide destination reads the middle at t = 0.5... and
    // position 2 * (1 / 3) lands between them too.
    Ref<Texture2D> source = engine::New<Texture2D>(2, 2);
    const Color32 black{0, 0, 0, 255}, white{255, 255, 255, 255};
    // Both rows are the same, so the vertical blend changes nothing and only the horizontal one is
    // measured.
    const Color32 pixels[] = {black, white, black, white};
    source->SetPixels32(pixels);
    Ref<Texture2D> halfway = Rastel::ImageResize::Resampled32(source.Get(), 2, 2);
    // 2-wide destination: fx = 1 / (2 / 1) = 0.5; column 1 reads at 0.5.
    EXPECT_EQ(At(*halfway, 0, 0), black);
    // 0 + 255 * 0.5 is 127.5, which the 32-bit form cuts to 127.
    EXPECT_EQ(At(*halfway, 1, 0), (Color32{127, 127, 127, 255}));
    // The float form rounds once instead.
    Ref<Texture2D> rounded = Rastel::ImageResize::Resampled(source.Get(), 2, 2);
    // The same 127.5 goes up to 128 here, so the two forms cannot stand in for each other where
    // pixels are compared exactly.
    EXPECT_EQ(At(*rounded, 1, 0), (Color32{128, 128, 128, 255}));
}

TEST(ImageResizeTest, MappingKeepsTheLastSourceColumnOutOfReach) {
    // Source columns hold 0, 100, 200; a 3-wide destination reads at 0, 2/3 and 4/3.
    Ref<Texture2D> source = engine::New<Texture2D>(3, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) source->Pixels()[y * 3 + x] = {static_cast<std::uint8_t>(x * 100), 0, 0, 255};
    // The step is (3 - 1) / 3, so the last destination column reads at 4/3 and not at 2. Since the
    // position stays below the last source column, the right-hand neighbour needed for the blend
    // always exists.
    Ref<Texture2D> result = Rastel::ImageResize::Resampled32(source.Get(), 3, 2);
    EXPECT_EQ(At(*result, 0, 0).r, 0);
    EXPECT_EQ(At(*result, 1, 0).r, 66);   // 0 + 100 * 0.6666667, cut
    EXPECT_EQ(At(*result, 2, 0).r, 133);  // 100 + 100 * 0.3333333, cut
}

TEST(ImageResizeTest, ResizeReleasesTheSourceAndRefusesEmptySizes) {
    Ref<Texture2D> source = Numbered(40, 20);
    Ref<Texture2D> result = Rastel::ImageResize::ResizeTexture32(source.Get(), 10, 5);
    ASSERT_TRUE(result);
    // Only the raw pointer was passed, yet the Ref now tests false: the resize destroyed the
    // source. A caller must not use its texture after a successful call.
    EXPECT_FALSE(source);
    EXPECT_EQ(result->width(), 10);

    Ref<Texture2D> kept = Numbered(40, 20);
    engine::LogCapture log;
    // A refused size gives null and leaves the source alive, so after a failure the caller still
    // has its picture.
    EXPECT_FALSE(Rastel::ImageResize::ResizeTexture(kept.Get(), 0, 5));
    EXPECT_TRUE(kept);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "[ImageResize]"));
}

TEST(ImageResizeTest, OnePixelSourceRepeatsItsPixel) {
    // With one column and one row, w - 1 and h - 1 are zero and there is no neighbour to blend
    // with. The usual step and lookup do not apply, and the single pixel has to fill the whole
    // result.
    Ref<Texture2D> source = engine::New<Texture2D>(1, 1);
    source->Pixels()[0] = {9, 8, 7, 255};
    Ref<Texture2D> result = Rastel::ImageResize::Resampled32(source.Get(), 4, 3);
    for (const Color32& c : result->Pixels()) EXPECT_EQ(c, (Color32{9, 8, 7, 255}));
}

TEST(ImageResizeTest, KeepRatioCentresOnTransparentBlack) {
    Ref<Texture2D> source = engine::New<Texture2D>(200, 100);
    // One colour throughout survives any resampling unchanged, so the checks below see only where
    // the picture was placed.
    for (Color32& c : source->Pixels()) c = {200, 100, 50, 255};
    Ref<Texture2D> result = Rastel::ImageResize::ResizeTexture32_KeepRatio(source.Get(), 100, 100);
    ASSERT_TRUE(result);
    EXPECT_FALSE(source);
    ASSERT_EQ(result->width(), 100);
    ASSERT_EQ(result->height(), 100);
    // 200 x 100 fits into 100 x 100 as 100 x 50, which leaves 50 spare rows, 25 below and 25
    // above. The picture fills rows 25 to 74, and the rows tested here lie just outside it and at
    // the far edges.
    for (int y : {0, 24, 75, 99}) EXPECT_EQ(At(*result, 50, y), (Color32{0, 0, 0, 0})) << y;
    for (int y : {25, 50, 74}) EXPECT_EQ(At(*result, 50, y), (Color32{200, 100, 50, 255})) << y;
}

TEST(ImageResizeTest, KeepRatioPutsAnOddSpareRowAtTheTop) {
    Ref<Texture2D> source = engine::New<Texture2D>(40, 20);
    for (Color32& c : source->Pixels()) c = {1, 1, 1, 255};
    // 40x20 into 10x6: fitted 10x5, placed at y = trunc(0.5) = 0.
    Ref<Texture2D> result = Rastel::ImageResize::ResizeTexture_KeepRatio(source.Get(), 10, 6);
    EXPECT_EQ(At(*result, 0, 0).a, 255);
    EXPECT_EQ(At(*result, 0, 5).a, 0);
}

TEST(ImageResizeAndRotateTest, ThumbnailSizesAndTurn) {
    Ref<Texture2D> source = Numbered(1920, 1080);
    Ref<Texture2D> flat = Rastel::ImageResizeAndRotate::ResizeAndRotate_GraphicsBlit(source.Get(), 180);
    EXPECT_EQ((PictureSize{flat->width(), flat->height()}), (PictureSize{180, 101}));
    // The limit of 180 is on the longest side, whichever way the picture ends up: 180 x 101 turned
    // a quarter is 101 x 180.
    Ref<Texture2D> turned =
        Rastel::ImageResizeAndRotate::ResizeAndRotate_GraphicsBlit(source.Get(), 180, Enum::Rotation::Left);
    EXPECT_EQ((PictureSize{turned->width(), turned->height()}), (PictureSize{101, 180}));
    // The source's right edge (blue 20) becomes the top edge.
    EXPECT_EQ(At(*turned, 50, 179).b, 20);
    EXPECT_EQ(At(*turned, 50, 0).b, 10);
    // Unlike ResizeTexture32, these calls leave the source to the caller, who can make several
    // thumbnails from one picture.
    EXPECT_TRUE(source);

    Ref<Texture2D> cpu = Rastel::ImageResizeAndRotate::ResizeAndRotate(source.Get(), 180, Enum::Rotation::Right);
    EXPECT_EQ((PictureSize{cpu->width(), cpu->height()}), (PictureSize{101, 180}));
    EXPECT_TRUE(source);
    EXPECT_FALSE(Rastel::ImageResizeAndRotate::ResizeAndRotate(nullptr));
}

TEST(TextureConverterTest, RenderTargetKeepsSizeForNonPositiveSizes) {
    Ref<Texture2D> source = Numbered(30, 20);
    // Zero and negative sizes both mean that the size is not to be changed.
    for (int size : {0, -5}) {
        auto target = Rastel::TextureConverter::Texture2DToRenderTexture(source.Get(), size);
        EXPECT_EQ((PictureSize{target->width(), target->height()}), (PictureSize{30, 20}));
    }
    auto smaller = Rastel::TextureConverter::Texture2DToRenderTexture(source.Get(), 15);
    EXPECT_EQ((PictureSize{smaller->width(), smaller->height()}), (PictureSize{15, 10}));
    Ref<Texture2D> back = Rastel::TextureConverter::TextureToTexture2D(source.Get());
    EXPECT_EQ(back->GetPixels32(), source->GetPixels32());
    // The conversions must not leave a render target active once they return.
    EXPECT_EQ(engine::RenderTexture::active(), nullptr);
}

TEST(TextureConverterTest, ColourArraysMustMatchTheSize) {
    const std::vector<Color32> six(6, Color32{1, 2, 3, 4});
    auto texture = Rastel::TextureConverter::Color32ArrayToTexture2D(six, 3, 2);
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->filterMode(), engine::FilterMode::Point);
    EXPECT_EQ(texture->GetPixels32(), six);
    engine::LogCapture log;
    // 4 x 2 needs eight colours and there are six, so the result is null.
    EXPECT_FALSE(Rastel::TextureConverter::Color32ArrayToTexture2D(six, 4, 2));
    // Here the count does match, zero for zero, but a picture without pixels is refused as well.
    EXPECT_FALSE(Rastel::TextureConverter::ColorArrayToTexture2D({}, 0, 0));
}

TEST(ImageCropTest, CentreBlocksFromTheLowerLeft) {
    Ref<Texture2D> wide = Numbered(1920, 1080);
    Ref<Texture2D> square = Rastel::ImageCrop::CropTexture2D(wide.Get(), {1, 1});
    ASSERT_EQ((PictureSize{square->width(), square->height()}), (PictureSize{1080, 1080}));
    // The spare width is 1920 - 1080 = 840, half of it on either side, so the block starts at
    // column 420 and its last column is 420 + 1079 = 1499.
    EXPECT_EQ(square->GetPixel(0, 0), wide->GetPixel(420, 0));
    EXPECT_EQ(square->GetPixel(1079, 1079), wide->GetPixel(1499, 1079));
    EXPECT_EQ(square->wrapMode(), engine::TextureWrapMode::Clamp);

    Ref<Texture2D> tall = Numbered(1080, 1920);
    auto target = Rastel::TextureConverter::Texture2DToRenderTexture(tall.Get());
    Ref<Texture2D> banner = Rastel::ImageCrop::CropRenderTextureToTexture2D(target.Get(), {16, 9});
    ASSERT_EQ((PictureSize{banner->width(), banner->height()}), (PictureSize{1080, 607}));
    // (1920 - 607) / 2 is 656.5, cut to 656, so the odd spare row stays above the block. Green
    // repeats only every 256 rows, which is enough to tell row 656 from its neighbours.
    EXPECT_EQ(At(*banner, 5, 0), At(*tall, 5, 656));
    // The crop leaves its source target active, so code that goes on reading afterwards reads from
    // that target.
    EXPECT_EQ(engine::RenderTexture::active(), target.Get());

    auto croppedTarget = Rastel::ImageCrop::CropRenderTexture(target.Get(), {16, 9});
    EXPECT_EQ((PictureSize{croppedTarget->width(), croppedTarget->height()}), (PictureSize{1080, 607}));
    // The active target is shared state: it is reset here so that it does not carry over into
    // other tests, one of which expects none.
    engine::RenderTexture::active(nullptr);

    Ref<Texture2D> whole = Numbered(50, 50);
    // A ratio the picture already has leaves nothing to cut, and every pixel must come through
    // unchanged.
    EXPECT_EQ(Rastel::ImageCrop::CropTexture2D(whole.Get(), {1, 1})->GetPixels32(), whole->GetPixels32());
    EXPECT_FALSE(Rastel::ImageCrop::CropTexture2D(nullptr, {1, 1}));
}

class ImageThumbnailTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Seed and test name together keep apart the folders of different tests and, mostly, of
        // different runs. The folder is not created here, so saving a thumbnail has to make the
        // whole path itself.
        m_Folder = std::filesystem::temp_directory_path() /
                   ("lumora-thumb-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(m_Folder);
    }
    void TearDown() override { std::filesystem::remove_all(m_Folder); }
    std::filesystem::path m_Folder;
};

TEST_F(ImageThumbnailTest, NamedAfterTheSourceInTheSubFolder) {
    Ref<Texture2D> source = Numbered(400, 200);
    // No file is written at this path. It only supplies the folder and the name for the thumbnail;
    // the picture comes from the texture.
    const std::string origin = (m_Folder / "Gif" / "clip.01.gif").string();
    ASSERT_TRUE(Rastel::ImageThumbnail::SaveThumbnail_Texture2D(origin, "GifThumbnails", source.Get(), 100,
                                                                Enum::Rotation::Right));
    // Only the last extension is replaced, so the .01 in the middle of the name stays.
    const auto png = m_Folder / "Gif" / "GifThumbnails" / "clip.01.png";
    engine::Picture picture = engine::PictureCodec::Load(png);
    // 400 x 200 with a longest side of 100 gives 100 x 50, and the quarter turn makes that 50 x
    // 100.
    EXPECT_EQ(picture.width, 50);
    EXPECT_EQ(picture.height, 100);
    EXPECT_TRUE(source);

    ASSERT_TRUE(Rastel::ImageThumbnail::SaveThumbnail(origin, "GifThumbnails", source.Get(), Enum::ImageFormat::JPG));
    EXPECT_TRUE(std::filesystem::exists(m_Folder / "Gif" / "GifThumbnails" / "clip.01.jpg"));
    EXPECT_FALSE(Rastel::ImageThumbnail::SaveThumbnail(origin, "GifThumbnails", nullptr));
    // A bare file name has no folder in front, and the result is then a relative path.
    EXPECT_EQ(Rastel::ImageThumbnail::ThumbnailPath("clip.gif", "Thumbs", Enum::ImageFormat::PNG), "Thumbs/clip.png");
}

}  // namespace

namespace {

// The resample written straight from its definition, one channel at a time.
std::vector<engine::Color32> ReferenceResample32(const Texture2D& source, int W, int H) {
    const int w = source.width(), h = source.height();
    // The step is (h - 1) / H, written as the inverse of a quotient. Results are compared exactly,
    // and another order of the float operations could round differently and move a cut channel by
    // one. Both source sides have to be at least 2.
    const float fy = 1.0f / (static_cast<float>(H) / static_cast<float>(h - 1));
    const float fx = 1.0f / (static_cast<float>(W) / static_cast<float>(w - 1));
    // Each blend is cut, not just the last one. With t = 0.5 both ways, the pairs 0, 1 and 1, 2
    // give 0 and 1, and these give 0; cutting once at the end would give 1.
    auto lerp = [](float a, float b, float t) { return std::trunc(a + (b - a) * t); };
    std::vector<engine::Color32> out(static_cast<std::size_t>(W) * H);
    const auto src = source.Pixels();
    for (int y = 0; y < H; ++y) {
        const float sy = fy * static_cast<float>(y);
        const int y0 = static_cast<int>(std::floor(sy));
        const float ty = sy - static_cast<float>(y0);
        for (int x = 0; x < W; ++x) {
            const float sx = fx * static_cast<float>(x);
            const int x0 = static_cast<int>(std::floor(sx));
            const float tx = sx - static_cast<float>(x0);
            const auto& p00 = src[y0 * w + x0];
            const auto& p01 = src[y0 * w + x0 + 1];
            // sy stays below h - 1 and sx below w - 1, so the row above and the column to the
            // right are still inside the source.
            const auto& p10 = src[(y0 + 1) * w + x0];
            const auto& p11 = src[(y0 + 1) * w + x0 + 1];
            std::uint8_t channel[4];
            for (int k = 0; k < 4; ++k) {
                auto get = [k](const engine::Color32& c) { return static_cast<float>((&c.r)[k]); };
                const float c0 = lerp(get(p00), get(p01), tx);
                const float c1 = lerp(get(p10), get(p11), tx);
                channel[k] = static_cast<std::uint8_t>(lerp(c0, c1, ty));
            }
            out[static_cast<std::size_t>(y) * W + x] = {channel[0], channel[1], channel[2], channel[3]};
        }
    }
    return out;
}

TEST(ImageResizeTest, ThirtyTwoBitResampleMatchesItsDefinitionOnNoise) {
    Ref<Texture2D> source = engine::New<Texture2D>(37, 23);
    // A fixed seed gives the same noise on every run, so a mismatch can be repeated. The unsigned
    // product wraps around by definition.
    std::uint32_t seed = 12345;
    for (auto& c : source->Pixels()) {
        seed = seed * 1664525u + 1013904223u;
        // Alpha is noise too, so a resampler that treats it as always opaque fails.
        c = {static_cast<std::uint8_t>(seed >> 24), static_cast<std::uint8_t>(seed >> 16),
             static_cast<std::uint8_t>(seed >> 8), static_cast<std::uint8_t>(seed)};
    }
    // The sizes narrow while heightening, enlarge both sides by different factors, shrink hard,
    // and grow to a tall picture, so the fractions differ from case to case.
    for (auto [W, H] : {std::pair{17, 29}, {80, 50}, {5, 3}, {360, 640}}) {
        Ref<Texture2D> result = Rastel::ImageResize::Resampled32(source.Get(), W, H);
        EXPECT_EQ(result->GetPixels32(), ReferenceResample32(*source, W, H)) << W << "x" << H;
    }
}

}  // namespace
