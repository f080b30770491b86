// Every kernel on the test scene: it changes the picture, the same frame time gives the same
// pixels, and a contact sheet of all of them is written into the build folder for review by eye
// ("filter-contact-sheet.png").
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "FilterFrames.h"
#include "camera/filters/FilterKinds.h"
#include "camera/filters/kernels/ShaderNames.h"
#include "engine/codec/PictureCodec.h"
#include "engine/graphics/PictureResources.h"

namespace {

using engine::Color32;
using filterframes::Floats;

// The scene is rendered at the size of a tile, so results go onto the sheet pixel for pixel
// without scaling.
constexpr int kTileWidth = 240;
constexpr int kTileHeight = 135;

// One picture of the sheet. The flag marks shaders that need the particle picture bound; the label
// names the tile in failure messages.
struct Tile {
    std::string label;
    std::string_view shader;
    Floats floats;
    bool picture = false;
};

std::vector<Tile> Tiles() {
    std::vector<Tile> tiles;
    // The two tint tiles use the same shader with the waves switched off and differ only in _Fade,
    // 0.15 against 0.6.
    tiles.push_back({"Sweet (tint)", camerafilters::shaders::kDrunk,
                     {{"_Value", 0}, {"_Distortion", 0}, {"_ChangeRed", 0.2f}, {"_ChangeGreen", 0.15f},
                      {"_ChangeBlue", 0.22f}, {"_Fade", 0.15f}}});
    tiles.push_back({"Sweet Mix (tint)", camerafilters::shaders::kDrunk,
                     {{"_Value", 0}, {"_Distortion", 0}, {"_ChangeRed", 0.2f}, {"_ChangeGreen", 0.15f},
                      {"_ChangeBlue", 0.22f}, {"_Fade", 0.6f}}});
    for (const FilterKind* kind : filterkinds::kAll) tiles.push_back({std::string(kind->name), kind->shader, {}, kind->usesPicture});
    // The scene holds a patch of pure green, the default key colour, so these ranges are sure to
    // clear some pixels.
    tiles.push_back({"ChromaKey", camerafilters::shaders::kChromaKey, {{"_RangeRed", 0.3f}, {"_RangeGreen", 0.3f}, {"_RangeBlue", 0.3f}}});
    return tiles;
}

TEST(FilterKernelSheetTest, EveryKernelChangesTheSceneAndRepeatsOnTheSameClock) {
    engine::Ref<engine::Texture2D> scene = filterframes::Scene(kTileWidth, kTileHeight);
    engine::Ref<engine::Texture2D> picture = engine::PictureResources::Load(filterkinds::kBlizzardPicture);
    ASSERT_TRUE(picture) << "assets/textures/Drov_Blizzard.png";
    const std::vector<Color32> plain(scene->Pixels().begin(), scene->Pixels().end());
    const std::vector<Tile> tiles = Tiles();

    constexpr int kColumns = 8;
    // Rounds up, with one place more for the plain scene: 20 tiles make (20 + 1 + 7) / 8 = 3 rows,
    // and the last row may stay partly empty.
    const int rows = static_cast<int>((tiles.size() + 1 + kColumns - 1) / kColumns);
    std::vector<Color32> sheet(static_cast<std::size_t>(kColumns * kTileWidth) * rows * kTileHeight, Color32{20, 20, 20, 255});
    auto place = [&](int index, const std::vector<Color32>& pixels) {
        const int column = index % kColumns;
        // Pixel rows run from the bottom up, so the sheet row is counted from the top down: with 3
        // rows, index 0 goes to row 2 and index 8 to row 1.
        const int row = rows - 1 - index / kColumns;  // first tile at the top left
        for (int y = 0; y < kTileHeight; ++y)
            for (int x = 0; x < kTileWidth; ++x) {
                Color32 c = pixels[static_cast<std::size_t>(y) * kTileWidth + x];
                // Keyed pixels over a checker, so transparency shows.
                const Color32 checker = ((x / 8 + y / 8) % 2) ? Color32{200, 60, 200, 255} : Color32{90, 20, 90, 255};
                // Blends in int, since a product such as 200 * 255 does not fit into 8 bits. Alpha
                // 0 shows only the checker and alpha 255 only the kernel's colour; the sheet
                // itself stays opaque.
                const int a = c.a;
                c = {static_cast<std::uint8_t>((c.r * a + checker.r * (255 - a)) / 255),
                     static_cast<std::uint8_t>((c.g * a + checker.g * (255 - a)) / 255),
                     static_cast<std::uint8_t>((c.b * a + checker.b * (255 - a)) / 255), 255};
                sheet[static_cast<std::size_t>(row * kTileHeight + y) * (kColumns * kTileWidth) + column * kTileWidth + x] = c;
            }
    };
    place(0, plain);
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        const Tile& tile = tiles[i];
        SCOPED_TRACE(tile.label);
        // Works on a copy because the tiles are const. The fixed time goes in last, so both runs
        // below get exactly the same inputs.
        Floats at = tile.floats;
        at.emplace_back("_TimeX", 1.3f);
        engine::Texture* particle = tile.picture ? picture.Get() : nullptr;
        const auto first = filterframes::Run(tile.shader, scene.Get(), at, 0, 0, particle);
        const auto again = filterframes::Run(tile.shader, scene.Get(), at, 0, 0, particle);
        // Run makes a new material and target on each call, so a difference here would come from
        // state kept in the kernel or from unseeded randomness.
        EXPECT_EQ(filterframes::MaxDifference(first, again), 0) << "same clock, same pixels";
        // The largest difference counts, so one channel of one pixel changed by more than 24
        // levels is enough. That suits effects that touch only a small part of the picture.
        EXPECT_GT(filterframes::MaxDifference(first, plain), 24) << "the effect shows";
        // Place 0 is taken by the plain scene, so tile i goes to i + 1.
        place(static_cast<int>(i) + 1, first);
    }
    const engine::PictureView view = engine::PictureView::Of(sheet, kColumns * kTileWidth, rows * kTileHeight);
    EXPECT_TRUE(engine::PictureCodec::SavePng("filter-contact-sheet.png", view));
    // Gives back the loaded picture before unused ones are unloaded. By now no kernel run needs
    // it.
    engine::PictureResources::Release(filterkinds::kBlizzardPicture);
    engine::PictureResources::UnloadUnused();
}

