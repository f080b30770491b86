#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "design/DrawingBoardScene.h"
#include "design/drawing/Line.h"
#include "design/drawing/ShapePart.h"
#include "engine/host/ScreenshotFile.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"

namespace {

using designtest::DrawingBoardScene;
using Nimbo::Vellic::Logic::GameManager;
using Nimbo::Vellic::Logic::History;
using Nimbo::Vellic::Logic::ShapePart;

class DrawingBoardTest : public TempDataFolderTest {};

constexpr int kRed = 0, kBlue = 4, kGreen = 3;
constexpr int kFlowerPage = 1;

bool Near(engine::Color32 c, int r, int g, int b, int tolerance = 40) {
    return std::abs(c.r - r) < tolerance && std::abs(c.g - g) < tolerance && std::abs(c.b - b) < tolerance;
}

// The visible parts of a page, the strokes and stamps of its contents object.
int Children(const char* objectName) {
    engine::GameObject* go = engine::GameObject::Find(objectName);
    return go ? go->transform()->childCount() : -1;
}

// The whole road through the screen: a red stroke on the blank page, the next page, a blue fill
// of the flower's heart, a green stroke across it, a stamp, undo and redo, and back to the first
// page. The screen is kept as "drawing_board.png" in $LUMORA_SCREENSHOT_DIR (else the temporary
// folder) for people to look at.
TEST_F(DrawingBoardTest, DrawsFillsStampsUndoesAndPages) {
    DrawingBoardScene s;
    ASSERT_NE(s.board, nullptr);
    ASSERT_EQ(s.board->currentTool->Name(), "Pencil");
    s.ChooseColour(kRed);
    s.Stroke({{-3, 3}, {0, 4}, {3, 3}});
    ASSERT_EQ(Children("FreeArea Contents"), 1);
    auto* redLine = engine::GameObject::Find("FreeArea Contents")->transform()->GetChild(0)->gameObject();
    EXPECT_EQ(redLine->Name(), "Line");
    EXPECT_EQ(redLine->GetComponent<Nimbo::Vellic::Logic::Line>(), nullptr) << "a finished stroke is frozen";
    EXPECT_GT(redLine->GetComponent<engine::LineRenderer>()->positionCount(), 3);
    EXPECT_EQ(DrawingBoardScene::History()->GetPoolSize(), 1);

    s.Tap("NextButton");
    EXPECT_EQ(DrawingBoardScene::Page(), kFlowerPage);
    EXPECT_EQ(s.board->m_Text_PageNum->text(), "2/3");
    EXPECT_FALSE(redLine->activeInHierarchy()) << "another page's strokes are hidden";

    s.Tap("Fill");
    s.ChooseColour(kBlue);
    s.TapAt({0, 1.5f});
    auto* heart = DrawingBoardScene::Part("Heart")->GetComponent<ShapePart>();
    EXPECT_EQ(heart->targetColor, s.board->currentToolContent->FirstColor());
    s.host.RunFor(1);
    s.Tap("Pencil");
    s.ChooseColour(kGreen);
    s.Stroke({{-2, 1.5f}, {0, 1.4f}, {2, 1.5f}});
    s.Tap("Stamp");
    s.TapAt({-3, -4.5f});
    ASSERT_EQ(DrawingBoardScene::History()->GetPoolSize(), 3);
    EXPECT_EQ(Children("ColoringFlower Contents"), 2) << "the green stroke and the stamp";
    s.host.RunFrames(2);

    // Blue heart, the green stroke across it, untouched white petals.
    EXPECT_TRUE(Near(s.Pixel({0.5f, 2.2f}), 38, 128, 242)) << "the filled heart";
    EXPECT_TRUE(Near(s.Pixel({0, 1.4f}), 51, 191, 64)) << "the stroke over the heart";
    EXPECT_TRUE(Near(s.Pixel({2.2f, 1.5f + 0.3f}), 255, 255, 255, 10)) << "an unfilled petal";
    const char* dir = std::getenv("LUMORA_SCREENSHOT_DIR");
    const std::filesystem::path folder = dir ? dir : std::filesystem::temp_directory_path().string();
    engine::RenderTexture* screen = engine::ScreenCompositor::ScreenTexture();
    std::vector<engine::Color32> pixels(screen->Pixels().begin(), screen->Pixels().end());
    EXPECT_TRUE(engine::SaveScreenshot(pixels, screen->width(), screen->height(), (folder / "drawing_board.png").string(),
                                       "DrawingBoardTest"));

    engine::GameObject* stamp = engine::GameObject::Find("Stamp");
    ASSERT_NE(stamp, nullptr);
    s.Tap("UndoButton");
    EXPECT_FALSE(stamp->activeSelf());
    s.Tap("RedoButton");
    EXPECT_TRUE(stamp->activeSelf());

    s.Tap("PreviousButton");
    EXPECT_EQ(DrawingBoardScene::Page(), 0);
    EXPECT_TRUE(redLine->activeInHierarchy()) << "the first page comes back as drawn";
    EXPECT_EQ(DrawingBoardScene::History()->GetPoolSize(), 1) << "each page keeps its own history";
}

}  // namespace
