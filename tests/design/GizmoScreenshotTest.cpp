#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "design/GizmoScene.h"
#include "engine/graphics/RenderTexture.h"
#include "engine/host/ScreenshotFile.h"
#include "engine/input/InputScript.h"
#include "engine/ui/ScreenCompositor.h"
#include "foundation/TempDataFolder.h"

namespace {

using designtest::GizmoScene;
using engine::InputScript;

class GizmoScreenshotTest : public TempDataFolderTest {};

bool IsRed(engine::Color32 c) { return c.r > 200 && c.g < 60 && c.b < 60; }

// A picture turned a quarter and doubled by a corner drag, then pinched to one and a half times,
// and put back on its layer. The picture is kept in $LUMORA_SCREENSHOT_DIR when set (else the
// temporary folder) for people to look at.
TEST_F(GizmoScreenshotTest, ADraggedAndPinchedPictureLiesTurnedAndScaledOnItsLayer) {
    GizmoScene s;
    engine::RectTransform* backdrop = s.Panel("Backdrop", s.root, {1080, 1920});
    backdrop->gameObject()->GetComponent<engine::Image>()->color({0.35f, 0.45f, 0.55f, 1});
    backdrop->SetAsFirstSibling();
    engine::RectTransform* pic = s.Picture("Pic-1", {300, 150}, {0, -200});
    pic->gameObject()->GetComponent<engine::Image>()->color({0.9f, 0.1f, 0.1f, 1});
    s.Open(pic);

    const engine::Vector2 centre{540, 760};
    const engine::Vector2 corner = GizmoScene::World(s.gizmo->m_CornerDraggables[2]->transform());
    InputScript::Drag({corner, {centre.x - 2 * (corner.y - centre.y), centre.y + 2 * (corner.x - centre.x)}}, 12);
    s.host.RunFrames(16);
    InputScript::Pinch({540, 1500}, 200, 300, 8);
    s.host.RunFrames(12);
    s.host.RunFor(0.3f);
    EXPECT_NEAR(pic->sizeDelta().x, 900, 3);
    EXPECT_NEAR(s.Frame()->localEulerAngles().z, 90, 0.5f);
    const char* dir = std::getenv("LUMORA_SCREENSHOT_DIR");
    const std::filesystem::path folder = dir ? dir : std::filesystem::temp_directory_path().string();
    engine::RenderTexture* screen = engine::ScreenCompositor::ScreenTexture();
    ASSERT_NE(screen, nullptr);
    auto save = [&](const char* name) {
        std::vector<engine::Color32> pixels(screen->Pixels().begin(), screen->Pixels().end());
        EXPECT_TRUE(engine::SaveScreenshot(pixels, screen->width(), screen->height(), (folder / name).string(),
                                           "GizmoScreenshotTest"));
    };
    save("design_gizmo_open.png");
    s.gizmo->FinishEditing(false);
    s.host.RunFrames(2);

    auto pixel = [&](float x, float y) {
        return screen->Pixels()[static_cast<std::size_t>(y) * screen->width() + static_cast<std::size_t>(x)];
    };
    // Turned upright: 450 wide across, 900 tall along the screen's height.
    EXPECT_TRUE(IsRed(pixel(centre.x + 200, centre.y)));
    EXPECT_TRUE(IsRed(pixel(centre.x, centre.y + 430)));
    EXPECT_FALSE(IsRed(pixel(centre.x + 260, centre.y)));
    EXPECT_FALSE(IsRed(pixel(centre.x, centre.y + 480)));
    save("design_gizmo.png");
}

}  // namespace
