/*
 * Plays touches, keys and button taps on the drawing board screen and checks strokes, fills,
 * history, page contents and layering where these meet: undo followed by drawing, a second finger,
 * a second board, a reload, or destruction in mid-stroke. Each test builds its own
 * DrawingBoardScene, acts on it in world coordinates or by button name, and reads the outcome from
 * the board, from the static page contents and from the current page's history. Strokes are
 * children of a page's contents, while fills recolour the parts of the shape, so the two are
 * counted in different places. Raw touches need a frame after each event for the board to see
 * them.
 */
#include <gtest/gtest.h>

#include "design/DrawingBoardScene.h"
#include "design/drawing/Line.h"
#include "design/drawing/ShapePart.h"
#include "design/drawing/ShapesCanvas.h"
#include "engine/core/SceneManager.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/ResourcesManager/PrefabLoader.h"
#include "ui/DDialog.h"

namespace {

using designtest::DrawingBoardScene;
using engine::Vector2;
using engine::Vector3;
using Nimbo::Vellic::Logic::Area;
using Nimbo::Vellic::Logic::GameManager;
using Nimbo::Vellic::Logic::History;
using Nimbo::Vellic::Logic::ShapePart;
using Nimbo::Vellic::Logic::Tool;
using Element = History::Element;

class DrawingBoardEdgeTest : public TempDataFolderTest {};

// A world point inside the Heart part. It means something only on the flower page, so tests tap
// NextButton once before using it.
constexpr Vector2 kHeart{0, 1.5f};

// Indices into Area::shapesDrawingContents, in page order; the house page follows at 2.
enum PageIndex { kFreeArea = 0, kFlower = 1 };

// The children of this transform are the page's strokes, oldest first; a fill adds none.
engine::Transform* ContentsOf(PageIndex page) { return Area::shapesDrawingContents[page]->transform(); }

// Parts and strokes share one scale of sorting orders, where the higher number is drawn on top, so
// this value can be compared directly with LineOrder.
int PartOrder(const char* name) { return DrawingBoardScene::Part(name)->GetComponent<engine::SpriteRenderer>()->sortingOrder(); }

int LineOrder(engine::Transform* stroke) { return stroke->gameObject()->GetComponent<engine::LineRenderer>()->sortingOrder(); }

TEST_F(DrawingBoardEdgeTest, AStrokeOfOnePointIsADotWithRoundedEdgesAndNothingWithout) {
    for (bool rounded : {true, false}) {
        SCOPED_TRACE(rounded ? "rounded edges" : "square edges");
        // Built inside the loop, so the second round starts on a new screen with an empty page and
        // history.
        DrawingBoardScene s;
        s.board->currentTool->roundedEdges = rounded;
        s.TapAt({1, 1});
        engine::Transform* contents = ContentsOf(kFreeArea);
        if (rounded) {
            ASSERT_EQ(contents->childCount(), 1);
            auto* renderer = contents->GetChild(0)->gameObject()->GetComponent<engine::LineRenderer>();
            // A line needs two positions to be drawn. The single point gets a second one 0.015
            // lower and to the left, and the rounded ends turn that short piece into a dot.
            ASSERT_EQ(renderer->positionCount(), 2);
            const Vector3 offset = renderer->GetPosition(1) - renderer->GetPosition(0);
            EXPECT_NEAR(offset.x, -0.015f, 1e-5f);
            EXPECT_NEAR(offset.y, -0.015f, 1e-5f);
            EXPECT_EQ(DrawingBoardScene::History()->GetPoolSize(), 1);
        } else {
            EXPECT_EQ(contents->childCount(), 0);
            EXPECT_EQ(DrawingBoardScene::History()->GetPoolSize(), 0);
            // The discarded stroke leaves no gap: the sorting order is back at 0 as though the tap
            // had not happened.
            EXPECT_EQ(DrawingBoardScene::Contents()->currentSortingOrder, 0);
        }
        // The cursor and zoom checks hold for both rounds, so a stroke that is thrown away still
        // ends the press properly.
        EXPECT_EQ(s.board->cursor->transform()->localScale(), s.board->cursorDefaultSize);
        EXPECT_FALSE(s.board->CursorZoomOutput->enabled());
        EXPECT_FALSE(GameManager::interactable) << "a release turns drawing input off";
    }
}

// Whatever is painted later lies above: a fill covers the stroke across its part, and the next
// stroke lies above the fill.
TEST_F(DrawingBoardEdgeTest, AFillCoversEarlierStrokesAndTheNextStrokeGoesAboveIt) {
    DrawingBoardScene s;
    s.Tap("NextButton");
    // This stroke runs straight through the heart, so the fill that follows has something to
    // cover.
    s.Stroke({{-1, 1.5f}, {1, 1.5f}});
    s.Tap("Fill");
    s.TapAt(kHeart);
    s.Tap("Pencil");
    s.Stroke({{-1, 1.2f}, {1, 1.2f}});
    engine::Transform* contents = ContentsOf(kFlower);
    // Two strokes and one fill were made, but only the strokes are children here.
    ASSERT_EQ(contents->childCount(), 2);
    EXPECT_GT(PartOrder("Heart"), LineOrder(contents->GetChild(0)));
    EXPECT_GT(LineOrder(contents->GetChild(1)), PartOrder("Heart"));
    // The page contents keep the order twice, as the latest of any part and by part name, and both
    // must agree with what the renderer shows.
    EXPECT_EQ(DrawingBoardScene::Contents()->lastPartSortingOrder, PartOrder("Heart"));
    EXPECT_EQ(DrawingBoardScene::Contents()->shapePartsSortingOrder.at("Heart"), PartOrder("Heart"));
}

TEST_F(DrawingBoardEdgeTest, ARepeatedFillInTheSameColourRecordsNothingUnlessSomethingCameBetween) {
    DrawingBoardScene s;
    s.Tap("NextButton");
    s.Tap("Fill");
    s.TapAt(kHeart);
    s.TapAt(kHeart);
    // The second tap finds the heart already filled in this colour by the latest action and adds
    // nothing.
    EXPECT_EQ(DrawingBoardScene::History()->GetPoolSize(), 1);
    s.TapAt({1.6f, 1.5f});  // a petal
    s.TapAt(kHeart);
    // The petal makes 2 entries and the heart 3. The heart's colour is still the same, but its
    // fill is no longer the latest action, so it is recorded again.
    EXPECT_EQ(DrawingBoardScene::History()->GetPoolSize(), 3);
    s.TapAt({4, -3});  // off every part
    EXPECT_EQ(DrawingBoardScene::History()->GetPoolSize(), 3);
}

// Undoing a fill and then drawing drops the undone fill from the history, and the part keeps the
// colour the undo gave it; the screen's undo button follows the history.
TEST_F(DrawingBoardEdgeTest, ANewStrokeAfterAnUndoneFillDropsTheFillAndTheButtonsFollow) {
    DrawingBoardScene s;
    auto* undo = engine::GameObject::Find("UndoButton")->GetComponent<engine::Button>();
    auto* redo = engine::GameObject::Find("RedoButton")->GetComponent<engine::Button>();
    // With no history there is nothing to undo.
    EXPECT_FALSE(undo->interactable());
    s.Tap("NextButton");
    s.Tap("Fill");
    s.TapAt(kHeart);
    EXPECT_TRUE(undo->interactable());
    s.Tap("UndoButton");
    EXPECT_FALSE(undo->interactable());
    EXPECT_TRUE(redo->interactable());
    auto* heart = DrawingBoardScene::Part("Heart")->GetComponent<ShapePart>();
    // The undo gives the part its unpainted white as target colour; the stroke drawn below must
    // not change that.
    EXPECT_EQ(heart->targetColor, engine::Color::white());
    s.Tap("Pencil");
    s.Stroke({{-3, -2}, {-3, 2}});
    // One entry, not two: the stroke takes the place of the undone fill. The type check tells them
    // apart, since the count alone would also fit a history that kept the fill and lost the
    // stroke.
    ASSERT_EQ(DrawingBoardScene::History()->GetPoolSize(), 1);
    EXPECT_EQ(DrawingBoardScene::History()->pool[0].type, Element::EType::Object);
    EXPECT_EQ(heart->targetColor, engine::Color::white());
    // With the undone fill dropped there is nothing left to redo.
    EXPECT_FALSE(redo->interactable());
}

// A second finger ends the stroke where it is: the stroke stays as drawn (with its last
// smoothing), and the press look lasts until the last finger lifts.
TEST_F(DrawingBoardEdgeTest, ASecondFingerEndsTheStrokeWhereItIs) {
    DrawingBoardScene s;
    const Vector2 a = DrawingBoardScene::ScreenOf({-2, 0}), b = DrawingBoardScene::ScreenOf({0, 1});
    // Down and move are given a frame each, so that the board sees a press first and then a drag,
    // and a line is under way when the second finger lands.
    engine::InputSystem::TouchDown(0, a);
    s.host.RunFrames(1);
    engine::InputSystem::TouchMove(0, b);
    s.host.RunFrames(1);
    ASSERT_TRUE(s.board->currentLine);
    // The board lets go of currentLine when the stroke ends, while the line itself stays on the
    // page. The pointer is taken beforehand so that its points can still be counted.
    Nimbo::Vellic::Logic::Line* line = s.board->currentLine.Get();
    engine::InputSystem::TouchDown(1, DrawingBoardScene::ScreenOf({3, 3}));
    s.host.RunFrames(1);
    EXPECT_FALSE(s.board->currentLine);
    // Counted only after the second finger's frame, because the last smoothing may change the
    // number of points as the stroke ends.
    const int kept = line->GetPointsCount();
    engine::InputSystem::TouchMove(0, DrawingBoardScene::ScreenOf({2, -2}));
    s.host.RunFrames(1);
    EXPECT_EQ(line->GetPointsCount(), kept) << "no points after the second finger";
    EXPECT_EQ(s.board->cursor->transform()->localScale(), s.board->cursorClickSize);
    EXPECT_TRUE(s.board->CursorZoomOutput->enabled());
    // Both fingers lift before the final check; neither release may remove the stroke or record it
    // a second time.
    engine::InputSystem::TouchUp(1, DrawingBoardScene::ScreenOf({3, 3}));
    engine::InputSystem::TouchUp(0, DrawingBoardScene::ScreenOf({2, -2}));
    s.host.RunFrames(3);
    EXPECT_EQ(ContentsOf(kFreeArea)->childCount(), 1) << "the stroke stays";
    EXPECT_EQ(DrawingBoardScene::History()->GetPoolSize(), 1);
}

TEST_F(DrawingBoardEdgeTest, PagesWrapBothWaysAndShowTheirNumber) {
    DrawingBoardScene s;
    EXPECT_EQ(s.board->m_Text_PageNum->text(), "1/3");
    EXPECT_EQ(Nimbo::Vellic::Logic::ShapesCanvas::shapeOrder->text(), "1/3");
    // From the first page one step back leads to the last, index 2 of three; one step forward from
    // there leads to 0 again.
    s.Tap("PreviousButton");
    EXPECT_EQ(DrawingBoardScene::Page(), 2);
    EXPECT_TRUE(engine::GameObject::Find("ColoringHouse"));
    EXPECT_FALSE(engine::GameObject::Find("FreeArea"));
    s.Tap("NextButton");
    EXPECT_EQ(DrawingBoardScene::Page(), 0);
    // The key is only queued here and is handled in the frames run below. The button tap before it
    // ended with a release, which leaves drawing input off, so the flag must be on before those
    // frames run.
    engine::InputScript::KeyPress(engine::KeyCode::RightArrow);
    GameManager::interactable = true;  // the arrow keys work while drawing input is on
    s.host.RunFrames(3);
    EXPECT_EQ(DrawingBoardScene::Page(), 1);
}

// A thickness counts only for drawing tools; locked contents and contents that take no colour
// ignore the colour picker; a tool-picture lock keeps the tool buttons as they are.
TEST_F(DrawingBoardEdgeTest, ThicknessColourAndToolPictureChoicesHonourTheirLimits) {
    DrawingBoardScene s;
    Nimbo::Vellic::Logic::ThicknessSize* before = s.board->currentThickness.Get();
    s.Tap("Fill");
    s.Tap("Thickness1");
    // Fill draws no lines, so the tap on a thickness is ignored and the earlier choice stays in
    // place.
    EXPECT_EQ(s.board->currentThickness.Get(), before);
    s.Tap("Pencil");
    s.Tap("Thickness1");
    EXPECT_NE(s.board->currentThickness.Get(), before);
    // The chosen thickness is marked by half opacity.
    EXPECT_FLOAT_EQ(engine::GameObject::Find("Thickness1")->GetComponent<engine::Image>()->color().a, 0.5f);

    const engine::Color violet{0.5f, 0, 1, 0.8f};
    auto* content = s.board->currentToolContent.Get();
    const engine::Color original = content->FirstColor();
    // The two limits are tried one at a time, each with the other out of the way, so either of
    // them alone must be enough to refuse the colour.
    content->lockColor = true;
    s.board->SetCurrentToolContentColor(violet);
    EXPECT_EQ(content->FirstColor(), original);
    content->lockColor = false;
    content->applyColor = false;
    s.board->SetCurrentToolContentColor(violet);
    EXPECT_EQ(content->FirstColor(), original);
    content->applyColor = true;
    s.board->SetCurrentToolContentColor(violet);
    // The colour becomes a gradient. Its colour keys are opaque, so FirstColor gives an alpha of
    // 1, while the chosen 0.8 goes into the alpha keys.
    ASSERT_EQ(content->gradientColor.colorKeys().size(), 2u);
    EXPECT_EQ(content->gradientColor.colorKeys()[1].time, 0.5f);
    EXPECT_EQ(content->FirstColor(), (engine::Color{0.5f, 0, 1, 1}));
    EXPECT_FLOAT_EQ(content->gradientColor.alphaKeys()[0].alpha, 0.8f);
    // The pencil is the current tool, so the brush shows whether the colour reaches the other tool
    // buttons as well.
    auto* brush = engine::GameObject::Find("Brush")->GetComponent<engine::Image>();
    EXPECT_EQ(brush->color(), (engine::Color{0.5f, 0, 1, 1})) << "every tool shows the new colour";

    s.board->m_LockToolImage = true;
    // The choice itself still goes through while the lock is on; what is checked is that the brush
    // picture keeps the violet from before.
    s.ChooseColour(2);
    EXPECT_EQ(brush->color(), (engine::Color{0.5f, 0, 1, 1})) << "locked tool pictures stay";
}

// The colour button shows and hides the app's colour panel, a press on the drawing pauses the
// panel, and a colour chosen on it recolours the current content.
TEST_F(DrawingBoardEdgeTest, TheColourPanelOpensByItsButtonPausesWhileDrawingAndRecolours) {
    DrawingBoardScene s;
    designtest::RecordingColorPanel* panel = designtest::RecordingColorPanel::last;
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->closeHides);
    s.Tap("ColorPickerButton");
    EXPECT_TRUE(panel->shown);
    engine::InputSystem::TouchDown(0, DrawingBoardScene::ScreenOf({-2, -3}));
    s.host.RunFrames(1);
    // Checked while the finger is still down, since it is the press and not the release that
    // pauses the panel.
    EXPECT_TRUE(panel->paused);
    engine::InputSystem::TouchUp(0, DrawingBoardScene::ScreenOf({-2, -3}));
    s.host.RunFrames(2);
    ASSERT_TRUE(panel->onColorChange);
    // Called directly, as the panel would when a colour is picked. Both the content used for
    // drawing and the icon on the colour button must follow.
    panel->onColorChange({0, 0.5f, 0.5f, 1});
    EXPECT_EQ(s.board->currentToolContent->FirstColor(), (engine::Color{0, 0.5f, 0.5f, 1}));
    EXPECT_EQ(s.board->m_BtnColorPicker->icon->color(), (engine::Color{0, 0.5f, 0.5f, 1}));
    s.Tap("ColorPickerButton");
    EXPECT_FALSE(panel->shown);
}

