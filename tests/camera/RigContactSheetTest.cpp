#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "RigScene.h"
#include "engine/ui/ScreenCompositor.h"

namespace cameratest {
namespace {

class RigContactSheetTest : public RigScene {};

// Writes "rig-contact-sheet.png" into the test's working folder: the rig's screen at every position
// of the live effect table, ten to a row, position 0 first.
TEST_F(RigContactSheetTest, EveryPositionOfTheTableOnOneSheet) {
    Ready();
    EffectsOn();
    constexpr int kColumns = 10;
    constexpr int kPositions = 76;
    constexpr int kRows = (kPositions + kColumns - 1) / kColumns;
    auto sheet = engine::New<engine::Texture2D>(kColumns * kScreenWidth, kRows * kScreenHeight,
                                                engine::TextureFormat::RGBA32, false);
    for (engine::Color32& pixel : sheet->Pixels()) pixel = {40, 40, 40, 255};
    for (int position = 0; position < kPositions; ++position) {
        rig->SetEffectByIndex(position);
        host.RunFrames(2);
        ASSERT_EQ(rig->m_EffectIndex, position);
        ASSERT_EQ(Filters().size(), position == 0 ? 0u : 1u);
        const engine::RenderTexture* screen = engine::ScreenCompositor::ScreenTexture();
        ASSERT_EQ(screen->width(), kScreenWidth);
        // Rows run bottom first in both; the sheet's first row of tiles is its top.
        const int left = (position % kColumns) * kScreenWidth;
        const int bottom = (kRows - 1 - position / kColumns) * kScreenHeight;
        for (int y = 0; y < kScreenHeight; ++y)
            for (int x = 0; x < kScreenWidth; ++x)
                sheet->Pixels()[static_cast<std::size_t>(bottom + y) * sheet->width() + left + x] =
                    screen->Pixels()[static_cast<std::size_t>(y) * kScreenWidth + x];
    }
    const std::vector<std::uint8_t> png = sheet->EncodeToPNG();
    std::ofstream("rig-contact-sheet.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    EXPECT_TRUE(std::filesystem::file_size("rig-contact-sheet.png") > 0);
}

}  // namespace
}  // namespace cameratest
