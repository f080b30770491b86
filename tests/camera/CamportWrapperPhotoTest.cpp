/*
 * Takes photos through the full rig and follows them to the album, to the screen and back to the
 * live preview. SetUp waits for the camera, turns the preview canvas on and starts collecting log
 * lines, so the tests begin from a running preview. Save runs one whole save and leaves its
 * outcome in finished, thumbnail and thumbnails; Saved and Logged then show what reached the disk
 * and the log. The crop calculation is tested by itself, without a rig, because it depends only on
 * its arguments.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>

#include "RigScene.h"
#include "engine/Debug.h"
#include "engine/codec/PictureCodec.h"
#include "engine/core/Time.h"
#include "media/capture/ScreenshotHelper.h"
#include "ui/AudioPlayer.h"

namespace cameratest {
namespace {

namespace fs = std::filesystem;

// The rig with its preview canvas as large as the small screen, its camera started and the preview
// drawn by the rig's camera, as the camera screen has it before a capture or a save.
class CamportWrapperPhotoTest : public RigScene {
protected:
    void SetUp() override {
        RigScene::SetUp();
        rig->previewCanvasScaler->referenceResolution({kScreenWidth, kScreenHeight});
        wrapper = rig->camportWrapper.Get();
        bool cameraReady = false;
        // The callback holds a reference to a local variable, so it is emptied again before SetUp
        // returns. A later start would otherwise write to a variable that is gone.
        wrapper->OnStartedCallback = [&cameraReady] { cameraReady = true; };
        ASSERT_TRUE(RunUntil([&] { return cameraReady; }));
        wrapper->OnStartedCallback = {};
        Ready();
        canvasSwitch->TrySwitch(true);
        // Added last, so lines holds what the test causes and not the messages of the set-up.
        sink = engine::Debug::AddSink([&](engine::LogType, const std::string& line) { lines.push_back(line); });
    }
    void TearDown() override {
        // The sink refers to this fixture and the cue hook may refer to a test's locals. Both are
        // detached before the rig is taken down, since that can still log or play something.
        engine::Debug::RemoveSink(sink);
        AudioPlayer::onCuePlayed = {};
        RigScene::TearDown();
    }

    // Saves by rendering the rig's camera, the flow ended and the thumbnail kept.
    void Save(bool endPreview = true) {
        // One test may save several times. A finished left over from the save before would end the
        // wait below at once.
        finished = false;
        thumbnail = {};
        thumbnails = 0;
        wrapper->SaveCapturedPhoto([&] { finished = true; }, endPreview, [&](engine::Ref<engine::Texture2D> small) {
            thumbnail = small;
            ++thumbnails;
        });
        // Only the end of the flow is waited for. Tests that look at the thumbnail right
        // afterwards rely on it having been delivered by then.
        ASSERT_TRUE(RunUntil([&] { return finished; }));
    }
    std::vector<fs::path> Saved() const {
        std::vector<fs::path> files;
        // A folder that does not exist yet, or a plain file in its place, counts as an album
        // without photos.
        if (fs::is_directory(Album()))
            for (const auto& entry : fs::directory_iterator(Album())) files.push_back(entry.path());
        return files;
    }
    // Lines are not cleared between saves, so the text looked for should be particular to the save
    // in question, such as its path.
    bool Logged(const std::string& part) const {
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
    }

    CamportWrapper* wrapper = nullptr;
    bool finished = false;
    engine::Ref<engine::Texture2D> thumbnail;
    int thumbnails = 0;
    std::vector<std::string> lines;
    int sink = -1;
};

TEST(SaveCropTest, TheCropFollowsTheSaveRatioAgainstTheScreensAndStaysInsideTheCanvas) {
    struct Case {
        const char* name;
        int width, height;
        // In a ratio x is the height's part and y the width's, as for a phone held upright, while
        // in the screen's size x is the width.
        engine::Vector2 ratio, screen;
        engine::RectInt crop;
    };
    const engine::Vector2 phone{1080, 1920};
    // A ratio flatter than the screen's keeps the full width: 4:3 gives 1080 x 4 / 3 = 1440 high,
    // starting at (1920 - 1440) / 2 = 240. A taller one keeps the full height: 21:9 gives 1920 x 9
    // / 21 = 822 wide after cutting the fraction, starting at (1080 - 822) / 2 = 129.
    const Case cases[] = {
        {"4:3 from the middle", 1080, 1920, {4, 3}, phone, {0, 240, 1080, 1440}},
        {"square", 1080, 1920, {1, 1}, phone, {0, 420, 1080, 1080}},
        {"the screen's own ratio", 1080, 1920, {16, 9}, phone, {0, 0, 1080, 1920}},
        {"taller than the screen", 1080, 1920, {21, 9}, phone, {129, 0, 822, 1920}},
        {"a canvas shorter than the ratio asks", 1080, 1000, {1, 1}, phone, {0, 0, 1080, 1000}},
        {"a canvas narrower than the ratio asks", 500, 1920, {21, 9}, phone, {0, 0, 500, 1920}},
        {"no ratio chosen yet", 1080, 1920, {0, 0}, phone, {0, 0, 1080, 1920}},
        {"a height part of zero", 1080, 1920, {0, 9}, phone, {0, 959, 1080, 1}},
    };
    // The last cases hold the limits. A side larger than the canvas is cut to it, so 1080 becomes
    // 1000 and 822 becomes 500. A ratio of zeros takes the whole canvas, and a computed height of
    // 0 is raised to 1, centred at 959, so the crop is never empty.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const engine::RectInt crop = CamportWrapper::SaveCrop(c.width, c.height, c.ratio, c.screen);
        EXPECT_EQ(crop.x, c.crop.x);
        EXPECT_EQ(crop.y, c.crop.y);
        EXPECT_EQ(crop.width, c.crop.width);
        EXPECT_EQ(crop.height, c.crop.height);
    }
}

TEST_F(CamportWrapperPhotoTest, ASaveLandsInTheAlbumInTheChosenFormatCroppedWithAHundredPixelThumbnail) {
    struct Case {
        int format;
        const char* extension;
        engine::Vector2 ratio;
        int width, height;
    };
    // The width of 108 is kept throughout, so 4:3 is 108 x 4 / 3 = 144 high and 16:9 is 192.
    // Format 7 is none of the known ones and falls back to JPEG.
    const Case cases[] = {{1, ".jpg", {4, 3}, 108, 144}, {0, ".png", {1, 1}, 108, 108}, {7, ".jpg", {16, 9}, 108, 192}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        // Emptying the album first lets the single file found below be the one from this round.
        for (const fs::path& old : Saved()) fs::remove(old);
        DPlayerPref::LumoraSaveImageFormat(c.format);
        wrapper->CurrentSaveResolutionRatio = c.ratio;
        Save();
        const auto files = Saved();
        ASSERT_EQ(files.size(), 1u);
        const std::string name = files[0].filename().string();
        // Searching backwards from position 0 can only match at the very start, so this checks the
        // prefix.
        EXPECT_EQ(name.rfind("Photo_", 0), 0u) << name;
        EXPECT_EQ(files[0].extension(), c.extension);
        const engine::Picture picture = engine::PictureCodec::Load(files[0]);
        EXPECT_EQ(picture.width, c.width);
        EXPECT_EQ(picture.height, c.height);
        ASSERT_EQ(thumbnails, 1);
        ASSERT_TRUE(thumbnail);
        EXPECT_EQ(std::max(thumbnail->width(), thumbnail->height()), 100);
        EXPECT_TRUE(Logged("[CamportWrapper] Photo saved to " + files[0].string()));
    }
}

TEST_F(CamportWrapperPhotoTest, ARefusedPermissionOrAFailedWriteEndsTheFlowWithoutAThumbnail) {
    // A file where the album's folder should be: the album cannot be written.
    std::ofstream(Album()) << "in the way";
    // The stream above was a temporary, closed at the end of its statement, so the blocking file
    // is on disk before the save begins.
    Save();
    EXPECT_EQ(thumbnails, 0);
    EXPECT_TRUE(Logged("[CamportWrapper] The photo could not be written into the album"));
    EXPECT_TRUE(fs::is_regular_file(Album()));
    // Cleared away so that the folder could be written again; the missing file in the next part is
    // then due to the permission alone.
    fs::remove(Album());

    // Without the permission handler the save goes on as refused (the handler's own dialogs have
    // their tests): no file, the flow ended, no thumbnail.
    engine::Object::DestroyImmediate(permissionHandler);
    Save();
    EXPECT_TRUE(Saved().empty());
    EXPECT_EQ(thumbnails, 0) << "nothing was saved, so there is nothing to show as saved";
    EXPECT_TRUE(Logged("No permission handler: the photo is not saved"));
}

TEST_F(CamportWrapperPhotoTest, ACaptureShowsThePhotoScaledAndLeavingItRestoresTheLivePreview) {
    wrapper->SetSuperScale(1.25f);
    rig->m_LbCreditInfo->gameObject()->SetActive(true);
    int backs = 0;
    wrapper->CapturePhoto(false, [&](bool shown) { backs += shown ? 1 : 0; });
    ASSERT_TRUE(RunUntil([&] { return backs == 1; }));
    EXPECT_TRUE(wrapper->_checkingPhoto);
    ASSERT_TRUE(wrapper->_currentPhoto);
    EXPECT_EQ(rig->m_Preview->texture(), wrapper->_currentPhoto.Get());
    EXPECT_FALSE(rig->m_LbCreditInfo->gameObject()->activeSelf()) << "the credit label is hidden for the capture";
    EXPECT_FLOAT_EQ(rig->m_Preview->transform()->localScale().x, 1.25f) << "now";
    host.RunFrames(2);
    EXPECT_FLOAT_EQ(rig->m_Preview->transform()->localScale().x, 1.25f);
    // A second reference to the photo. It does not keep the texture alive and turns empty once
    // that is destroyed, so it can tell a released photo from one that _currentPhoto merely let go
    // of.
    engine::Ref<engine::Texture2D> photo = wrapper->_currentPhoto;

    // Turned as a user may turn a photo. Leaving it has to bring the angle back to 0, or the live
    // preview would stay upside down.
    rig->m_Preview->transform()->localEulerAngles({0, 0, 180});
    wrapper->OnCheckedPhoto();
    host.RunFrames(2);
    EXPECT_FALSE(wrapper->_checkingPhoto);
    EXPECT_EQ(rig->m_Preview->texture(), DrovCamportBase::previewTexture.Get());
    EXPECT_NEAR(rig->m_Preview->transform()->localEulerAngles().z, 0, 1e-3f);
    EXPECT_EQ(rig->m_Preview->uvRect(), engine::Rect(0, 0, 1, 1));
    EXPECT_FALSE(wrapper->_currentPhoto);
    EXPECT_EQ(ScreenshotHelper::CurrentTexture(), nullptr);
    EXPECT_FALSE(photo) << "the dismissed photo is released";
}

TEST_F(CamportWrapperPhotoTest, TheCaptureByTheServicePlaysTheShutterAtOnceAndTheRenderedOneWaitsForTheFlash) {
    std::vector<std::pair<std::string, float>> cues;
    AudioPlayer::onCuePlayed = [&](const std::string& cue) { cues.emplace_back(cue, engine::Time::time()); };
    wrapper->isFlashOnByUser = true;

    wrapper->photoCaptureType = CamportWrapper::PhotoCaptureMethod::Camport;
    float askedAt = engine::Time::time();
    bool back = false;
    wrapper->CapturePhoto(true, [&](bool) { back = true; });
    // No frame has run since the call, so the cue was played inside CapturePhoto itself.
    ASSERT_EQ(cues.size(), 1u);
    EXPECT_EQ(cues[0].first, "shutter3");
    EXPECT_FALSE(wrapper->TorchEnabled()) << "no fake flash";
    ASSERT_TRUE(RunUntil([&] { return back; }));
    // The first photo is dismissed so that the second capture starts from the live preview again.
    wrapper->OnCheckedPhoto();

    cues.clear();
    back = false;
    wrapper->photoCaptureType = CamportWrapper::PhotoCaptureMethod::CameraOnRenderImage;
    askedAt = engine::Time::time();
    wrapper->CapturePhoto(true, [&](bool) { back = true; });
    EXPECT_TRUE(wrapper->TorchEnabled());
    // The limit of four seconds leaves room for the two that the torch is lit before the picture
    // is taken.
    ASSERT_TRUE(RunUntil([&] { return back; }, 4));
    ASSERT_EQ(cues.size(), 1u);
    EXPECT_NEAR(cues[0].second - askedAt, 2.0f, 0.05f);
    host.RunFor(0.6f);
    EXPECT_FALSE(wrapper->TorchEnabled()) << "back to the user's choice half a second later";
}

TEST_F(CamportWrapperPhotoTest, TestImagesStepFromOffThroughTwentyOneAndReplaceEveryCapture) {
    std::vector<int> indexes;
    // The 23 steps are one "off" (-1), the 21 images 0 to 20, and "off" again after the last. One
    // more step therefore selects image 0.
    for (int i = 0; i < 23; ++i) indexes.push_back(wrapper->ChangeTestPhotoIndex());
    std::vector<int> expected{-1};
    for (int i = 0; i <= 20; ++i) expected.push_back(i);
    expected.push_back(-1);
    EXPECT_EQ(indexes, expected);
    ASSERT_EQ(wrapper->testPhotos.size(), 21u);

    // The photos are made at set-up and are not part of the sources; a missing one leaves its slot
    // empty and is shown as nothing.
    wrapper->ChangeTestPhotoIndex();
    ASSERT_EQ(wrapper->photoIndex, 0);
    bool back = false;
    wrapper->CapturePhoto(false, [&](bool) { back = true; });
    ASSERT_TRUE(RunUntil([&] { return back; }));
    // Compared as plain pointers, so the check also holds for an empty slot, where both sides are
    // null.
    EXPECT_EQ(wrapper->_currentPhoto.Get(), wrapper->testPhotos[0].Get());
    EXPECT_EQ(rig->m_Preview->texture(), wrapper->testPhotos[0].Get());
    wrapper->OnCheckedPhoto();
    if (wrapper->testPhotos[0]) {
        EXPECT_FALSE(wrapper->testPhotos[0]->IsDestroying()) << "a test image is shared";
    }
}

}  // namespace
}  // namespace cameratest