// The page contents outlive the board but not the screen: a second board on the same screen
// uses them, a board on a new screen makes them again, and the kept pages keep their colours.
TEST_F(DrawingBoardEdgeTest, ASecondBoardReusesThePageContentsAndANewScreenRemakesThem) {
    DrawingBoardScene s;
    s.Tap("NextButton");
    s.Tap("Fill");
    s.TapAt(kHeart);
    auto* heart = DrawingBoardScene::Part("Heart")->GetComponent<engine::SpriteRenderer>();
    // Plain addresses are enough here, because the comparison below asks whether the very same
    // objects are in use, not whether equal ones were made.
    std::vector<Nimbo::Vellic::Logic::DrawingContents*> first;
    for (const auto& contents : Area::shapesDrawingContents) first.push_back(contents.Get());
    auto* second = ResourcesManager::PrefabLoader::Load<GameManager>(ResourcesManager::PrefabLoader::ID::DrawToolManager_Prefab);
    // The second board needs its drawing area before frames run, so it is set straight after
    // loading.
    second->drawingArea = engine::GameObject::Find("DrawArea")->transform();
    s.host.RunFrames(2);
    ASSERT_EQ(Area::shapesDrawingContents.size(), first.size());
    for (std::size_t i = 0; i < first.size(); ++i) EXPECT_EQ(Area::shapesDrawingContents[i].Get(), first[i]);
    engine::Object::Destroy(second->gameObject());  // which hides the pages, as a board that goes does

    // Read from the renderer just before the reload, so it is the colour really on screen at that
    // moment; the new contents must take over this value.
    const engine::Color shown = heart->color();
    s.host.LoadScene(DrawingBoardScreen::kSceneName);
    s.host.RunFrames(3);
    ASSERT_EQ(Area::shapesDrawingContents.size(), 3u);
    for (const auto& contents : Area::shapesDrawingContents) EXPECT_TRUE(contents);
    EXPECT_EQ(DrawingBoardScene::Page(), 1) << "the kept pages remember the page shown";
    // The history belongs to the contents that went with the old screen, so it starts empty
    // although the heart is still coloured.
    EXPECT_EQ(DrawingBoardScene::History()->GetPoolSize(), 0);
    EXPECT_EQ(DrawingBoardScene::Contents()->shapePartsColors.at("Heart"), shown) << "as the kept page shows it";
    // The scene's pointer still names the board of the old screen, so it has to be looked up again
    // before further drawing.
    s.board = engine::Component::FindObjectOfType<GameManager>();
    s.Tap("Pencil");
    s.Stroke({{-3, -2}, {-3, 2}});
    // Drawing works on the remade contents, and the stroke lands on the page that was remembered.
    EXPECT_EQ(ContentsOf(kFlower)->childCount(), 1);
}

