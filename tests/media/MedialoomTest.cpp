/*
 * Checks the media bridge from end to end: permission requests, saves into albums and their index,
 * GIF conversion, picking, and fetching pictures back from an album. Most tests call Grant first,
 * because a save without full permission returns an empty path. Saves return their path directly,
 * while requests, picks and fetches answer through a callback, so those tests run frames before
 * looking at the answers. The older bridge is tested at the end on the same fixture.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>

#include "engine/Debug.h"
#include "engine/codec/FileBytes.h"
#include "imaging/files/GifSaving.h"
#include "media/Medialoom.h"
#include "media/MediaFixture.h"
#include "platform/SettingsStore.h"
#include "platform/albums/DeviceAlbums.h"

namespace {

using mediatest::MediaTest;
using Permission = Medialoom::Permission;
using platform::PermissionStatus;
using platform::ToString;
namespace fs = std::filesystem;

class MedialoomTest : public MediaTest {};

// Reads -1 when no answer has been stored.
int Stored() { return platform::SettingsStore::Instance().GetInt(Medialoom::PP_KEY_PERMISSION, -1); }

TEST_F(MedialoomTest, RequestsAnswerLaterAndTheLastAnswerIsRemembered) {
    struct Case {
        PermissionStatus user;
        Permission answer;
        Permission checkAfter;
    };
    // Both kinds of refusal give the caller the same Denied; a limited grant stays distinct from a
    // full one.
    const Case cases[] = {
        {PermissionStatus::Granted, Permission::Granted, Permission::Granted},
        {PermissionStatus::Limited, Permission::Limited, Permission::Limited},
        {PermissionStatus::Denied, Permission::Denied, Permission::Denied},
        {PermissionStatus::DeniedForever, Permission::Denied, Permission::Denied},
    };
    for (const Case& c : cases) {
        // Both the policy and the stored key have to be cleared, or the answer of the row before
        // could stand in for "never asked".
        platform::PermissionPolicy::Instance().Reset();
        platform::SettingsStore::Instance().DeleteKey(Medialoom::PP_KEY_PERMISSION);
        EXPECT_EQ(Medialoom::CheckPermission(), Permission::Ask) << "never asked";
        platform::PermissionPolicy::Instance().UserAnswer(platform::PermissionKind::Storage, c.user);
        std::vector<Permission> answers;
        Medialoom::RequestPermission([&](Permission p) { answers.push_back(p); });
        EXPECT_TRUE(answers.empty()) << "the main thread does not wait for the answer";
        host.RunFrames(1);
        ASSERT_EQ(answers, std::vector<Permission>{c.answer}) << ToString(c.user);
        EXPECT_EQ(Medialoom::CheckPermission(), c.checkAfter) << ToString(c.user);
        // The stored number is the enum's own value, so renumbering Permission would change the
        // meaning of settings already saved.
        EXPECT_EQ(Stored(), static_cast<int>(c.answer)) << ToString(c.user);
    }
}

// A taken name gets a number from 2 upwards before its extension, so three saves as Photo_T give
// Photo_T, Photo_T 2 and Photo_T 3.
TEST_F(MedialoomTest, SavesLandInTheAlbumAndTheMediaIndexWithoutReplacingAnything) {
    Grant();
    const std::vector<std::uint8_t> first{1, 2, 3}, second{4, 5}, third{6};
    const std::string a = Medialoom::SaveBytes(first, "Lumora", "Photo_T", ".jpg", true);
    const std::string b = Medialoom::SaveBytes(second, "Lumora", "Photo_T", ".jpg", true);
    const std::string c = Medialoom::SaveBytes(third, "Lumora", "Photo_T", ".jpg", true);
    EXPECT_EQ(a, (Gallery() / "Lumora" / "Photo_T.jpg").string());
    EXPECT_EQ(b, (Gallery() / "Lumora" / "Photo_T 2.jpg").string());
    EXPECT_EQ(c, (Gallery() / "Lumora" / "Photo_T 3.jpg").string());
    EXPECT_EQ(ReadBytes(a), first);
    EXPECT_EQ(ReadBytes(b), second);

    Write(Gallery() / "Lumora GIF" / "GIF_1.gif", "1");
    Write(Gallery() / "Lumora GIF" / "GIF_2.gif", "2");
    // With {0} in the name the number goes into that place: GIF_1 and GIF_2 exist, so this save
    // becomes GIF_3.
    EXPECT_EQ(Medialoom::SaveVideo(first, "Lumora GIF", "GIF_{0}", ".gif"),
              (Gallery() / "Lumora GIF" / "GIF_3.gif").string());

    const fs::path source = root.Path() / "clip.gif";
    Write(source, "GIF89a");
    const std::string copied = Medialoom::CopyMedia(source.string(), "Lumora GIF", "GIF_Copy", ".gif", true);
    EXPECT_EQ(ReadBytes(copied), ReadBytes(source));

    std::vector<std::string> indexed;
    for (const auto& entry : platform::DeviceAlbums::ReadIndex())
        indexed.push_back(entry.album + "/" + entry.file + ":" + platform::ToString(entry.kind));
    // Entries stand in the order of the saves. GIF_1 and GIF_2 are absent because they were
    // written straight into the folder. The kind follows the call and not the extension: one .gif
    // is a video from SaveVideo, the other an image from CopyMedia.
    EXPECT_EQ(indexed, (std::vector<std::string>{"Lumora/Photo_T.jpg:image", "Lumora/Photo_T 2.jpg:image",
                                                 "Lumora/Photo_T 3.jpg:image", "Lumora GIF/GIF_3.gif:video",
                                                 "Lumora GIF/GIF_Copy.gif:image"}));
}

// Limited access lets the user pick but not save. The failure shows as an empty path, not as an
// exception.
TEST_F(MedialoomTest, WithoutAFullGrantNothingIsSaved) {
    const std::vector<std::uint8_t> bytes{1};
    EXPECT_EQ(Medialoom::SaveBytes(bytes, "Lumora", "never asked", ".jpg", true), "");
    Grant(PermissionStatus::Limited);
    EXPECT_EQ(Medialoom::SaveBytes(bytes, "Lumora", "limited", ".jpg", true), "");
    EXPECT_EQ(Medialoom::SaveImage(Picture().Get(), "Lumora", "limited"), "");
    // The permission is checked before the album folder is made, so a refused save leaves no trace
    // in the gallery.
    EXPECT_FALSE(fs::exists(Gallery() / "Lumora"));
}

TEST_F(MedialoomTest, WrongArgumentsAreRefusedInTheirOrder) {
    Grant();
    const std::vector<std::uint8_t> none, some{1};
    struct Case {
        // Only a view: the vectors none and some must outlive the table.
        std::span<const std::uint8_t> bytes;
        std::string folder, file, extension, message;
    };
    // Each row corrects one more argument and leaves the later ones empty, so the message shows
    // which check comes first. With bytes and folder given, the empty file name is reported before
    // the empty extension.
    const Case cases[] = {
        {none, "", "", "", "mediaBytes is null or empty!"},
        {some, "", "", "", "folderName is null or empty!"},
        {some, "Lumora", "", "", "fileName is null or empty!"},
        {some, "Lumora", "Photo", "", "extensionName is null or empty!"},
    };
    for (const Case& c : cases) {
        try {
            Medialoom::SaveBytes(c.bytes, c.folder, c.file, c.extension, true);
            // Reached only when the call did not throw.
            ADD_FAILURE() << "accepted: " << c.message;
        } catch (const std::invalid_argument& error) {
            EXPECT_EQ(std::string(error.what()), c.message);
        }
    }
    EXPECT_THROW(
        {
            try {
                // The folder, name and extension are empty as well, so this also shows that the
                // missing source is reported ahead of them.
                Medialoom::CopyMedia((root.Path() / "gone.gif").string(), "", "", "", true);
            } catch (const fs::filesystem_error& error) {
                // Searched for rather than compared, since filesystem_error may add its own text
                // around the message.
                EXPECT_NE(std::string(error.what()).find("File not found at " + (root.Path() / "gone.gif").string()),
                          std::string::npos);
                // Thrown on so that the enclosing EXPECT_THROW still sees the exception and checks
                // its type.
                throw;
            }
        },
        fs::filesystem_error);
    try {
        Medialoom::SaveImage(nullptr, "Lumora", "Photo");
        ADD_FAILURE() << "a missing image was accepted";
    } catch (const std::invalid_argument& error) {
        EXPECT_EQ(std::string(error.what()), "image is null!");
    }
}

// Quality is held within 1 to 100: 0 is encoded as 1, 150 as 100, and 90 stays. Comparing whole
// files works because the test picture encodes differently at different qualities.
TEST_F(MedialoomTest, PicturesAreEncodedAtTheClampedQuality) {
    Grant();
    engine::Ref<engine::Texture2D> picture = Picture();
    struct Case {
        int asked, used;
    };
    for (const Case& c : {Case{0, 1}, Case{150, 100}, Case{90, 90}}) {
        const std::string path = Medialoom::SaveImage(picture.Get(), "Lumora", "Q" + std::to_string(c.asked),
                                                    Medialoom::ImageFormat::JPG, c.asked);
        EXPECT_EQ(ReadBytes(path), picture->EncodeToJPG(c.used)) << c.asked;
    }
    // No extension is passed; it comes from the format.
    const std::string png = Medialoom::SaveImage(picture.Get(), "Lumora", "P", Medialoom::ImageFormat::PNG);
    EXPECT_EQ(fs::path(png).filename(), "P.png");
    EXPECT_EQ(ReadBytes(png), picture->EncodeToPNG());
}

TEST_F(MedialoomTest, AGifGoesThroughTheConverterIntoTheAlbum) {
    Grant();
    int quality = 0;
    GifSaving::OnFileSaved saved;
    const fs::path written = root.Path() / "data" / "converted.gif";
    GifSaving::converter = [&](std::vector<engine::Ref<engine::Texture2D>> textures, int width, int height, int fps,
                               int loop, int q, GifSaving::OnFileSaved onSaved, GifSaving::OnFileSaveProgress,
                               GifSaving::ResolutionHandle) {
        EXPECT_EQ(textures.size(), 1u);
        EXPECT_EQ(width, 48);
        EXPECT_EQ(height, 32);
        EXPECT_EQ(fps, 1);
        EXPECT_EQ(loop, -1);
        quality = q;
        saved = std::move(onSaved);
        return written.string();
    };
    // The returned path is the converter's file, not the album's: the copy into the album is made
    // only when the callback reports the file as saved.
    EXPECT_EQ(Medialoom::SaveImage(Picture().Get(), "Lumora GIF", "GIF_T", Medialoom::ImageFormat::GIF, 90),
              written.string());
    // The quality is translated on the way to the converter: 90 arrives as 11.
    EXPECT_EQ(quality, 11);
    // The file has to exist before the callback runs, because the callback copies it into the
    // album.
    Write(written, "GIF89a-frame");
    saved(0, written.string());
    EXPECT_EQ(ReadBytes(Gallery() / "Lumora GIF" / "GIF_T.gif"), ReadBytes(written));

    // A converter file that is gone by then is logged, not thrown into the main loop.
    engine::LogCapture log;
    saved(0, (root.Path() / "gone.gif").string());
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "[Medialoom] The GIF was not saved: "));
    // The converter is global and its lambda refers to locals of this test, so it must not outlive
    // them.
    GifSaving::converter = nullptr;
}

// The gallery root is an ordinary file here, so no album folder can be made below it. The save
// then returns an empty path and logs an error that names the album.
TEST_F(MedialoomTest, AnUnwritableGalleryRootSavesNothingAndSaysSo) {
    Grant();
    Write(root.Path() / "not-a-folder", "x");
    // Hides the fixture's own gallery folder until this test ends.
    platform::testing::ScopedEnv blocked("LUMORA_GALLERY_DIR", (root.Path() / "not-a-folder").string());
    engine::LogCapture log;
    const std::vector<std::uint8_t> bytes{1};
    EXPECT_EQ(Medialoom::SaveBytes(bytes, "Lumora", "Photo", ".jpg", true), "");
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "[Medialoom] Nothing saved into the album Lumora"));
}

// The callback runs exactly once in each row, and a cancelled or refused pick gives it an empty
// optional. Limited access is enough to pick. A refusal answers without opening the chooser.
TEST_F(MedialoomTest, APickAnswersOnceLaterWhateverHappens) {
    struct Case {
        const char* what;
        PermissionStatus user;
        bool scripted;  // the user chooses the file (else cancels)
        bool picked;
        int chooserRuns;
    };
    const fs::path file = root.Path() / "picked.png";
    Write(file, "png");
    const Case cases[] = {
        {"granted", PermissionStatus::Granted, true, true, 1},
        {"limited still picks", PermissionStatus::Limited, true, true, 1},
        {"cancelled", PermissionStatus::Granted, false, false, 1},
        {"refused", PermissionStatus::Denied, true, false, 0},
    };
    for (const Case& c : cases) {
        // Resetting the picker also clears its recorded requests, so chooserRuns counts this row
        // alone.
        platform::PermissionPolicy::Instance().Reset();
        platform::MediaPicker::Instance().Reset();
        platform::PermissionPolicy::Instance().UserAnswer(platform::PermissionKind::Storage, c.user);
        // An empty optional scripts the user closing the chooser without a file.
        platform::MediaPicker::Instance().ScriptAnswer(c.scripted ? std::optional<fs::path>(file) : std::nullopt);
        std::vector<std::optional<std::string>> answers;
        Medialoom::PickImage([&](const std::optional<std::string>& path) { answers.push_back(path); }, "Pick a GIF",
                             "image/gif");
        EXPECT_TRUE(answers.empty()) << c.what;
        // Enough frames for the permission answer and then the pick to come back; the check below
        // also catches a second answer within them.
        host.RunFrames(3);
        ASSERT_EQ(answers.size(), 1u) << c.what;
        EXPECT_EQ(answers[0].has_value(), c.picked) << c.what;
        if (c.picked) {
            EXPECT_EQ(*answers[0], file.string()) << c.what;
        }
        const auto& requests = platform::MediaPicker::Instance().Requests();
        ASSERT_EQ(static_cast<int>(requests.size()), c.chooserRuns) << c.what;
        // The refused row has no request to look at, so indexing it would read past the end.
        if (!requests.empty()) {
            EXPECT_EQ(requests[0].mimeType, "image/gif");
            EXPECT_EQ(requests[0].title, "Pick a GIF");
            EXPECT_EQ(requests[0].kind, platform::MediaKind::Image);
        }
    }
}

TEST_F(MedialoomTest, WithoutAChooserAPickAnswersNothing) {
    Grant();
    // PATH points to a folder that was never made, so no chooser program can be found. No answer
    // is scripted either.
    platform::testing::ScopedEnv noPrograms("PATH", (root.Path() / "empty").string());
    engine::LogCapture log;
    std::vector<std::optional<std::string>> answers;
    Medialoom::PickVideo([&](const std::optional<std::string>& path) { answers.push_back(path); });
    host.RunFrames(3);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_FALSE(answers[0]);
    // The request is recorded although no chooser could run; at(0) throws if it were not.
    EXPECT_EQ(platform::MediaPicker::Instance().Requests().at(0).kind, platform::MediaKind::Video);
}

TEST_F(MedialoomTest, TheNewestPictureOfAnAlbumIsFetchedAsAThumbnailOrWhole) {
    Grant();
    const fs::path album = Gallery() / "Camera";
    fs::create_directories(album);
    // The sizes differ, so the size of a loaded picture tells which file was fetched.
    const auto older = Picture(40, 20), newer = Picture(30, 60);
    engine::FileBytes::WriteAtomically(album / "old.png", older->EncodeToPNG());
    engine::FileBytes::WriteAtomically(album / "new.jpg", newer->EncodeToJPG(90));
    // Both files were written just now, so the older one is moved back an hour to make the order
    // by time certain.
    fs::last_write_time(album / "old.png", fs::file_time_type::clock::now() - std::chrono::hours(1));

    std::vector<std::optional<std::string>> answers;
    auto keep = [&](const std::optional<std::string>& path) { answers.push_back(path); };
    // The last argument limits the longer side: 30 x 60 shrunk to fit 12 is a fifth of its size, 6
    // x 12.
    Medialoom::GetMediaThumbnail(keep, 0, 0, 12);
    host.RunFrames(1);
    ASSERT_EQ(answers.size(), 1u);
    ASSERT_TRUE(answers[0]);
    EXPECT_EQ(*answers[0], (root.Path() / "cache" / "MdlmP_Temp.png").string());
    engine::Ref<engine::Texture2D> thumbnail = FilePathName::Instance().LoadImage(*answers[0]);
    EXPECT_EQ(thumbnail->width(), 6);
    EXPECT_EQ(thumbnail->height(), 12);

    // Index 0 is the newest picture, so 1 is the older one, 40 wide, returned at full size.
    Medialoom::GetMediaPhoto(keep, 0, 1);
    Medialoom::GetMediaPhoto(keep, 0, 2);  // beyond the album
    Medialoom::GetMediaPhoto(keep, 1, 0);  // a video is no picture
    host.RunFrames(1);
    ASSERT_EQ(answers.size(), 4u);
    // A missing answer becomes an empty path, so it fails the assertion below instead of throwing
    // here.
    engine::Ref<engine::Texture2D> whole = FilePathName::Instance().LoadImage(answers[1].value_or(""));
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->width(), 40);
    EXPECT_FALSE(answers[2]);
    EXPECT_FALSE(answers[3]);
}

}  // namespace

#include "media/MediaStore.h"

namespace {

using MediaStoreTest = mediatest::MediaTest;

// The older bridge keeps a file in the app's data folder and copies it into the album under the
// same name. It returns the path of its own file, not the album's.
TEST_F(MediaStoreTest, TheOlderBridgeCopiesItsFileIntoTheAlbumOnlyWithThePermission) {
    const engine::Ref<engine::Texture2D> picture = Picture();
    At(2031, 1, 1, 0, 0, 0, 0);  // a second no other test names
    EXPECT_EQ(MediaStore::SaveImage(picture.Get(), "Lumora"), "") << "no permission yet";
    Grant();
    // The clock stands still and the refused call above has already used the plain name for this
    // second, so this file gets " 2".
    const std::string path = MediaStore::SaveImage(picture.Get(), "Lumora", MediaStore::ImageFormat::JPG, 10);
    EXPECT_EQ(path, (root.Path() / "data" / "Lumora" / "2031-01-01-00-00-00 2.jpg").string());
    EXPECT_EQ(ReadBytes(Gallery() / "Lumora" / "2031-01-01-00-00-00 2.jpg"), picture->EncodeToJPG(50)) << "quality 50 at least";
    // One entry for two calls: the refused save was not indexed.
    EXPECT_EQ(platform::DeviceAlbums::ReadIndex().size(), 1u);

    std::vector<std::string> answers;
    std::vector<bool> textures;
    // Scripted answers are used up in order: the first pick is cancelled, the second gets the
    // saved file.
    platform::MediaPicker::Instance().ScriptAnswer(std::nullopt);
    platform::MediaPicker::Instance().ScriptAnswer(fs::path(path));
    MediaStore::PickImage(MediaStore::PathCallback([&](const std::string& answer) { answers.push_back(answer); }));
    MediaStore::PickImage(MediaStore::TextureCallback([&](engine::Texture2D* t) {
        // The null check comes first, so a failed pick is recorded as false instead of crashing.
        textures.push_back(t && t->format() == engine::TextureFormat::RGB24 && t->width() == 48);
    }));
    host.RunFrames(2);
    // This bridge reports a cancelled pick as the text "Cancelled", so its callers cannot test for
    // an empty path.
    EXPECT_EQ(answers, std::vector<std::string>{"Cancelled"});
    EXPECT_EQ(textures, std::vector<bool>{true});
}

}  // namespace
