/*
 * Exercises Texture2D as a pixel store: block access, formats, wrapped and bilinear reads,
 * resizing, image files and destruction. Pixels run from the bottom row upwards, left to right,
 * and the image codecs turn that order round. Writes through the setters are brought into the
 * texture's format at once, while writes through Row wait for Apply. Refused calls log an error,
 * which the tests read from a LogCapture created beforehand.
 */
#include <gtest/gtest.h>
#include <png.h>

#include "engine/Debug.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture2D.h"

namespace {

using engine::Color;
using engine::Color32;
using engine::Texture2D;
using engine::TextureFormat;

// kHalf differs in every channel and is partly transparent, so it reveals swapped channels and
// lost alpha.
constexpr Color32 kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kHalf{10, 20, 30, 128};

TEST(Texture2DTest, RowZeroIsTheBottomOfThePicture) {
    auto texture = engine::New<Texture2D>(2, 2);
    texture->SetPixels32(std::vector<Color32>{kRed, kGreen, kBlue, kHalf});
    EXPECT_EQ(Color32::FromColor(texture->GetPixel(0, 0)), kRed);
    EXPECT_EQ(Color32::FromColor(texture->GetPixel(0, 1)), kBlue);
    EXPECT_EQ(texture->Row(1)[1], kHalf);

    // In a PNG file the top row comes first.
    const std::vector<std::uint8_t> png = texture->EncodeToPNG();
    // libpng's simplified API needs the version set before the read begins. The wanted format is
    // set after that, because the begin call fills in the file's own.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_memory(&image, png.data(), png.size()));
    image.format = PNG_FORMAT_RGBA;
    std::vector<Color32> fileOrder(4);
    // The stride of 8 is two pixels of four bytes, and being positive it delivers the top row
    // first.
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, fileOrder.data(), 8, nullptr));
    EXPECT_EQ(fileOrder, (std::vector<Color32>{kBlue, kHalf, kRed, kGreen}));
    engine::Object::DestroyImmediate(texture.Get());
}

TEST(Texture2DTest, BlocksReadAndWriteInPlace) {
    Texture2D texture(4, 3);
    const std::vector<Color32> block = {kRed, kGreen, kBlue, kHalf};
    // The block is filled row by row from its lower left: red at (1, 1), green at (2, 1), blue at
    // (1, 2) and kHalf at (2, 2).
    texture.SetPixels32(1, 1, 2, 2, block);
    EXPECT_EQ(texture.GetPixels32(1, 1, 2, 2), block);
    EXPECT_EQ(texture.Row(1)[1], kRed);
    EXPECT_EQ(texture.Row(2)[2], kHalf);
    EXPECT_EQ(texture.Row(0)[1], Color32()) << "rows outside the block stay untouched";
    EXPECT_EQ(texture.Row(1)[3], Color32());

    // One column, two rows: x = 2 at y = 1 and 2, hence green and then kHalf.
    const std::vector<Color> floats = texture.GetPixels(2, 1, 1, 2);
    ASSERT_EQ(floats.size(), 2u);
    EXPECT_EQ(floats[0], Color::green());
    EXPECT_EQ(floats[1], kHalf.ToColor());

    texture.SetPixels(0, 0, 1, 1, std::vector<Color>{Color(1, 1, 1, 1)});
    EXPECT_EQ(texture.Row(0)[0], Color32(255, 255, 255, 255));
}

TEST(Texture2DTest, BadBlocksAndCountsAreRefusedWithoutWriting) {
    Texture2D texture(4, 3);
    engine::LogCapture log;
    EXPECT_TRUE(texture.GetPixels(3, 0, 2, 1).empty());
    EXPECT_TRUE(texture.GetPixels32(-1, 0, 1, 1).empty());
    // Reaches past both edges, 3 + 2 > 4 and 2 + 2 > 3. The corner pixel that would fit is not
    // written either.
    texture.SetPixels32(3, 2, 2, 2, std::vector<Color32>(4, kRed));
    texture.SetPixels32(std::vector<Color32>(11, kRed));  // one short of 4 x 3
    texture.SetPixels32(0, 0, 2, 1, std::vector<Color32>(3, kRed));
    for (Color32 pixel : texture.Pixels()) ASSERT_EQ(pixel, Color32());
    // One line for each of the five refused calls above.
    EXPECT_EQ(log.Lines().size(), 5u);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "[Texture2D]"));
}