TEST_F(DrawingBoardEdgeTest, TheClearQuestionEmptiesOnlyTheCurrentPageOnYes) {
    DrawingBoardScene s;
    // This stroke on the first page is there only to show at the end that clearing another page
    // leaves it alone.
    s.Stroke({{-3, -2}, {-3, 2}});
    s.Tap("NextButton");
    s.Tap("Fill");
    s.TapAt(kHeart);
    s.Tap("Pencil");
    s.Stroke({{-1, 1.5f}, {1, 1.5f}});
    // No has to come first, while there is still something to lose; after Yes the page would be
    // empty and No would prove nothing.
    for (int answer : {1, 0}) {  // No, then Yes
        s.Tap("TrashButton");
        auto* dialog = engine::Component::FindObjectOfType<DDialog>();
        ASSERT_NE(dialog, nullptr);
        ASSERT_EQ(dialog->buttons.size(), 2u);
        s.Tap(dialog->buttons[static_cast<std::size_t>(answer)].Get());
        if (answer == 1) {
            // The fill and the stroke on this page; the first page's stroke has a history of its
            // own and is not counted.
            EXPECT_EQ(DrawingBoardScene::History()->GetPoolSize(), 2) << "No changes nothing";
        }
    }
    EXPECT_EQ(DrawingBoardScene::History()->GetPoolSize(), 0);
    // Destroyed strokes leave the page only at the end of a frame, so one has to run before the
    // children are counted.
    s.host.RunFrames(1);
    EXPECT_EQ(ContentsOf(kFlower)->childCount(), 0);
    EXPECT_EQ(DrawingBoardScene::Part("Heart")->GetComponent<engine::SpriteRenderer>()->color(), engine::Color::white());
    // Clearing takes back the raised sorting order as well as the colour, so the part lies where
    // it did before any fill.
    EXPECT_EQ(PartOrder("Heart"), DrawingBoardScene::Part("Heart")->GetComponent<ShapePart>()->initialSortingOrder);
    EXPECT_EQ(ContentsOf(kFreeArea)->childCount(), 1) << "the other page keeps its stroke";
}

