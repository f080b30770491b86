#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/codec/JpegCodec.h"
#include "media/Medialoom.h"
#include "media/MediaFixture.h"
#include "platform/albums/DeviceAlbums.h"

namespace {

using mediatest::MediaTest;
namespace fs = std::filesystem;

class MedialoomCrashTest : public MediaTest {};

// A process saving photos into an album is killed at random moments, again and again. Every file
// under a photo's name must then be the whole photo; what a kill cuts short may only stay behind
// under a hidden temporary name, and the media index names only whole photos.
TEST_F(MedialoomCrashTest, AKilledSaveLeavesEachPhotoWholeOrAbsent) {
    Grant();
    // Large enough that a kill often lands inside the write of one photo.
    engine::Ref<engine::Texture2D> photo = Picture(640, 480);
    const std::vector<std::uint8_t> expected = photo->EncodeToJPG(90);
    ASSERT_GT(expected.size(), 4096u);

    auto CountPhotos = [&] {
        std::size_t count = 0;
        std::error_code error;
        for (const fs::directory_entry& entry : fs::directory_iterator(Gallery() / "Lumora", error))
            count += entry.path().extension() == ".jpg";
        return count;
    };
    std::size_t photosLanded = 0;
    std::mt19937 random(20240305);
    constexpr int kRounds = 16;
    for (int round = 0; round < kRounds; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Saves until it is killed; the parent decides when. Every other save hands over the
            // encoded photo, so that most kills land in the album's own writing.
            for (int save = 0;; ++save) {
                if (save % 2) Medialoom::SaveImage(photo.Get(), "Lumora", "Photo_T", Medialoom::ImageFormat::JPG, 90);
                else Medialoom::SaveBytes(expected, "Lumora", "Photo_T", ".jpg", true);
            }
        }
        // One more photo must have landed first, so every round adds at least one; the kill then
        // comes at a random moment of the saves that follow.
        const std::size_t before = photosLanded;
        while (photosLanded == before) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            photosLanded = CountPhotos();
        }
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 15000)(random)));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
    }

    std::set<std::string> photos;
    int leftovers = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(Gallery() / "Lumora")) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with(".") && name.ends_with(".tmp")) {
            ++leftovers;
            continue;
        }
        ASSERT_TRUE(name.starts_with("Photo_T") && name.ends_with(".jpg")) << "stray file " << name;
        const std::vector<std::uint8_t> bytes = ReadBytes(entry.path());
        EXPECT_EQ(bytes, expected) << name << " is not the whole photo (" << bytes.size() << " bytes)";
        const engine::Picture decoded = engine::JpegCodec::Decode(bytes);
        EXPECT_EQ(decoded.width, 640) << name;
        EXPECT_EQ(decoded.height, 480) << name;
        photos.insert(name);
    }
    EXPECT_GE(photos.size(), static_cast<std::size_t>(kRounds)) << leftovers << " leftovers";
    for (const platform::DeviceAlbums::IndexEntry& entry : platform::DeviceAlbums::ReadIndex()) {
        EXPECT_EQ(entry.album, "Lumora");
        EXPECT_TRUE(photos.contains(entry.file)) << "the index names " << entry.file << ", which is not a whole photo";
    }
}

}  // namespace