// Kernels that move with time show another picture a moment later.
TEST(FilterKernelSheetTest, TimeDrivenKernelsMoveWithTheClock) {
    engine::Ref<engine::Texture2D> scene = filterframes::Scene(96, 64);
    engine::Ref<engine::Texture2D> picture = engine::PictureResources::Load(filterkinds::kBlizzardPicture);
    for (std::string_view shader :
         {camerafilters::shaders::kOldFilm, camerafilters::shaders::kMatrix, camerafilters::shaders::kHipHop,
          camerafilters::shaders::kCaustic, camerafilters::shaders::kShockWave, camerafilters::shaders::kEarthQuake,
          camerafilters::shaders::kParticles, camerafilters::shaders::kBlizzard, camerafilters::shaders::kDrunk,
          camerafilters::shaders::kNightVisionScan, camerafilters::shaders::kZebra, camerafilters::shaders::kMangaFlash}) {
        SCOPED_TRACE(std::string(shader));
        // The two runs differ only in _TimeX, so any change comes from the clock. The picture is
        // passed to all of them, as the particle kernels show the still frame without it.
        const auto early = filterframes::Run(shader, scene.Get(), {{"_TimeX", 0.5f}}, 0, 0, picture.Get());
        const auto later = filterframes::Run(shader, scene.Get(), {{"_TimeX", 0.9f}}, 0, 0, picture.Get());
        EXPECT_GT(filterframes::MaxDifference(early, later), 10);
    }
    engine::PictureResources::Release(filterkinds::kBlizzardPicture);
    engine::PictureResources::UnloadUnused();
}

}  // namespace
