/*
 * Tests the gallery's smaller pieces without loading its scene: the text and tint of a row, the
 * rules for names and paths, the bilinear thumbnail resize and the tinting of window parts. Labels
 * and names are checked through static functions, with a temporary folder where files must exist.
 * Tests that touch textures or components keep an engine::TestHost alive for their whole length.
 * The resize runs as a job that is started and then polled until it is done.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/host/TestHost.h"
#include "media/gallery/GalleryNames.h"
#include "media/gallery/GalleryRowLabel.h"
#include "media/gallery/Thread_Thumbnails.h"
#include "media/gallery/VirtualView.h"
#include "platform/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using Type = FileBrowserTypes::LenscoreContentType;

TEST(GalleryRowLabelTest, LabelsTintsAndPicturesFollowTheContentType) {
    struct Case {
        Type type;
        std::string fileName;
        std::string label;
        // When false, the colour of the case is not compared.
        bool tint;
        engine::Color color;
        GalleryRowLabel::Picture picture;
    };
    const engine::Color white = engine::Color::white();
    // A colour sample's name splits at the underscores into prefix, time and colour. In ff8000ff
    // the first three pairs read 255, 128 and 0, so the expected green is 128 / 255, about 0.502;
    // the last pair appears only in the first line of the label.
    const Case cases[] = {
        {Type::Gif, "GIF_2024-01-02-03-04-05.gif", "2024-01-02-03-04-05\nFile size : 1.50MB", true, white,
         GalleryRowLabel::Picture::GifIcon},
        {Type::File, "notes.txt", "notes.txt", false, white, GalleryRowLabel::Picture::TypeIcon},
        {Type::Image_WithThumbnail, "a.png", "a.png", false, white, GalleryRowLabel::Picture::None},
        {Type::Image_NoThumbnail, "a.png", "a.png\nFile size : 1.50MB", true, white, GalleryRowLabel::Picture::TypeIcon},
        {Type::ColorSample, "ColorSample_20241224103000_ff8000ff.jpg", "#ff8000ff\nR255 G128 B0\nTime : 20241224103000",
         true, engine::Color(1, 128 / 255.0f, 0, 1), GalleryRowLabel::Picture::None},
        // Two parts or fewer: the name itself on a black button.
        {Type::ColorSample, "ColorSample_only.png", "ColorSample_only.png", true, engine::Color(0, 0, 0, 1),
         GalleryRowLabel::Picture::None},
        // Not a colour: every channel reads 0.
        {Type::ColorSample, "ColorSample_1_zz.png", "#zz\nR0 G0 B0\nTime : 1", true, engine::Color(0, 0, 0, 1),
         GalleryRowLabel::Picture::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fileName);
        const GalleryRowLabel row = GalleryRowLabel::Compose(c.type, c.fileName, 1.5f, "File size", "Time");
        EXPECT_EQ(row.label, c.label);
        EXPECT_EQ(row.tintDelete, c.tint);
        if (c.tint) {
            // The tolerance is far below one step of an 8-bit channel (1 / 255, about 0.0039), so
            // a channel that is off by one still fails.
            EXPECT_NEAR(row.deleteTint.r, c.color.r, 1e-4);
            EXPECT_NEAR(row.deleteTint.g, c.color.g, 1e-4);
            EXPECT_NEAR(row.deleteTint.b, c.color.b, 1e-4);
        }
        EXPECT_EQ(row.picture, c.picture);
    }
}

TEST(GalleryNamesTest, TypedNamesAreSingleNames) {
    // "..a" passes: dots are refused only when the whole name is "." or "..".
    for (const char* good : {"a", "Untitled", "a.gif", "..a", "a b", "photos (0)"}) EXPECT_TRUE(GalleryNames::IsSingleName(good)) << good;
    // The explicit length 3 keeps the zero byte inside the string; built from a plain literal it
    // would end at "a", which is a good name.
    for (const std::string bad : {std::string(""), std::string("."), std::string(".."), std::string("a/b"), std::string("/a"),
                                  std::string("a\\b"), std::string("a\0b", 3)})
        EXPECT_FALSE(GalleryNames::IsSingleName(bad)) << bad;
}

TEST(GalleryNamesTest, BelowMeansInsideByWholeNames) {
    EXPECT_TRUE(GalleryNames::IsSameOrBelow("/d/photos", "/d/photos"));
    EXPECT_TRUE(GalleryNames::IsSameOrBelow("/d/photos/x/y", "/d/photos/"));
    // The ".." is resolved before comparing, which leaves /d/photos/y.
    EXPECT_TRUE(GalleryNames::IsSameOrBelow("/d/photos/x/../y", "/d/photos"));
    // A plain prefix test would accept this one, because "/d/photos" is also how "/d/photos2"
    // begins.
    EXPECT_FALSE(GalleryNames::IsSameOrBelow("/d/photos2", "/d/photos"));
    EXPECT_FALSE(GalleryNames::IsSameOrBelow("/d", "/d/photos"));
}

TEST(GalleryNamesTest, FreeNamesCountFromZeroAfterTheWholeName) {
    platform::testing::TempFolder folder;
    EXPECT_EQ(GalleryNames::FreeName(folder.Path(), "a.gif"), folder.Path() / "a.gif");
    // Taking the name just proposed is what pushes the next call on to a new number.
    std::ofstream(folder.Path() / "a.gif") << "x";
    EXPECT_EQ(GalleryNames::FreeName(folder.Path(), "a.gif"), folder.Path() / "a.gif (0)");
    std::ofstream(folder.Path() / "a.gif (0)") << "x";
    EXPECT_EQ(GalleryNames::FreeName(folder.Path(), "a.gif"), folder.Path() / "a.gif (1)");
}

// Divides by a fixed 4 rather than by the size, so a given pixel has the same colour whatever the
// texture's size. Channels stay below 1 only up to 4 x 4; the larger source of the abort test is
// never compared by colour.
engine::Ref<engine::Texture2D> Pixels(int width, int height) {
    auto texture = engine::New<engine::Texture2D>(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) texture->SetPixel(x, y, engine::Color(x / 4.0f, y / 4.0f, 0.5f, 1));
    texture->Apply();
    return texture;
}

engine::Ref<engine::Texture2D> Resized(engine::Texture2D* source, int width, int height) {
    Thread_Thumbnails job(source, width, height);
    job.Start();
    while (!job.Update()) {
    }
    return job._tResult;
}

TEST(ThreadThumbnailsTest, BilinearResizeTakesTheCornerAndClampsAtTheEdges) {
    engine::TestHost host;
    // Both blend factors are 0 for the only target pixel.
    engine::Ref<engine::Texture2D> square = Pixels(2, 2);
    engine::Ref<engine::Texture2D> one = Resized(square.Get(), 1, 1);
    ASSERT_TRUE(one);
    EXPECT_EQ(one->GetPixel(0, 0), square->GetPixel(0, 0));
    // A source one pixel high or wide has no neighbour above or beside it: the edge is reused.
    for (auto [w, h] : {std::pair{1, 3}, std::pair{3, 1}, std::pair{1, 1}}) {
        engine::Ref<engine::Texture2D> line = Pixels(w, h);
        // Enlarging to 4 x 4 asks for positions beyond the last source pixel, while target (0, 0)
        // still falls exactly on source (0, 0).
        engine::Ref<engine::Texture2D> big = Resized(line.Get(), 4, 4);
        ASSERT_TRUE(big);
        EXPECT_EQ(big->GetPixel(0, 0), line->GetPixel(0, 0));
        EXPECT_EQ(big->width(), 4);
    }
}

TEST(ThreadThumbnailsTest, AbortStopsAndDropsTheSource) {
    engine::TestHost host;
    engine::Ref<engine::Texture2D> source = Pixels(64, 64);
    // Four million target pixels make it likely that the work is still going when Abort arrives.
    Thread_Thumbnails job(source.Get(), 2000, 2000);
    job.Start();
    job.Abort();
    // Abort alone has to leave the job done; Update is not called here.
    EXPECT_TRUE(job.IsDone());
    EXPECT_FALSE(job._tResult);
    // The source is destroyed with the frame, after which its Ref tests false although the
    // variable still exists.
    host.RunFrames(1);
    EXPECT_FALSE(source);
}

}  // namespace

#include "engine/core/GameObject.h"
#include "media/gallery/FileBrowser_ColorManager.h"

namespace {

TEST(FileBrowserColorManagerTest, SetTintsLabelledPartsAndRevertTwiceGivesTheColoursBack) {
    engine::TestHost host;
    auto object = engine::New<engine::GameObject>("Window", std::make_unique<engine::RectTransform>());
    auto* image = object->AddComponent<engine::Image>();
    auto* manager = object->AddComponent<FileBrowser_ColorManager>();
    FileBrowser_Color parts;
    parts._tImagesColors.push_back({"accent", {image}});
    manager->_tColors = {parts};
    // "other" has no labelled part, so its red must not reach the image.
    manager->_tAssociations = {{"accent", engine::Color(0.2f, 0.4f, 1, 1)}, {"other", engine::Color(1, 0, 0, 1)}};
    manager->_tGlobalColor = engine::Color(0.5f, 0.5f, 0.5f, 1);
    // Acts as a one-time trigger: the next frame applies the colours and clears it.
    manager->_bSet = true;
    host.RunFrames(1);
    EXPECT_FALSE(manager->_bSet);
    // The association is multiplied by the global colour: 0.2 * 0.5 gives 0.1 for red, and 1 * 0.5
    // gives 0.5 for blue.
    EXPECT_NEAR(image->color().r, 0.1f, 1e-5);
    EXPECT_NEAR(image->color().b, 0.5f, 1e-5);
    manager->Revert();
    // Revert inverts the stored association itself: 1 - 0.2 is 0.8, and the second call brings it
    // back to 0.2.
    EXPECT_NEAR(manager->_tAssociations[0]._tColor.r, 0.8f, 1e-5);
    manager->Revert();
    EXPECT_NEAR(manager->_tAssociations[0]._tColor.r, 0.2f, 1e-5);
    EXPECT_NEAR(manager->_tAssociations[0]._tColor.g, 0.4f, 1e-5);
}

}  // namespace
