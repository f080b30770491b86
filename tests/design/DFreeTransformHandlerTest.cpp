/*
 * Drives the free-transform gizmo, which moves, turns and scales one picture or text at a time,
 * both by direct calls and by scripted touches. While the gizmo is open, the item is a child of
 * its container and the frame carries the position and the turn; FinishEditing puts both back on
 * the item and returns it to its layer. Scripted input advances as the host runs frames, so the
 * number of frames run before a check decides whether the finger is still down. Anchored positions
 * count from the middle of the screen, which is {540, 960} in world coordinates.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "design/DFreeTransformTarget.h"
#include "design/GizmoScene.h"
#include "engine/Debug.h"
#include "engine/core/Time.h"
#include "engine/input/InputScript.h"
#include "foundation/TempDataFolder.h"
#include "gifrecords/GifDisplayItem.h"
#include "ui/DBlockLayer.h"
#include "ui/DDialog.h"

namespace {

using designtest::GizmoScene;
using engine::InputScript;
using engine::Vector2;

class DFreeTransformHandlerTest : public TempDataFolderTest {};

// Compares each axis on its own, so the tolerance is a square around b and not a distance. The
// default of half a unit absorbs rounding from changes of parent.
bool Near(Vector2 a, Vector2 b, float tolerance = 0.5f) {
    return std::abs(a.x - b.x) <= tolerance && std::abs(a.y - b.y) <= tolerance;
}

// The name is the key of a registry shared by all scenes. A second Create with a used name makes
// nothing new: it logs a warning and returns the gizmo that is already there. After the clear, Get
// finds nothing, although the gizmo object itself still exists.
TEST_F(DFreeTransformHandlerTest, RegistryKeepsOneGizmoPerNameUntilTheScreenClearsIt) {
    GizmoScene s;
    ASSERT_NE(s.gizmo, nullptr);
    EXPECT_FALSE(s.gizmo->gameObject()->activeSelf()) << "made closed";
    EXPECT_EQ(s.gizmo->m_HandlerName, "DefaultHandler");
    EXPECT_EQ(DFreeTransformHandler::Get("DefaultHandler"), s.gizmo);
    EXPECT_EQ(DFreeTransformHandler::Get("Other"), nullptr);
    engine::LogCapture log;
    EXPECT_EQ(DFreeTransformHandler::Create("DefaultHandler", s.root), s.gizmo);
    EXPECT_TRUE(log.Contains(engine::LogType::Warning,
                             "A DFreeTransformHandler with the same name already exists: DefaultHandler"));
    DFreeTransformHandler::ClearDictionaryOnAppStart();
    EXPECT_EQ(DFreeTransformHandler::Get("DefaultHandler"), nullptr);
}

TEST_F(DFreeTransformHandlerTest, OpeningKeepsTheItemOnScreenInsideTheFrameAndDropsItsScaleButTheFlip) {
    GizmoScene s;
    engine::RectTransform* pic = s.Picture("Pic-1", {200, 100}, {100, 200});
    // An uneven scale with a negative x shows both halves of the rule: the sizes 2 and 3 are
    // dropped to 1, while the sign of x survives as the flip, giving {-1, 1, 1}.
    pic->localScale({-2, 3, 1});
    const Vector2 before = GizmoScene::World(pic);
    std::vector<std::pair<bool, engine::RectTransform*>> calls;
    s.gizmo->SetOnSetFreeTransformCallback([&](bool on, engine::RectTransform* item) { calls.emplace_back(on, item); });
    s.gizmo->SetFreeTransform(pic, true, true, true);
    EXPECT_TRUE(s.gizmo->gameObject()->activeSelf());
    EXPECT_EQ(pic->parent(), s.gizmo->m_TargetUIContainerRectT.Get());
    // The item sits at the container's origin and the frame takes over its old position {100,
    // 200}. The two changes cancel out, so the world position stays what it was before the call.
    EXPECT_EQ(pic->anchoredPosition(), (Vector2{0, 0}));
    EXPECT_EQ(s.Frame()->anchoredPosition(), (Vector2{100, 200}));
    EXPECT_TRUE(Near(GizmoScene::World(pic), before));
    EXPECT_EQ(pic->localScale(), (engine::Vector3{-1, 1, 1}));
    s.host.RunFrames(2);
    // The frame is 50 larger than the item on each axis: 200 x 100 becomes 250 x 150. The size is
    // read after two frames have run, not straight after the call.
    EXPECT_EQ(s.Frame()->sizeDelta(), (Vector2{250, 150}));
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_TRUE(calls[0].first);
    EXPECT_EQ(calls[0].second, pic);

    s.Frame()->anchoredPosition({-50, 30});  // moved by a frame drag
    // Only the frame was moved, so the item can get {-50, 30} from nowhere but the frame when it
    // returns to its layer.
    s.gizmo->FinishEditing(false);
    EXPECT_EQ(pic->parent(), s.layer);
    EXPECT_EQ(pic->anchoredPosition(), (Vector2{-50, 30}));
    EXPECT_EQ(pic->localScale(), (engine::Vector3{-1, 1, 1}));
    EXPECT_FALSE(s.gizmo->gameObject()->activeSelf());
    EXPECT_EQ(s.gizmo->m_TargetUIRectT.Get(), nullptr);
    s.gizmo->FinishEditing(false);  // nothing to finish
}

// The kind is read from the start of the item's name without regard to case: "gif-7" and "Gif-8"
// both get the reverse and play controls, and "TEXT-2" gets the text ones. The URL switch needs
// more than the name, as it shows only for the item that also carries a GifDisplayItem.
TEST_F(DFreeTransformHandlerTest, ControlsFollowTheItemKind) {
    struct Case {
        const char* name;
        bool gifData;
        bool flip, reverse, play, text, back, switchUrl;
    };
    const Case cases[] = {
        {"gif-7", true, true, true, true, false, true, true},
        {"Gif-8", false, true, true, true, false, true, false},
        {"Shape-1", false, true, false, false, false, true, false},
        {"TEXT-2", false, false, false, false, true, true, false},
        {"Pic-3", false, true, false, false, false, true, false},
    };
    GizmoScene s;
    // A control is shown or hidden through its parent object, so the parent's own active flag is
    // what has to be read; the control's flag would not tell.
    auto visible = [](engine::Component* control) { return control->transform()->parent()->gameObject()->activeSelf(); };
    for (const Case& c : cases) {
        engine::RectTransform* item = s.Picture(c.name, {100, 100});
        if (c.gifData) item->gameObject()->AddComponent<GifDisplayItem>();
        s.Open(item);
        EXPECT_EQ(visible(s.gizmo->m_ButtonFlipHorizontal.Get()), c.flip) << c.name;
        EXPECT_EQ(visible(s.gizmo->m_ToggleThisGifPlayReverse.Get()), c.reverse) << c.name;
        EXPECT_EQ(visible(s.gizmo->m_ToggleThisGifPlayControl.Get()), c.play) << c.name;
        EXPECT_EQ(visible(s.gizmo->m_ToggleTextEditing.Get()), c.text) << c.name;
        EXPECT_EQ(s.gizmo->m_TextEditButtonContainers[0]->activeSelf(), c.text) << c.name;
        EXPECT_EQ(visible(s.gizmo->m_ButtonSendToBack.Get()), c.back) << c.name;
        EXPECT_EQ(visible(s.gizmo->m_ButtonSwitchGifUrl.Get()), c.switchUrl) << c.name;
        // Closes the gizmo, so that the next kind starts without an item in the frame.
        s.gizmo->FinishEditing(false);
    }
}

// Separates three ways of not opening. A gizmo that is switched off answers the callback with
// false, a null item gets no answer, and a call during the lock-out after a pinch gets none
// either.
TEST_F(DFreeTransformHandlerTest, SwitchedOffItAnswersFalseAndAfterAPinchItRefusesSilently) {
    GizmoScene s;
    engine::RectTransform* a = s.Picture("Pic-a", {300, 300});
    engine::RectTransform* b = s.Picture("Pic-b", {100, 100}, {0, 600});
    std::vector<bool> calls;
    s.gizmo->SetOnSetFreeTransformCallback([&](bool on, engine::RectTransform*) { calls.push_back(on); });
    s.gizmo->m_Enable = false;
    s.gizmo->SetFreeTransform(a, true, true, true);
    EXPECT_EQ(calls, (std::vector<bool>{false}));
    EXPECT_FALSE(s.gizmo->gameObject()->activeSelf());
    s.gizmo->m_Enable = true;
    s.gizmo->SetFreeTransform(nullptr, true, true, true);
    EXPECT_EQ(calls.size(), 1u) << "no item, no answer";

    s.Open(a);
    calls.clear();
    InputScript::Pinch({540, 960}, 200, 300, 6);
    s.host.RunFrames(9);
    // The rest of the test means something only while the lock-out runs, so it stops here if the
    // pinch did not start one.
    ASSERT_GT(s.gizmo->nextUpdateTime(), engine::Time::time()) << "the lock-out after the pinch";
    s.gizmo->FinishEditing(false);
    s.gizmo->SetFreeTransform(b, true, true, true);
    EXPECT_TRUE(calls.empty()) << "a refusal in the lock-out asks nobody";
    EXPECT_EQ(s.gizmo->m_TargetUIRectT.Get(), nullptr);
    // A quarter of a second outlasts the lock-out; the same call that was refused above then picks
    // the item.
    s.host.RunFor(0.25f);
    s.gizmo->SetFreeTransform(b, true, true, true);
    EXPECT_EQ(s.gizmo->m_TargetUIRectT.Get(), b);
}

TEST_F(DFreeTransformHandlerTest, CornerDragScalesByTheDistanceAndTurnsByTheDirection) {
    GizmoScene s;
    engine::RectTransform* pic = s.Picture("Pic-1", {200, 100});
    s.Open(pic);
    // The top-right corner of the 250 x 150 frame, dragged to twice its distance, a quarter turn on.
    const Vector2 corner = GizmoScene::World(s.gizmo->m_CornerDraggables[2]->transform());
    ASSERT_TRUE(Near(corner, {540 + 125, 960 + 75}));
    // From the centre the corner lies at (125, 75). A quarter turn makes that (-75, 125), and
    // doubling it gives (-150, 250), the end point used here. The item must therefore grow from
    // 200 x 100 to 400 x 200 and the frame must stand at 90 degrees.
    InputScript::Drag({corner, {540 - 150, 960 + 250}}, 12);
    s.host.RunFrames(13);  // down, then twelve steps: the finger is at the end, not yet lifted
    EXPECT_TRUE(s.gizmo->m_CornerDraggables[2]->dragging());
    EXPECT_NEAR(pic->sizeDelta().x, 400, 1);
    EXPECT_NEAR(pic->sizeDelta().y, 200, 1);
    // The margin of 50 does not scale with the item: at an item width of 400 the frame is 450
    // wide, not twice its old 250.
    EXPECT_NEAR(s.Frame()->sizeDelta().x, pic->sizeDelta().x + 50, 1e-3f);
    EXPECT_NEAR(s.Frame()->localEulerAngles().z, 90, 0.5f);
    EXPECT_FALSE(s.gizmo->m_EditingHandle->gameObject()->activeSelf()) << "hidden while a corner drags";
    s.host.RunFrames(4);
    EXPECT_FALSE(s.gizmo->m_CornerDraggables[2]->dragging());
    EXPECT_TRUE(s.gizmo->m_EditingHandle->gameObject()->activeSelf());
    // Once the finger is up, the handle shows again at its resting offset, which is measured
    // within the turned frame.
    EXPECT_EQ(s.gizmo->m_EditingHandle->anchoredPosition(),
              (Vector2{s.gizmo->m_HandleOffsetX, s.gizmo->m_HandleOffsetY}));
    s.gizmo->FinishEditing(false);
    EXPECT_NEAR(pic->localEulerAngles().z, 90, 0.5f) << "the item keeps the turn";
    EXPECT_NEAR(pic->sizeDelta().x, 400, 1);
}

TEST_F(DFreeTransformHandlerTest, TheRotateHandleTurnsWithoutScalingAndGoesBackToRest) {
    GizmoScene s;
    engine::RectTransform* pic = s.Picture("Pic-1", {200, 100});
    s.Open(pic);
    const Vector2 handle = GizmoScene::World(s.gizmo->m_EditingHandle.Get());
    const Vector2 d = handle - GizmoScene::kCentre;
    // The path bends through the quarter-turn point (-d.y, d.x) on its way to the opposite point
    // (-d.x, -d.y). A straight line between the two ends would cross the centre, where there is no
    // direction to turn to.
    InputScript::Drag({handle, {540 - d.y, 960 + d.x}, {540 - d.x, 960 - d.y}}, 20);  // half a turn
    s.host.RunFrames(22);  // the frame turns to where the handle was dragged, up to the release
    EXPECT_NEAR(s.Frame()->localEulerAngles().z, 180, 1);
    EXPECT_EQ(pic->sizeDelta(), (Vector2{200, 100}));
    s.host.RunFrames(2);
    EXPECT_EQ(s.gizmo->m_EditingHandle->anchoredPosition(),
              (Vector2{s.gizmo->m_HandleOffsetX, s.gizmo->m_HandleOffsetY}));
    EXPECT_EQ(s.Frame()->anchoredPosition(), (Vector2{0, 0})) << "the frame did not move";
}

TEST_F(DFreeTransformHandlerTest, WithoutParentLockingTheGizmoJoinsTheItemsLayer) {
    GizmoScene s;
    // Has to be set before the gizmo opens, since opening is when it chooses its parent. The gizmo
    // then lies in the item's layer and the frame can use the item's anchored position {100, -50}
    // directly.
    s.gizmo->m_LockParentTransform = false;
    engine::RectTransform* pic = s.Picture("Pic-1", {200, 100}, {100, -50});
    s.Open(pic);
    EXPECT_EQ(s.gizmo->transform()->parent(), s.layer);
    EXPECT_EQ(s.Frame()->anchoredPosition(), (Vector2{100, -50}));
    s.gizmo->SetFreeTransform(pic, true, true, true);  // already in the frame: nothing moves
    EXPECT_EQ(pic->parent(), s.gizmo->m_TargetUIContainerRectT.Get());
    s.gizmo->FinishEditing(false);
    EXPECT_EQ(pic->parent(), s.layer);
    // The anchored {100, -50} seen from the centre {540, 960} is {640, 910}, so neither the second
    // opening nor the return to the layer moved the item.
    EXPECT_TRUE(Near(GizmoScene::World(pic), {640, 910}));
}

TEST_F(DFreeTransformHandlerTest, SideDragChangesOneAxisThenKeepsTheAspectAgain) {
    GizmoScene s;
    engine::RectTransform* pic = s.Picture("Pic-1", {200, 100});
    pic->gameObject()->AddComponent<DFreeTransformTarget>();
    s.Open(pic);
    const Vector2 top = GizmoScene::World(s.gizmo->m_SideDraggables[0]->transform());  // even: the height
    // The top handle starts 75 above the centre and is pulled up by another 75, so its height
    // above the centre doubles and the item grows from 100 to 200. The 40 sideways must not count:
    // measured as a plain distance, the drag would give about 207.
    InputScript::Drag({top, {top.x + 40, top.y + 75}}, 10);
    s.host.RunFrames(11);
    EXPECT_FALSE(s.gizmo->m_PreserveAspectRatio);
    EXPECT_NEAR(pic->sizeDelta().x, 200, 1e-3f);
    EXPECT_NEAR(pic->sizeDelta().y, 200, 1);
    s.host.RunFrames(4);
    // Keeping the aspect is suspended only for the length of the side drag; if it stayed off,
    // later resizing could distort the item.
    EXPECT_TRUE(s.gizmo->m_PreserveAspectRatio);
    EXPECT_NEAR(s.Frame()->sizeDelta().y, pic->sizeDelta().y + 50, 1e-3f);
}

// The starting size is 400 x 200 and the factor is the end distance over the start distance. From
// 200 to 400 it would be 800 x 400, which a maximum width of 500 cuts to 500 x 250. From 500 to
// 100 it would be 80 x 40, which a minimum height of 100 lifts to 200 x 100. A limit that bites on
// one axis rescales the other, so the aspect holds.
TEST_F(DFreeTransformHandlerTest, PinchScalesWithinTheSizeLimits) {
    struct Case {
        Vector2 minSize, maxSize;
        float from, to;
        Vector2 expected;
    };
    const Case cases[] = {
        {{0, 0}, {0, 0}, 200, 300, {600, 300}},        // 1.5 times, no limits
        {{0, 0}, {500, 500}, 200, 400, {500, 250}},    // capped, aspect kept
        {{100, 100}, {0, 0}, 500, 100, {200, 100}},    // floored at the minimum height
        {{0, 0}, {0, 300}, 200, 400, {600, 300}},      // only the limited axis clamps
        {{-5, 100}, {0, 50}, 200, 400, {200, 100}},    // a maximum below the minimum rises to it; 0 stays free
    };
    for (const Case& c : cases) {
        // A new scene for each case keeps the limits and the size of the previous pinch out of the
        // next one.
        GizmoScene s;
        engine::RectTransform* pic = s.Picture("Pic-1", {400, 200});
        s.gizmo->SetSizeLimit(c.minSize, c.maxSize);
        s.Open(pic);
        // The fingers land well above the picture, so the pinch works on the open item without
        // touching it.
        InputScript::Pinch({540, 1400}, c.from, c.to, 8);
        // One frame for the fingers going down and eight for the steps: the pinch has reached its
        // full width but is not yet lifted.
        s.host.RunFrames(9);
        EXPECT_TRUE(s.gizmo->twoFingerTouched());
        EXPECT_NEAR(pic->sizeDelta().x, c.expected.x, 2) << c.from << " -> " << c.to;
        EXPECT_NEAR(pic->sizeDelta().y, c.expected.y, 2) << c.from << " -> " << c.to;
        EXPECT_NEAR(s.Frame()->localEulerAngles().z, 0, 1e-3f) << "a pinch never turns";
        s.host.RunFrames(3);
        EXPECT_FALSE(s.gizmo->twoFingerTouched());
    }
}

// A pinch on text works in two stages. While the fingers are down only the scale changes, without
// regard to the font limits; on lifting, the factor goes into the font size and the scale returns
// to 1. From size 40, a factor of 2 gives 80, a factor of 10 would give 400 but stops at 360, and
// a half would give 20 but is raised to 30.
TEST_F(DFreeTransformHandlerTest, PinchedTextGrowsInItsFontWithinTheFontLimits) {
    struct Case {
        float from, to;
        int font;
    };
    for (const Case& c : {Case{150, 300, 80}, Case{80, 800, 360}, Case{300, 150, 30}}) {
        GizmoScene s;
        engine::RectTransform* text = s.TextItem("Text-1", "Hello", 40);
        s.Open(text);
        InputScript::Pinch({540, 1400}, c.from, c.to, 8);
        s.host.RunFrames(9);
        EXPECT_NEAR(text->localScale().x, c.to / c.from, 0.02f) << "scaled while pinching";
        s.host.RunFrames(3);
        EXPECT_EQ(text->gameObject()->GetComponent<engine::Text>()->fontSize(), c.font) << c.from << " -> " << c.to;
        EXPECT_EQ(text->localScale(), (engine::Vector3{1, 1, 1}));
    }
}

TEST_F(DFreeTransformHandlerTest, SendToBackAsksThenPutsTheItemFirstAndKeepsTheOthersInOrder) {
    GizmoScene s;
    engine::RectTransform* a = s.Picture("Pic-a", {100, 100}, {-200, 0});
    engine::RectTransform* b = s.Picture("Pic-b", {100, 100});
    engine::RectTransform* c = s.Picture("Pic-c", {100, 100}, {200, 0});
    // Guards the reordering against gathering descendants along with the layer's direct children:
    // if it did, this one would be pulled out of its parent and the layer would count four.
    engine::RectTransform* nested = s.Picture("Nested", {10, 10});
    nested->SetParent(c, false);
    s.Open(b);
    s.gizmo->SendToBack();
    auto* dialog = s.root->GetComponentInChildren<DDialog>();
    ASSERT_NE(dialog, nullptr);
    s.host.RunFor(0.3f);
    // The item is still out of its layer while the question is open, so its new place is decided
    // only when the first button is tapped.
    EXPECT_EQ(b->parent(), s.gizmo->m_TargetUIContainerRectT.Get()) << "nothing before the answer";
    s.Tap(dialog->buttons[0].Get());
    ASSERT_EQ(s.layer->childCount(), 3);
    EXPECT_EQ(s.layer->GetChild(0), b);
    EXPECT_EQ(s.layer->GetChild(1), a);
    EXPECT_EQ(s.layer->GetChild(2), c);
    EXPECT_EQ(nested->parent(), c) << "an item's own children stay with it";
    EXPECT_FALSE(s.gizmo->gameObject()->activeSelf());
}

// The dialog outlives the gizmo that asked, so its answer must cope with a gizmo that no longer
// exists. The tap still has to close the dialog.
TEST_F(DFreeTransformHandlerTest, AnAnswerAfterTheGizmoWentDoesNothing) {
    GizmoScene s;
    engine::RectTransform* pic = s.Picture("Pic-1", {100, 100});
    s.Open(pic);
    s.gizmo->SendToBack();
    auto* dialog = s.root->GetComponentInChildren<DDialog>();
    ASSERT_NE(dialog, nullptr);
    s.host.RunFor(0.1f);  // mid scale-in
    engine::Object::Destroy(s.gizmo->gameObject());
    s.host.RunFor(0.3f);
    s.Tap(dialog->buttons[0].Get());
    EXPECT_EQ(s.root->GetComponentInChildren<DDialog>(), nullptr);
}

TEST_F(DFreeTransformHandlerTest, AnEmptiedTextIsRemovedWhenEditingFinishes) {
    GizmoScene s;
    engine::RectTransform* text = s.TextItem("Text-1", "Hi", 40);
    // A Ref turns false once its object is destroyed, whereas the raw pointer would dangle and
    // could not be asked.
    engine::Ref<engine::GameObject> go(text->gameObject());
    int finished = 0;
    s.gizmo->SetOnFinishEditingCallback([&] { ++finished; });
    s.Open(text);
    text->gameObject()->GetComponent<engine::Text>()->text("");
    s.gizmo->FinishEditing(false);
    // Gives the removal a frame to take effect before the Ref is checked.
    s.host.RunFrames(1);
    EXPECT_FALSE(go);
    EXPECT_EQ(finished, 1);
}

TEST_F(DFreeTransformHandlerTest, DroppingTheFrameOnTheTrashBinHandsOverTheItem) {
    GizmoScene s;
    engine::RectTransform* pic = s.Picture("Pic-1", {200, 200}, {0, -300});
    s.Open(pic);
    engine::GameObject* dropped = nullptr;
    s.gizmo->SetOnDropInTrashBinCallback([&](engine::GameObject* go) { dropped = go; });
    const Vector2 trash = designtest::DesignScene::Centre(s.gizmo->m_TrashBin.Get());
    InputScript::Drag({{540, 960 - 300}, trash}, 20);
    // The drag takes twenty steps, so here the finger is over the bin but still down: the hover
    // colour shows before anything is handed over. The frames that follow bring the release, the
    // callback and the normal colour.
    s.host.RunFrames(19);
    EXPECT_EQ(s.gizmo->m_TrashBin->color(), s.gizmo->m_TrashBinAreaColor_Hover);
    s.host.RunFrames(4);
    EXPECT_EQ(dropped, pic->gameObject());
    EXPECT_EQ(s.gizmo->m_TrashBin->color(), s.gizmo->m_TrashBinAreaColor_Normal);
}

TEST_F(DFreeTransformHandlerTest, RaycastStopsAtATouchBlockingMaskUnlessIgnored) {
    GizmoScene s;
    engine::RectTransform* pic = s.Picture("Pic-1", {200, 200});
    // CheckRaycast is given no point, so the tap puts the pointer on the middle of the picture
    // first.
    InputScript::Tap({540, 960});
    s.host.RunFrames(3);
    EXPECT_TRUE(s.gizmo->CheckRaycast(pic->gameObject(), true, false));
    DBlockLayer::CreateScreenBlockingMask(s.top->transform(), {0, 0, 0, 0.3f});
    s.host.RunFrames(1);
    // The second argument demands that the object be the first hit, and the third looks past
    // blocking masks. Looking past the mask lets the picture count as hit, but does not make it
    // the first one, so asking for both still fails.
    EXPECT_FALSE(s.gizmo->CheckRaycast(pic->gameObject(), false, false));
    EXPECT_TRUE(s.gizmo->CheckRaycast(pic->gameObject(), false, true));
    EXPECT_FALSE(s.gizmo->CheckRaycast(pic->gameObject(), true, true)) << "the mask is the first hit";
}

TEST_F(DFreeTransformHandlerTest, ItemControlsAndTheEditArea) {
    GizmoScene s;
    engine::RectTransform* pic = s.Picture("Pic-1", {200, 200});
    s.gizmo->FlipTargetUIHorizontal();  // nothing without an item
    s.gizmo->SetTargetUIColor({1, 0, 0, 1});
    s.Open(pic);
    s.gizmo->FlipTargetUIHorizontal();
    EXPECT_EQ(pic->localScale().x, -1);
    s.gizmo->SetTargetUIColor({1, 0, 0, 1});
    EXPECT_EQ(pic->gameObject()->GetComponent<engine::Image>()->color(), (engine::Color{1, 0, 0, 1}));
    s.gizmo->SetTargetUIPosition({2000, -5000});
    s.gizmo->KeepEditingTargetInEditArea();
    // The position is held to half the screen on each side of the centre: 2000 is cut to 540 and
    // -5000 to -960.
    EXPECT_EQ(s.Frame()->anchoredPosition(), (Vector2{540, -960}));
    EXPECT_EQ(s.gizmo->GetSideBarButton("GifToolBar")->name, "GifToolBar");
    EXPECT_EQ(s.gizmo->GetSideBarButton("Nothing"), nullptr);
    // Straight down is the same direction in both calls; the flag chooses between a signed angle,
    // -90, and one counted upwards from zero, 360 - 90 = 270.
    EXPECT_FLOAT_EQ(DFreeTransformHandler::AngleInDeg({0, 0, 0}, {0, -1, 0}, true), -90);
    EXPECT_FLOAT_EQ(DFreeTransformHandler::AngleInDeg({0, 0, 0}, {0, -1, 0}, false), 270);
}

// The script goes on sending the rest of the drag after the object is gone. With the layer
// destroyed, the item has no home to return to, and finishing must still close the gizmo. With the
// gizmo destroyed, its name must leave the registry.
TEST_F(DFreeTransformHandlerTest, DestroyingTheScreenMidDragIsClean) {
    for (bool destroyLayer : {false, true}) {
        GizmoScene s;
        engine::RectTransform* pic = s.Picture("Pic-1", {200, 100});
        s.Open(pic);
        const Vector2 corner = GizmoScene::World(s.gizmo->m_CornerDraggables[2]->transform());
        InputScript::Drag({corner, {corner.x + 200, corner.y + 100}}, 20);
        s.host.RunFrames(8);
        engine::Object::Destroy(destroyLayer ? static_cast<engine::Object*>(s.layer->gameObject())
                                             : s.gizmo->gameObject());
        s.host.RunFrames(20);
        if (destroyLayer) {
            s.gizmo->FinishEditing(false);
            EXPECT_FALSE(s.gizmo->gameObject()->activeSelf());
        } else {
            EXPECT_EQ(DFreeTransformHandler::Get("DefaultHandler"), nullptr);
        }
    }
}

}  // namespace
