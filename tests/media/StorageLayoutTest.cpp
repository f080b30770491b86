/*
 * Checks where pictures are stored, under which names, and how they are found again. The tests
 * work on the fixture's temporary folders and settable clock, save through the Common functions,
 * and compare the files on disk byte by byte or by picture width. Saving to an album needs a
 * granted permission first. The gallery viewer and the share sheet are replaced by recorders, so
 * the tests can read what would have been handed to the system.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <regex>

#include "engine/Debug.h"
#include "engine/codec/FileBytes.h"
#include "media/AndroidCommon.h"
#include "media/CommonPathName.h"
#include "media/MediaFixture.h"
#include "media/Medialoom.h"
#include "platform/RecordingUrlOpener.h"
#include "platform/albums/DeviceAlbums.h"
#include "platform/share/RecordingShareSheet.h"

namespace {

using mediatest::MediaTest;
namespace fs = std::filesystem;

class StorageLayoutTest : public MediaTest {};

TEST_F(StorageLayoutTest, TheLayoutStartsWithItsDefaultsAndDerivesItsPaths) {
    Common::CommonPathName& layout = Common::CommonPathName::Instance();
    EXPECT_EQ(&layout, &Common::CommonPathName::Instance());
    EXPECT_EQ(layout.NativePhotoFolderName, "My PHOTO");
    EXPECT_EQ(layout.NativeGifFolderName, "My GIF");
    EXPECT_EQ(layout.GifFolderName, "GIF Gallery");
    const std::string data = (root.Path() / "data").string();
    EXPECT_EQ(layout.ColorSamplePath(), data + "/ColorSamples");
    EXPECT_EQ(layout.LastSavedPhotoThumbnailFullFilePath(), data + "/LastSavedPhoto/LastSavedPhoto.jpg");
    EXPECT_EQ(layout.GalleryPath(), Gallery().string()) << "no stored path: the pictures folder";
    // A stored path takes precedence over the default pictures folder.
    layout.GalleryPath("/media/card/DCIM");
    EXPECT_EQ(layout.GalleryPath(), "/media/card/DCIM");
    layout.GalleryPath("");
    EXPECT_EQ(Common::_GetDataPath(static_cast<Common::DataPathType>(7)), "");
    EXPECT_EQ(Common::_GetDataPath(Common::DataPathType::TemporaryCachePath), (root.Path() / "cache").string());
    EXPECT_EQ(Common::MimeType(static_cast<Common::ImageType>(5)), "");
}

TEST_F(StorageLayoutTest, TheLastSavedPhotoIsOneFileWhicheverWayItIsWritten) {
    const engine::Ref<engine::Texture2D> photo = Picture(), other = Picture(20, 10);
    const std::string folder = Common::CommonPathName::Instance().LastSavedPhotoThumbnailPath();
    const fs::path file = Common::CommonPathName::Instance().LastSavedPhotoThumbnailFullFilePath();
    // The name comes without an extension here and with one in the next save, yet both lead to the
    // same file.
    ASSERT_TRUE(Common::SaveImageToPath(photo.Get(), folder, "LastSavedPhoto"));
    // Comparing the bytes with a fresh encoding also fixes the quality: 90 for this call, 75 for
    // the one with the extra flag.
    EXPECT_EQ(ReadBytes(file), photo->EncodeToJPG(90));
    ASSERT_TRUE(Common::SaveImageToPath(other.Get(), folder, "LastSavedPhoto.jpg", true));
    EXPECT_EQ(ReadBytes(file), other->EncodeToJPG(75));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
    engine::Ref<engine::Texture2D> back = Common::GetImageByPath(file.string());
    ASSERT_TRUE(back);
    // The second picture is 20 wide, so this shows that it replaced the first.
    EXPECT_EQ(back->width(), 20);
}

TEST_F(StorageLayoutTest, TheNewestFileOfAFolderIsLoaded) {
    const fs::path folder = root.Path() / "thumbs";
    EXPECT_FALSE(Common::GetLastImageUnderDirectory(folder.string())) << "missing folder";
    fs::create_directories(folder / "sub");
    // The folder holds only a subfolder, which does not count as a file.
    EXPECT_FALSE(Common::GetLastImageUnderDirectory(folder.string())) << "no file of its own";
    engine::FileBytes::WriteAtomically(folder / "b_newer.png", Picture(10, 10)->EncodeToPNG());
    engine::FileBytes::WriteAtomically(folder / "a_older.png", Picture(20, 20)->EncodeToPNG());
    // This file is written second, so its own time would not make it the older one. Setting it
    // back five minutes leaves b_newer.png as the newest, and the widths, 10 against 20, tell
    // which one was loaded.
    fs::last_write_time(folder / "a_older.png", fs::file_time_type::clock::now() - std::chrono::minutes(5));
    engine::Ref<engine::Texture2D> newest = Common::GetLastImageUnderDirectory(folder.string());
    ASSERT_TRUE(newest);
    EXPECT_EQ(newest->width(), 10);
    EXPECT_FALSE(Common::GetImageByPath((folder / "none.png").string()));
}

TEST_F(StorageLayoutTest, FileSizesAreInMegabytesAndAMissingFileIsAnError) {
    const fs::path file = root.Path() / "big.bin";
    fs::create_directories(root.Path());
    // 1572864 bytes are 1.5 times 1024 * 1024. The unnamed stream closes at the end of the
    // statement, so the whole file is on disk before its size is read.
    std::ofstream(file, std::ios::binary) << std::string(1572864, 'x');
    EXPECT_FLOAT_EQ(Common::GetFileSizeInMB(file.string()), 1.5f);
    Common::DeleteFileAtPath(file.string());
    Common::DeleteFileAtPath(file.string());  // twice is nothing
    // Deleting a missing file passes silently, while asking for its size throws.
    EXPECT_THROW(Common::GetFileSizeInMB(file.string()), fs::filesystem_error);
}

TEST_F(StorageLayoutTest, AnAlbumPhotoGetsADateTimeNameAndIsListed) {
    Grant();
    const engine::Ref<engine::Texture2D> photo = Picture();
    // The name is built from the fixture's clock down to the millisecond, here 042.
    const std::string first = Common::SaveImageToNativeGallery(photo.Get(), "Lumora", true);
    EXPECT_EQ(first, (Gallery() / "Lumora" / "Photo_2024-03-05-14-07-09-042.jpg").string());
    EXPECT_TRUE(std::regex_match(fs::path(first).filename().string(),
                                 std::regex(R"(Photo_\d{4}-\d\d-\d\d-\d\d-\d\d-\d\d-\d{3}\.jpg)")));
    // After a restart in the same millisecond the name comes again; the first photo stays, and the
    // next name of that millisecond, " 2", is taken by then as well.
    At(2024, 3, 5, 14, 7, 9, 43);
    // The name itself is not used. Asking for one at millisecond 43 moves the name source on, so
    // that it starts afresh when the clock goes back to 42.
    FilePathName::Instance().GetJpgFileName();
    At(2024, 3, 5, 14, 7, 9, 42);
    // The plain name for 042 is already on disk, so the file gets " 2". The picture has a
    // different size from the first, so an overwrite would show in the byte comparison below.
    const std::string again = Common::SaveImageToNativeGallery(Picture(8, 8).Get(), "Lumora", true);
    // The name source now offers the name with " 2" by itself. That file exists too, so another "
    // 2" is added to it.
    const std::string third = Common::SaveImageToNativeGallery(photo.Get(), "Lumora", true);
    EXPECT_EQ(fs::path(again).filename(), "Photo_2024-03-05-14-07-09-042 2.jpg");
    EXPECT_EQ(fs::path(third).filename(), "Photo_2024-03-05-14-07-09-042 2 2.jpg");
    EXPECT_EQ(ReadBytes(first), photo->EncodeToJPG(90));
    int listed = 0;
    // The comparison counts as 1 or 0, so this adds up the index entries of the album.
    for (const auto& entry : platform::DeviceAlbums::ReadIndex()) listed += entry.album == "Lumora";
    EXPECT_EQ(listed, 3);

    // Takes back the permission that Grant gave, so the next save is refused.
    platform::PermissionPolicy::Instance().Reset();
    EXPECT_EQ(Common::SaveImageToNativeGallery(photo.Get(), "Lumora", true), "") << "no permission in this run";
}

TEST_F(StorageLayoutTest, ASpriteCanOwnACopyOfItsPicture) {
    const engine::Ref<engine::Texture2D> picture = Picture(8, 4);
    const engine::Ref<engine::Sprite> shared = Common::ConvertTexture2DToSprite(picture.Get());
    const engine::Ref<engine::Sprite> copied = Common::ConvertTexture2DToSprite(picture.Get(), true);
    EXPECT_EQ(shared->texture(), picture.Get());
    // ASSERT, because the pixel comparison below means something only if the sprite has a texture
    // of its own.
    ASSERT_NE(copied->texture(), picture.Get());
    EXPECT_EQ(copied->texture()->GetPixels32(), picture->GetPixels32());
    EXPECT_EQ(copied->pixelsPerUnit(), 100.0f);
    EXPECT_FALSE(Common::ConvertTexture2DToSprite(nullptr));
}

TEST_F(StorageLayoutTest, TheGalleryViewerShowsTheRootAndSharingHandsOnPaths) {
    auto opener = std::make_shared<platform::RecordingUrlOpener>();
    platform::UrlOpener::Use(opener);
    Common::AndroidCommon::OpenGallery("");
    ASSERT_EQ(opener->Opened().size(), 1u);
    // relative_path drops the leading slash, which the third slash of the prefix already supplies.
    EXPECT_EQ(opener->Opened()[0], "file:///" + Gallery().relative_path().string());
    platform::UrlOpener::Use(nullptr);

    Grant();
    const std::string photo = Common::SaveImageToNativeGallery(Picture().Get(), "Lumora", true);
    // A GIF in a second album. The list of gallery images below must leave it out and hold the
    // photo alone.
    Medialoom::SaveBytes(std::vector<std::uint8_t>{1}, "Lumora GIF", "GIF_T", ".gif", true);
    EXPECT_EQ(Common::AndroidCommon::GetAllGalleryImagePaths(),
              std::vector<std::string>{"file:///" + fs::path(photo).relative_path().string()});
    engine::Ref<engine::Texture2D> first = Common::AndroidCommon::GetFirstImageFromGallery();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->width(), 48);

    auto sheet = std::make_shared<platform::RecordingShareSheet>();
    platform::ShareSheet::Use(sheet);
    Common::AndroidCommon::ShareImageWithPath(photo, "Subject", "Title", "Look");
    // The file is a .jpg but the type passed is PNG. The content type follows the argument and not
    // the file's extension.
    Common::AndroidCommon::ShareImageWithImageType(photo, "Title", "Look", Common::ImageType::PNG);
    ASSERT_EQ(sheet->Shared().size(), 2u);
    EXPECT_EQ(sheet->Shared()[0].file, photo);
    EXPECT_EQ(sheet->Shared()[0].subject, "Subject");
    EXPECT_EQ(sheet->Shared()[1].file, photo);
    EXPECT_EQ(sheet->Shared()[1].contentType, "image/png");
    // The sheet is set globally, so the recorder is taken out again once its entries have been
    // read.
    platform::ShareSheet::Use(nullptr);
}

}  // namespace
