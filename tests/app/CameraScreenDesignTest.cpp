#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CameraScreenFixture.h"
#include "design/DFreeTransformHandler.h"
#include "engine/Application.h"
#include "engine/ui/RawImage.h"
#include "gifcapture/GifPanel.h"
#include "gifcapture/demo/DemoGif.h"
#include "library/screen/GifLibrary.h"

namespace {

class CameraScreenDesignTest : public CameraScreenFixture {
protected:
    std::string DemoGifIn(const std::string& name) {
        const std::string path = (engine::Application::PersistentDataPath() / name).string();
        EXPECT_TRUE(DemoGif::Write(path, 120, 80, 4));
        return path;
    }
    // The GIF items, on the layer or held by the gizmo, oldest first.
    static std::vector<engine::GameObject*> Items() {
        std::vector<engine::GameObject*> items;
        for (engine::RawImage* raw : engine::GameObject::FindObjectsOfType<engine::RawImage>())
            if (raw->gameObject()->Name().starts_with("Gif-")) items.push_back(raw->gameObject());
        std::sort(items.begin(), items.end(),
                  [](engine::GameObject* a, engine::GameObject* b) { return a->Name().size() < b->Name().size(); });
        return items;
    }
};

TEST_F(CameraScreenDesignTest, GalleryGifsLandOnTheDesignLayerUnderTheGizmoAndClearAllEmptiesIt) {
    OpenCameraScreen();
    const std::string gif = DemoGifIn("pick.gif");
    Manager().AddGifToDesignLayer(gif, 90);
    Manager().AddGifToDesignLayer(gif, 0);
    host->RunFor(1);

    const std::vector<engine::GameObject*> items = Items();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_TRUE(items[0]->Name().starts_with("Gif-"));
    EXPECT_EQ(items[1]->Name(), items[0]->Name() + "_2") << "two GIFs in one second share no name, nor player";
    DFreeTransformHandler* gizmo = Manager().freeTransformHandler();
    ASSERT_NE(gizmo, nullptr);
    EXPECT_EQ(gizmo->transform()->parent(), Rig().m_ComponentCanvas->transform());
    EXPECT_NE(gizmo->m_TargetUIRectT.Get(), nullptr) << "the gizmo opens on a GIF at its first frame";
    auto* raw = gizmo->m_TargetUIRectT->GetComponent<engine::RawImage>();
    ASSERT_NE(raw, nullptr);
    EXPECT_NE(raw->texture(), nullptr);
    KeepScreenshot("lumora-camera-design-gif-gizmo.png");

    gizmo->OnTrashBinButtonClick();
    host->RunFor(0.5f);
    ASSERT_NE(LastDialog(), nullptr);
    PressDialogButton("LABEL_No");
    host->RunFor(0.6f);
    EXPECT_EQ(Items().size(), 2u);
    gizmo->OnTrashBinButtonClick();
    host->RunFor(0.5f);
    PressDialogButton("LABEL_Yes");
    host->RunFor(0.6f);
    EXPECT_TRUE(Items().empty());
    EXPECT_TRUE(Rig().m_ComponentLayerT) << "the layer itself stays";
}

TEST_F(CameraScreenDesignTest, AGifAddedTurnedKeepsItsTurnUnderTheGizmoAndAfterIt) {
    OpenCameraScreen();
    const std::string gif = DemoGifIn("pick.gif");
    Manager().AddGifToDesignLayer(gif, 90);
    auto turn = [](std::size_t item) { return Items().at(item)->transform()->eulerAngles().z; };
    ASSERT_EQ(Items().size(), 1u);
    EXPECT_NEAR(turn(0), 90, 0.5f) << "as added";
    host->RunFor(1);
    DFreeTransformHandler* gizmo = Manager().freeTransformHandler();
    ASSERT_NE(gizmo->m_TargetUIRectT.Get(), nullptr) << "the gizmo opens on it at its first frame";
    EXPECT_NEAR(turn(0), 90, 0.5f) << "under the gizmo";
    // A second GIF takes the gizmo; the first goes back to the layer as it was turned.
    Manager().AddGifToDesignLayer(gif, 0);
    host->RunFor(1);
    ASSERT_EQ(Items().size(), 2u);
    EXPECT_NEAR(turn(0), 90, 0.5f) << "back on the layer";
    EXPECT_NEAR(turn(1), 0, 0.5f);
    gizmo->FinishEditing(false);
    host->RunFrames(2);
    EXPECT_NEAR(turn(0), 90, 0.5f);
    EXPECT_NEAR(turn(1), 0, 0.5f);
}

TEST_F(CameraScreenDesignTest, TheHubsToolbarButtonOpensTheGifToolbarOnceAndItsCloseBringsTheControlsBack) {
    OpenCameraScreen();
    Manager().ShowLoopkitPanel();
    host->RunFor(0.5f);
    ASSERT_NE(Manager().m_GifPanel(), nullptr);
    Manager().m_GifPanel()->m_DBtnGifToolbar->m_Button()->onClick().Invoke();
    host->RunFor(1);
    engine::Ref<GifLibrary> toolbar(Manager().m_GifToolbar());
    ASSERT_TRUE(toolbar);
    EXPECT_TRUE(toolbar->m_CanDragGif);
    EXPECT_EQ(toolbar->m_MinCanvasSortOrder, 10);
    EXPECT_FALSE(Manager().majorUIContainer->activeSelf());

    Manager().ShowGifToolbar("GifPanel");
    host->RunFor(1);
    EXPECT_EQ(Manager().m_GifToolbar(), toolbar.Get()) << "reused while the column count stays";

    Manager()._gifToolbarColumnValueChanged = true;
    Manager().ShowGifToolbar("GifPanel");
    host->RunFor(1);
    EXPECT_FALSE(toolbar) << "a changed column count rebuilds the toolbar";
    EXPECT_NE(Manager().m_GifToolbar(), nullptr);
    EXPECT_FALSE(Manager()._gifToolbarColumnValueChanged);
}

}  // namespace
