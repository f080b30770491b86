/*
 * Checks the counted lifetime of pictures loaded by name: Load adds a holder, Release removes one,
 * and UnloadUnused destroys pictures without holders.
 */
#include <gtest/gtest.h>

#include "engine/Debug.h"
#include "engine/graphics/PictureResources.h"
#include "engine/graphics/Texture2D.h"

namespace {

using engine::PictureResources;

// The app's own particle picture serves as the resource; any picture of assets/textures would.
constexpr const char* kName = "Drov_SnowDrop01";

TEST(PictureResourcesTest, APictureLivesWhileHeldAndIsUnloadedWhenNobodyHoldsIt) {
    // Clears unheld leftovers, so that the final count can reach zero.
    PictureResources::UnloadUnused();
    engine::Ref<engine::Texture2D> first = PictureResources::Load(kName);
    ASSERT_TRUE(first);
    EXPECT_GT(first->width(), 0);
    engine::Ref<engine::Texture2D> second = PictureResources::Load(kName);
    EXPECT_EQ(first, second) << "loaded once";
    PictureResources::Release(kName);
    PictureResources::UnloadUnused();
    EXPECT_TRUE(first) << "one holder is left";
    PictureResources::Release(kName);
    PictureResources::Release(kName);  // one too many changes nothing
    PictureResources::UnloadUnused();
    // The Refs do not count as holders; they turn null once the picture is unloaded.
    EXPECT_FALSE(first);
    EXPECT_EQ(PictureResources::LoadedCount(), 0);
}

TEST(PictureResourcesTest, NamesOutsideTheFolderAndMissingFilesGiveNothing) {
    engine::LogCapture quiet;
    // Empty, climbing out, in a subfolder, starting with a dot, and well formed but absent.
    for (const char* name : {"", "../sounds/di", "a/b", ".hidden", "NoSuchPicture"}) {
        EXPECT_FALSE(PictureResources::Load(name)) << name;
    }
    // A failed load must leave no entry behind.
    EXPECT_EQ(PictureResources::LoadedCount(), 0);
}

}  // namespace