TEST(Texture2DTest, FormatsDecideWhatAWriteKeeps) {
    struct Case {
        TextureFormat format;
        Color32 stored;
    };
    const Case cases[] = {
        {TextureFormat::RGBA32, kHalf},
        {TextureFormat::ARGB32, kHalf},
        {TextureFormat::RGB24, {10, 20, 30, 255}},
        {TextureFormat::Alpha8, {255, 255, 255, 128}},
    };
    // Three ways of writing the same colour, through floats, as a block and raw, must end in the
    // same stored value.
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.format));
        Texture2D texture(3, 1, c.format, false);
        EXPECT_EQ(texture.format(), c.format);
        texture.SetPixel(0, 0, kHalf.ToColor());
        texture.SetPixels32(1, 0, 1, 1, std::vector<Color32>{kHalf});
        texture.Row(0)[2] = kHalf;  // raw write, brought into the format by Apply
        texture.Apply();
        for (Color32 pixel : texture.Pixels()) EXPECT_EQ(pixel, c.stored);
    }
    // A fresh RGB24 texture reads as opaque black.
    EXPECT_EQ(Texture2D(1, 1, TextureFormat::RGB24).Row(0)[0], Color32(0, 0, 0, 255));
}

TEST(Texture2DTest, OutsideReadsFollowTheWrapModeAndOutsideWritesAreIgnored) {
    Texture2D texture(2, 1);
    texture.SetPixels32(std::vector<Color32>{kRed, kGreen});
    texture.wrapMode(engine::TextureWrapMode::Repeat);
    // With a width of 2, x = 2 wraps to 0 and x = -1 to 1; the single row makes any y wrap to 0.
    EXPECT_EQ(texture.GetPixel(2, 0), Color::red());
    EXPECT_EQ(texture.GetPixel(-1, 5), Color::green());
    texture.wrapMode(engine::TextureWrapMode::Clamp);
    EXPECT_EQ(texture.GetPixel(7, -3), Color::green());

    // Writes do not follow the wrap mode: clamped, these two would have turned both pixels blue.
    texture.SetPixel(2, 0, Color::blue());
    texture.SetPixel(0, -1, Color::blue());
    EXPECT_EQ(texture.GetPixels32(), (std::vector<Color32>{kRed, kGreen}));
}

TEST(Texture2DTest, BilinearReadsBetweenTexelCentres) {
    Texture2D texture(2, 1);
    texture.SetPixels32(std::vector<Color32>{{0, 0, 0, 255}, {255, 255, 255, 255}});
    texture.filterMode(engine::FilterMode::Point);  // GetPixelBilinear ignores it
    texture.wrapMode(engine::TextureWrapMode::Clamp);
    // The texel position is u * 2 - 0.5, so 0.5 gives 0.5 and 0.375 gives 0.25. At 0.1 it is -0.3,
    // which clamps to the black texel.
    EXPECT_FLOAT_EQ(texture.GetPixelBilinear(0.5f, 0.5f).r, 0.5f);
    EXPECT_FLOAT_EQ(texture.GetPixelBilinear(0.375f, 0.5f).r, 0.25f);
    EXPECT_FLOAT_EQ(texture.GetPixelBilinear(0.1f, 0.5f).r, 0.0f);
    texture.wrapMode(engine::TextureWrapMode::Repeat);
    EXPECT_FLOAT_EQ(texture.GetPixelBilinear(0.0f, 0.5f).r, 0.5f) << "left edge blends with the right column";
}

TEST(Texture2DTest, ApplyAndReinitializeMarkChangesAndSizesStayWithinLimits) {
    Texture2D texture(2, 2);
    const auto before = texture.Version();
    texture.Apply();
    EXPECT_GT(texture.Version(), before);

    texture.SetPixel(0, 0, Color::red());
    ASSERT_TRUE(texture.Reinitialize(3, 1, TextureFormat::RGB24, false));
    EXPECT_EQ(texture.width(), 3);
    EXPECT_EQ(texture.height(), 1);
    EXPECT_EQ(texture.format(), TextureFormat::RGB24);
    // The red pixel is gone: the new size starts from the format's blank value.
    EXPECT_EQ(texture.Row(0)[0], Color32(0, 0, 0, 255));

    engine::LogCapture log;
    // A refused size leaves the texture empty instead of keeping the old 3 x 1 pixels.
    EXPECT_FALSE(texture.Resize(20000, 1));
    EXPECT_EQ(texture.width(), 0);
    EXPECT_TRUE(texture.Pixels().empty());
    Texture2D huge(9000, 9000);
    EXPECT_FALSE(huge.HasPixels());
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "beyond the texture limits"));
}

