/*
 * Drives a scrolling grid view through layout, touch, closing and item removal on a 1080 x 1920
 * test screen. GridScene builds a fresh one-column view for a test, and frames have to run before
 * sizes are read or scripted touches take effect. Touches start at Centre, which turns an item's
 * laid-out corners into the point to press. Views and textures are watched through engine::Ref,
 * which turns false once the object is destroyed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/Debug.h"
#include "engine/input/InputScript.h"
#include "engine/ui/Canvas.h"
#include "ui/AudioPlayer.h"
#include "ui/DImageItemScrollView.h"
#include "ui/DialogTestScene.h"

namespace {

using engine::InputScript;
using engine::Vector2;
using View = DImageItemScrollView;

struct GridScene : uitest::DialogScene {
    GridScene() : DialogScene(1080, 1920) {
        parent = uitest::MakeRect("Host", root, {1080, 1920});
        view = View::Create(parent);
        view->Setup(View::ScrollDirectionType::Vertical, 1);
        view->m_EnablePopup = false;
        view->SetGridLayout({10, 10, 250, 10}, {300, 100}, {10, 10});
    }
    // Forces pending layout first, since the corners of an item added a moment ago could still be
    // those from before the grid placed it. Corners 0 and 2 are opposite ones, so their average is
    // the centre.
    Vector2 Centre(engine::Component* c) {
        engine::Canvas::ForceUpdateCanvases();
        engine::Vector3 corners[4];
        static_cast<engine::RectTransform*>(c->transform())->GetWorldCorners(corners);
        return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    }
    engine::RectTransform* parent;
    View* view;
};

TEST(ImageGridTest, CrossSizeAndContentLengthFollowTheCells) {
    GridScene s;
    for (int i = 0; i < 7; ++i) s.view->AddItem({});
    s.host.RunFrames(1);
    auto* rt = static_cast<engine::RectTransform*>(s.view->transform());
    // One 300-wide cell plus 10 of padding on both sides.
    EXPECT_EQ(rt->sizeDelta().x, 320);
    auto* content = static_cast<engine::RectTransform*>(s.view->m_GridLayoutGroup_Content->transform());
    // Seven cells in one column: 6 gaps of 10, 7 cells of 100 and 250 + 10 of padding make 1020.
    EXPECT_EQ(content->sizeDelta().y, 6 * 10 + 7 * 100 + 260);

    // Two cells to a line from here on. The three items left need 2 lines and 1 gap, so 10 + 200 +
    // 260 = 470.
    s.view->m_NumberOfQueue = 2;
    while (s.view->m_AllItems.size() > 3) s.view->RemoveItem(0);
    s.host.RunFrames(1);
    EXPECT_EQ(content->sizeDelta().y, 10 + 2 * 100 + 260) << "three items on two lines";
}

TEST(ImageGridTest, ATapIsAShortPressAndReleaseOnTheSameItem) {
    GridScene s;
    std::vector<int> tapped;
    std::vector<std::string> cues;
    // The hook is static and captures a local vector, so it has to be emptied before the test
    // returns.
    AudioPlayer::onCuePlayed = [&](const std::string& id) { cues.push_back(id); };
    View::Item* a = s.view->AddItem([&](View::Item*) { tapped.push_back(0); });
    View::Item* b = s.view->AddItem([&](View::Item*) { tapped.push_back(1); });
    s.host.RunFrames(2);
    const Vector2 at = s.Centre(a);
    // Cells are 100 high, so 49 down from the centre is still on item a and just below the
    // 50-pixel drag limit: this counts as a tap.
    InputScript::Drag({at, at + Vector2{0, -49}}, 3);
    s.host.RunFrames(5);
    EXPECT_EQ(tapped, std::vector<int>{0});
    EXPECT_EQ(cues, std::vector<std::string>{"di"});
    // Moving 50 sideways stays inside the 300-wide cell, so distance alone rules the tap out.
    InputScript::Drag({at, at + Vector2{50, 0}}, 3);
    s.host.RunFrames(5);
    EXPECT_EQ(tapped.size(), 1u) << "50 pixels is a drag";
    InputScript::Drag({at, s.Centre(b)}, 3);
    s.host.RunFrames(5);
    EXPECT_EQ(tapped.size(), 1u) << "released on another item";
    // The panel covers the point that gave a tap earlier, so even a press without movement must
    // not reach item a.
    engine::RectTransform* front = s.Panel("Front", s.root, {400, 400});
    front->position({at.x, at.y, 0});
    InputScript::Tap(at);
    s.host.RunFrames(3);
    EXPECT_EQ(tapped.size(), 1u) << "another element in front";
    AudioPlayer::onCuePlayed = {};
}

TEST(ImageGridTest, CloseItemAndBackgroundCloseTheView) {
    GridScene s;
    engine::Ref<View> ref(s.view);
    bool called = false;
    View::Item* close = s.view->AddCloseItem("Close", [&] { called = true; });
    EXPECT_EQ(close->m_Title->text(), "Close");
    s.host.RunFrames(2);
    InputScript::Tap(s.Centre(close));
    s.host.RunFrames(3);
    EXPECT_TRUE(called);
    EXPECT_FALSE(ref);

    View* second = View::Create(s.parent);
    second->Setup(View::ScrollDirectionType::Vertical, 1);
    engine::Ref<View> secondRef(second);
    bool closedByBackground = false;
    second->SetBackgroundAsCloseButton([&] { closedByBackground = true; }, "di");
    // Invokes the click directly, with no pointer; the frame after it lets the destruction finish.
    second->m_Background->GetComponent<engine::Button>()->onClick().Invoke();
    s.host.RunFrames(1);
    EXPECT_TRUE(closedByBackground);
    EXPECT_FALSE(secondRef);
}

TEST(ImageGridTest, RemovingAnImageItemCanDeleteItsFileAndDestroysItsTexture) {
    GridScene s;
    // The process id keeps test runs going on at the same time from sharing a file.
    const auto file = std::filesystem::temp_directory_path() / ("lumora-grid-" + std::to_string(::getpid()) + ".png");
    // The temporary stream closes at the end of this statement, so the file is on disk before the
    // item is made.
    std::ofstream(file) << "x";
    auto texture = engine::New<engine::Texture2D>(4, 4);
    View::Item* item = s.view->AddImageItem(texture.Get(), file.string(), {});
    EXPECT_EQ(item->Name(), file.filename().string());
    s.view->RemoveItem(item, true);
    s.host.RunFrames(1);
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_FALSE(texture);
    EXPECT_TRUE(s.view->m_AllItems.empty());
    s.view->RemoveItem(3);  // nothing
}

TEST(ImageGridTest, SameCellSizeDoesNotRefitThumbnails) {
    GridScene s;
    // A marker size that no cell here uses; it survives as long as the handler is not refitted.
    // The next call keeps the 300 x 100 cell and changes padding and spacing, while the last one
    // narrows the cell to 200 and so overwrites the marker.
    s.view->m_ThumbnailImageDisplayHandler->m_Size = {1, 1};
    s.view->SetGridLayout({20, 20, 20, 20}, {300, 100}, {5, 5});
    EXPECT_EQ(s.view->m_ThumbnailImageDisplayHandler->m_Size, Vector2(1, 1));
    EXPECT_EQ(s.view->m_GridLayoutGroup_Content->padding().left, 20);
    s.view->SetGridLayout({20, 20, 20, 20}, {200, 100}, {5, 5});
    EXPECT_EQ(s.view->m_ThumbnailImageDisplayHandler->m_Size, Vector2(200, 100));
}

TEST(ImageGridTest, MessagesOutsideTheTemplateWarn) {
    GridScene s;
    View::Item* item = s.view->AddItem({});
    engine::LogCapture log;
    // The item has no message text at index 3, so the call returns null and logs a warning; the
    // default index does have one.
    EXPECT_EQ(item->SetMessage("x", 3), nullptr);
    EXPECT_TRUE(log.Contains("Fail to set message text at index: 3, please check if the prefab is correctly set."));
    EXPECT_NE(item->SetMessage("ok"), nullptr);
}

}  // namespace