TEST_F(DrawingBoardEdgeTest, ClosingKeepsTheDrawingOnScreenAndTogglingTwiceReturns) {
    DrawingBoardScene s;
    s.Stroke({{-3, -2}, {-3, 2}});
    auto* wrapper = DrawToolWrapper::Instance();
    ASSERT_NE(wrapper, nullptr);
    // Leaving by the button switches off the tool but not the area, unlike DisableDrawing(true) at
    // the end, which switches off the area too.
    s.Tap("ExitButton");
    EXPECT_FALSE(wrapper->DrawToolEnabled());
    EXPECT_TRUE(wrapper->DrawAreaEnabled());
    EXPECT_TRUE(ContentsOf(kFreeArea)->gameObject()->activeInHierarchy()) << "the drawing stays visible";
    wrapper->ToggleDrawTool();
    EXPECT_TRUE(wrapper->DrawToolEnabled());
    // Two toggles in a row with no frame between them must cancel out and leave the tool on.
    wrapper->ToggleDrawTool();
    wrapper->ToggleDrawTool();
    EXPECT_TRUE(wrapper->DrawToolEnabled());
    wrapper->DisableDrawing(true);
    EXPECT_FALSE(wrapper->DrawAreaEnabled());
}

// The screen goes, or the board alone, while a finger is still drawing.
TEST_F(DrawingBoardEdgeTest, DestroyedMidDragLeavesNothingBehind) {
    for (bool wholeScreen : {false, true}) {
        SCOPED_TRACE(wholeScreen ? "screen" : "board");
        DrawingBoardScene s;
        // A scene with nothing in it, so that after loading it any board still found could only be
        // a leftover.
        engine::SceneManager::RegisterScene("DrawingBoardEdgeTest_Empty", [] {});
        engine::InputSystem::TouchDown(0, DrawingBoardScene::ScreenOf({-2, 0}));
        s.host.RunFrames(1);
        engine::InputSystem::TouchMove(0, DrawingBoardScene::ScreenOf({0, 1}));
        s.host.RunFrames(1);
        // Makes sure a stroke really is under way; without one the destruction below would not
        // test anything.
        ASSERT_TRUE(s.board->currentLine);
        if (wholeScreen) s.host.LoadScene("DrawingBoardEdgeTest_Empty");
        else engine::Object::Destroy(s.board->gameObject());
        s.host.RunFrames(1);
        // The finger goes on moving and then lifts after its board is gone, so these events must
        // pass without reaching the destroyed board or line.
        engine::InputSystem::TouchMove(0, DrawingBoardScene::ScreenOf({1, 2}));
        s.host.RunFrames(1);
        engine::InputSystem::TouchUp(0, DrawingBoardScene::ScreenOf({1, 2}));
        s.host.RunFrames(3);
        // The search covers both rounds: neither the destroyed board nor one revived by the late
        // touches may turn up.
        EXPECT_EQ(engine::Component::FindObjectOfType<GameManager>(), nullptr);
    }
}

}  // namespace
