/*
 * Places animated GIFs on the camera screen's design layer, by direct call and by dragging a cell
 * out of the GIF toolbar, and checks how they pass between the layer and the transform gizmo. A
 * GIF gets the gizmo once its first frame is there, so the tests run the host for a second after
 * adding one. Items are found by the "Gif-" at the start of their names, because an item changes
 * its parent while the gizmo holds it. The toolbar itself is also checked, for when it is reused
 * and when it is built anew.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CameraScreenFixture.h"
#include "design/DFreeTransformHandler.h"
#include "engine/Application.h"
#include "engine/input/InputScript.h"
#include "engine/ui/RawImage.h"
#include "gifcapture/GifPanel.h"
#include "gifcapture/demo/DemoGif.h"
#include "gifrecords/GifDisplayItem.h"
#include "library/screen/GifLibrary.h"

namespace {

class CameraScreenDesignTest : public CameraScreenFixture {
protected:
    std::string DemoGifIn(const std::string& name) {
        const std::string path = (engine::Application::PersistentDataPath() / name).string();
        // EXPECT_TRUE and not ASSERT_TRUE, because the fatal form returns without a value and so
        // cannot be used in a function that returns one.
        EXPECT_TRUE(DemoGif::Write(path, 120, 80, 4));
        return path;
    }
    // The GIF items, on the layer or held by the gizmo, oldest first.
    static std::vector<engine::GameObject*> Items() {
        std::vector<engine::GameObject*> items;
        for (engine::RawImage* raw : engine::GameObject::FindObjectsOfType<engine::RawImage>())
            if (raw->gameObject()->Name().starts_with("Gif-")) items.push_back(raw->gameObject());
        // A later GIF whose name is taken gets a suffix, so the longer name is the newer item:
        // "Gif-7" comes before "Gif-7_2".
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
    // Clearing asks first: No must leave both GIFs, and only the Yes after the second press may
    // empty the layer.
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
    // Searches afresh at every call, since the item moves between parents; at() throws if it is
    // not there instead of reading past the end.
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
    // Ending the edit leaves no GIF under the gizmo, so both turns are checked once more on the
    // layer.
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
    // A Ref, because it turns false once the toolbar is destroyed, which is how the rebuild is
    // recognised further down.
    engine::Ref<GifLibrary> toolbar(Manager().m_GifToolbar());
    ASSERT_TRUE(toolbar);
    EXPECT_TRUE(toolbar->m_CanDragGif);
    EXPECT_EQ(toolbar->m_MinCanvasSortOrder, 10);
    EXPECT_FALSE(Manager().majorUIContainer->activeSelf());

    Manager().ShowGifToolbar("GifPanel");
    host->RunFor(1);
    EXPECT_EQ(Manager().m_GifToolbar(), toolbar.Get()) << "reused while the column count stays";

    // Set by hand in place of a real change of the column setting. ShowGifToolbar has to clear it
    // again, or the next call would rebuild the toolbar once more.
    Manager()._gifToolbarColumnValueChanged = true;
    Manager().ShowGifToolbar("GifPanel");
    host->RunFor(1);
    EXPECT_FALSE(toolbar) << "a changed column count rebuilds the toolbar";
    EXPECT_NE(Manager().m_GifToolbar(), nullptr);
    EXPECT_FALSE(Manager()._gifToolbarColumnValueChanged);
}

TEST_F(CameraScreenDesignTest, ACellDraggedOntoThePreviewBecomesAGifItemWhereItWasDropped) {
    OpenCameraScreen();
    Manager().ShowGifToolbar("GifPanel");
    host->RunFor(1);
    GifLibrary* toolbar = Manager().m_GifToolbar();
    ASSERT_NE(toolbar, nullptr);
    const std::string gif = DemoGifIn("cell.gif");
    toolbar->PlayGifs({{"cellgif", gif, gif, ""}}, 0);
    host->RunFor(0.5f);
    engine::RawImage* cell = toolbar->_rawImages[0].Get();
    ASSERT_NE(cell, nullptr);
    // Taken before the drag, to tell afterwards that the cell itself went back and a copy stayed
    // on the layer.
    const engine::Vector3 cellAt = cell->transform()->position();
    engine::Vector3 corners[4];
    cell->rectTransform()->GetWorldCorners(corners);
    const engine::Vector2 from{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    const engine::Vector2 to{180, 420};
    // The path goes 40 to the side before it turns to the target. The drag is spread over frames,
    // so the loop below has to play out the queue before anything is checked.
    engine::InputScript::Drag({from, {from.x + 40, from.y}, to}, 30);
    while (engine::InputScript::PendingFrames() > 0) host->RunFrames(1);
    host->RunFor(1);

    const std::vector<engine::GameObject*> items = Items();
    ASSERT_EQ(items.size(), 1u);
    DFreeTransformHandler* gizmo = Manager().freeTransformHandler();
    ASSERT_NE(gizmo, nullptr);
    EXPECT_EQ(gizmo->m_TargetUIRectT.Get(), items[0]->transform()) << "the gizmo opens on the dropped GIF";
    auto* copied = items[0]->GetComponent<GifDisplayItem>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->m_GifId, "cellgif");
    const engine::Vector3 at = items[0]->transform()->position();
    // The drop may be off by up to 2 units, while the cell has to be back within 0.01.
    EXPECT_NEAR(at.x, to.x, 2);
    EXPECT_NEAR(at.y, to.y, 2);
    EXPECT_NEAR(cell->transform()->position().x, cellAt.x, 0.01f) << "the cell is back in the grid";
    EXPECT_NEAR(cell->transform()->position().y, cellAt.y, 0.01f);

    toolbar->HideToolbar(false);
    host->RunFor(1);
    KeepScreenshot("lumora-camera-gif-dragged-into-design.png");
}

}  // namespace