TEST(Texture2DTest, LoadImageTakesThePicturesSizeAndKeepsTheTextureOnFailure) {
    Texture2D source(3, 2);
    source.SetPixels32(std::vector<Color32>{kRed, kGreen, kBlue, kHalf, kRed, kGreen});
    Texture2D loaded(1, 1, TextureFormat::RGB24);
    const auto version = loaded.Version();
    ASSERT_TRUE(loaded.LoadImage(source.EncodeToPNG()));
    EXPECT_EQ(loaded.width(), 3);
    // Loading replaces the format too; in RGB24 the alpha of kHalf would be lost.
    EXPECT_EQ(loaded.format(), TextureFormat::RGBA32);
    EXPECT_EQ(loaded.GetPixels32(), source.GetPixels32());
    EXPECT_GT(loaded.Version(), version);

    Texture2D photo(1, 1);
    // JPEG is lossy and has no alpha, so just the size and the opacity are compared.
    ASSERT_TRUE(photo.LoadImage(source.EncodeToJPG(90)));
    EXPECT_EQ(photo.width(), 3);
    EXPECT_EQ(photo.Row(0)[0].a, 255);

    engine::LogCapture log;
    std::vector<std::uint8_t> damaged = source.EncodeToPNG();
    // The closing chunk of a PNG takes 12 bytes, so cutting 20 also damages the image data before
    // it.
    damaged.resize(damaged.size() - 20);
    EXPECT_FALSE(loaded.LoadImage(damaged));
    // A failed load must not disturb the pixels loaded earlier.
    EXPECT_EQ(loaded.GetPixels32(), source.GetPixels32());
    EXPECT_FALSE(loaded.LoadImage({}));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "PNG"));
}

TEST(Texture2DTest, AnOpaqueScanFindsOneSeeThroughPixelWhereverItLies) {
    // Lengths around the scan's groups of 4 and 64 pixels, the odd pixel at every place in each.
    for (std::size_t length : {0u, 1u, 3u, 4u, 63u, 64u, 65u, 130u, 199u}) {
        std::vector<Color32> pixels(length, Color32{10, 20, 30, 255});
        // An empty list counts as opaque.
        EXPECT_TRUE(engine::Texture::AllOpaque(pixels)) << length;
        for (std::size_t at = 0; at < length; ++at) {
            // 254 is the smallest step away from opaque. It is set back to 255 below, so that each
            // round has exactly one such pixel.
            pixels[at].a = 254;
            EXPECT_FALSE(engine::Texture::AllOpaque(pixels)) << length << " " << at;
            pixels[at].a = 255;
        }
    }
}

TEST(Texture2DTest, DestroyedTextureReadsAbsentEverywhere) {
    auto texture = engine::New<Texture2D>(4, 4);
    auto sprite = engine::Sprite::Create(texture.Get(), {0, 0, 4, 4}, {0.5f, 0.5f});
    auto material = engine::New<engine::Material>(nullptr);
    material->mainTexture(texture.Get());
    // A Ref converted to the base type follows the same object and must turn null with it.
    engine::Ref<engine::Texture> asTexture = texture;

    // Destroy just queues the texture; ProcessDestroyQueue carries it out. The sprite and the
    // material survive and then report no texture.
    engine::Object::Destroy(texture.Get());
    EXPECT_TRUE(texture) << "alive until the frame ends";
    engine::Object::ProcessDestroyQueue();
    EXPECT_FALSE(texture);
    EXPECT_FALSE(asTexture);
    EXPECT_EQ(sprite->texture(), nullptr);
    EXPECT_EQ(material->mainTexture(), nullptr);
    engine::Object::DestroyImmediate(sprite.Get());
    engine::Object::DestroyImmediate(material.Get());
}

}  // namespace
