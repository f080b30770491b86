/*
 * Covers freehand strokes with their drips, and the undo history of a page. The line tests feed
 * points straight into a Line and read back its point list, its renderer and the PaintLine
 * children it grows. The history tests push fills and strokes into History and walk its pointer,
 * which is the index of the last applied element and -1 when none is applied. Time matters to
 * drips and to colour easing, so those tests step the host by frames.
 */
#include <gtest/gtest.h>

#include <string>

#include "design/drawing/History.h"
#include "design/drawing/Line.h"
#include "design/drawing/PaintLine.h"
#include "design/drawing/ShapePart.h"
#include "engine/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/host/TestHost.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"

namespace {

using engine::Color;
using engine::Vector3;
using Nimbo::Vellic::Logic::History;
using Nimbo::Vellic::Logic::Line;
using Nimbo::Vellic::Logic::PaintLine;
using Nimbo::Vellic::Logic::ShapePart;
using Element = History::Element;

const Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1};

TEST(LineTest, KeepsTheFirstTwoPointsDropsNearOnesAndSmoothsTheWholeStroke) {
    engine::TestHost host;
    auto go = engine::New<engine::GameObject>("Line");
    auto* renderer = go->AddComponent<engine::LineRenderer>();
    auto* line = go->AddComponent<Line>();
    line->AddPoint({0, 0, 5});
    EXPECT_EQ(line->points[0].z, 0) << "every point lies at the stroke's depth";
    EXPECT_EQ(renderer->positionCount(), 0) << "one point makes no curve yet";
    line->AddPoint({0.01f, 0, 0});
    // Only 0.02 from the last kept point, which is too near. The point before it was just 0.01
    // away and passed because the stroke had a single point until then.
    line->AddPoint({0.03f, 0, 0});
    EXPECT_EQ(line->GetPointsCount(), 2) << "the second point stays however near; the third is dropped";
    line->AddPoint({1, 1, 0});
    EXPECT_EQ(line->GetPointsCount(), 3);
    // bezierDrawingPoints is static and so shared by all lines. It must be compared right after
    // AddPoint, before another line's smoothing can refill it.
    ASSERT_EQ(renderer->positionCount(), static_cast<int>(Line::bezierDrawingPoints.size()));
    for (int i = 0; i < renderer->positionCount(); ++i)
        EXPECT_EQ(renderer->GetPosition(i), Line::bezierDrawingPoints[static_cast<std::size_t>(i)]);

    // Without smoothing the renderer has to end exactly on the raw point.
    line->useBezier = false;
    line->AddPoint({2, 1, 0});
    EXPECT_EQ(renderer->GetPosition(renderer->positionCount() - 1), (Vector3{2, 1, 0}));
    line->SetSortingOrder(7);
    EXPECT_EQ(renderer->sortingOrder(), 7);
}

TEST(LineTest, DripsGrowAtMostEveryFifteenHundredthsAndRunDownTowardsTheirEnd) {
    engine::TestHost host(0.05f);
    // Registers a builder under this path, so that Load below finds a drip template without an
    // asset.
    engine::Resources::Register("Prefabs/TestDrip", [] {
        auto drip = engine::New<engine::GameObject>("Drip");
        drip->AddComponent<engine::LineRenderer>();
        drip->AddComponent<PaintLine>();
        return drip;
    });
    auto go = engine::New<engine::GameObject>("Line");
    go->AddComponent<engine::LineRenderer>();
    auto* line = go->AddComponent<Line>();
    line->paintLinePrefab = engine::Resources::Load("Prefabs/TestDrip");
    line->createPaintLines = true;
    // Set before any point is added, so that the drips have an order to take over when they are
    // made.
    line->SetSortingOrder(4);
    // 0.4 s has room for two gaps of 0.15 s but not for a third, which would need 0.45 s, hence
    // two drips.
    for (int i = 0; i < 8; ++i) {  // one point a frame for 0.4 s
        host.RunFrames(1);
        line->AddPoint({0.1f * static_cast<float>(i), 0, 0});
    }
    std::vector<PaintLine*> drips = go->GetComponentsInChildren<PaintLine>();
    EXPECT_EQ(drips.size(), 2u);
    ASSERT_FALSE(drips.empty());
    PaintLine* drip = drips[0];
    EXPECT_EQ(drip->Name(), "PaintLine");
    EXPECT_EQ(drip->GetLineRenderer()->sortingOrder(), 4);
    // Drop and width vary within half-open ranges, from 0.2 up to 1.3 for the drop and from 0.04
    // up to 0.14 for the width, so the test checks bounds instead of exact values.
    const float drop = drip->firstPoint.y - drip->targetPoint.y;
    EXPECT_GE(drop, 0.2f);
    EXPECT_LT(drop, 1.3f);
    EXPECT_GE(drip->startWidth, 0.2f * 0.2f);
    EXPECT_LT(drip->startWidth, 0.7f * 0.2f);
    EXPECT_TRUE(drip->isLerping);
    const float before = drip->secondPoint.y;
    // 30 frames of 0.05 s make 1.5 s of running. The lower end may reach the target in that time
    // but must not pass it.
    host.RunFrames(30);
    EXPECT_LT(drip->secondPoint.y, before) << "the lower end runs down";
    EXPECT_GE(drip->secondPoint.y, drip->targetPoint.y);
    // Position 1 of the drip's renderer is its lower end and has to follow secondPoint.
    EXPECT_EQ(drip->GetLineRenderer()->GetPosition(1), drip->secondPoint);
}

TEST(LineTest, WithoutADripTemplateNoDripGrows) {
    // One frame of 0.2 s is already longer than the gap between drips, so only the lack of a
    // template can hold a drip back.
    engine::TestHost host(0.2f);
    auto go = engine::New<engine::GameObject>("Line");
    go->AddComponent<engine::LineRenderer>();
    auto* line = go->AddComponent<Line>();
    line->createPaintLines = true;
    host.RunFrames(2);
    line->AddPoint({0, 0, 0});
    EXPECT_TRUE(go->GetComponentsInChildren<PaintLine>().empty());
    EXPECT_EQ(line->GetPointsCount(), 1);
}

// A page with a history, its undo and redo buttons, a fillable part and strokes.
struct Page {
    Page() {
        // Nothing here hands the buttons to History; it looks them up itself, so they must exist
        // by then. WithoutButtonsItLogsAndKeepsWorking covers the case where they do not.
        undo = engine::New<engine::GameObject>("UndoButton")->AddComponent<engine::Button>();
        redo = engine::New<engine::GameObject>("RedoButton")->AddComponent<engine::Button>();
        history = engine::New<engine::GameObject>("Contents")->AddComponent<History>();
        auto partGo = engine::New<engine::GameObject>("Part1");
        // This order is what the part must return to once every fill is undone.
        partGo->AddComponent<engine::SpriteRenderer>()->sortingOrder(3);
        part = partGo->AddComponent<ShapePart>();
        host.RunFrames(1);  // the part takes its first paint order
    }
    // Only pushes an element and does not paint the part itself, so the tests check the part's
    // colour after an UnDo or Redo.
    void Fill(Color c, int order) { history->AddToPool({Element::EType::Color, part->transform(), c, order}); }
    // The caller gets a plain pointer, while History may destroy the stroke when it discards
    // undone elements. Wrap it in a Ref to look at it after that.
    engine::GameObject* Stroke(int order) {
        auto go = engine::New<engine::GameObject>("Line");
        go->AddComponent<engine::LineRenderer>();
        history->AddToPool({Element::EType::Object, go->transform(), {}, order});
        return go.Get();
    }
    int PartOrder() const { return part->spriteRenderer->sortingOrder(); }

    // Built before the constructor body makes any scene object. The pointers below lead into that
    // scene and own nothing.
    engine::TestHost host;
    engine::Button* undo = nullptr;
    engine::Button* redo = nullptr;
    History* history = nullptr;
    ShapePart* part = nullptr;
};

TEST(HistoryTest, UndoingFillsGoesBackThroughTheSamePartsColoursToWhite) {
    Page page;
    EXPECT_EQ(page.part->initialSortingOrder, 3);
    page.Fill(kRed, 10);
    page.Fill(kGreen, 11);
    page.Fill(kBlue, 12);
    // The pointer goes from 2 to 1, so the part takes the colour and order of the green fill below
    // it.
    page.history->UnDo();
    EXPECT_EQ(page.part->targetColor, kGreen);
    EXPECT_EQ(page.PartOrder(), 11);
    page.history->UnDo();
    page.history->UnDo();
    EXPECT_EQ(page.part->targetColor, Color::white());
    EXPECT_EQ(page.PartOrder(), 3) << "the order the part started with";
    page.history->UnDo();  // at -1: nothing
    EXPECT_EQ(page.history->GetPointer(), -1);
    // From -1 the pointer goes to 0, which applies the first fill again.
    page.history->Redo();
    EXPECT_EQ(page.part->targetColor, kRed);
    EXPECT_EQ(page.PartOrder(), 10);
    // targetColor changes at once, but the sprite follows over several frames. White has green 1
    // and red has green 0, so the green channel shows how far the easing has come.
    page.host.RunFrames(3);
    const Color shown = page.part->spriteRenderer->color();
    EXPECT_LT(shown.g, 1) << "the visible colour eases towards the fill";
    EXPECT_GT(shown.g, 0);
    page.host.RunFrames(300);
    EXPECT_NEAR(page.part->spriteRenderer->color().g, 0, 1e-3f);
}

TEST(HistoryTest, ANewElementDiscardsTheUndoneOnesAndDestroysUndoneStrokes) {
    Page page;
    engine::Ref<engine::GameObject> first(page.Stroke(1));
    engine::Ref<engine::GameObject> second(page.Stroke(2));
    page.Fill(kRed, 3);
    // The pool is stroke, stroke, fill with the pointer at 2. Two undos bring it to 0: the first
    // takes back the fill, the second hides the second stroke.
    page.history->UnDo();
    page.history->UnDo();
    EXPECT_FALSE(second->activeSelf()) << "an undone stroke is hidden";
    EXPECT_EQ(page.part->targetColor, Color::white());
    page.history->Redo();
    EXPECT_TRUE(second->activeSelf()) << "and comes back";
    page.history->UnDo();
    // With the pointer at 0, everything above the first stroke is dropped before the new one is
    // added. That leaves two elements and the pointer at 1.
    page.Stroke(4);
    // Destruction takes effect with the frame, so the Ref is checked only after one has run.
    page.host.RunFrames(1);
    EXPECT_FALSE(second) << "an undone stroke goes for good";
    EXPECT_TRUE(first);
    EXPECT_EQ(page.history->GetPoolSize(), 2);
    EXPECT_EQ(page.part->targetColor, Color::white()) << "the discarded fill leaves the colour the undo gave";
    page.history->Redo();  // nothing to redo
    EXPECT_EQ(page.history->GetPointer(), 1);
    EXPECT_EQ(page.history->GetLastElement()->sortingOrder, 4);
}

TEST(HistoryTest, ButtonsFollowThePointer) {
    Page page;
    struct Step {
        const char* what;
        void (*act)(Page&);
        bool undoOn, redoOn;
    };
    // The steps share one page and build on each other, so their order matters. After both undos
    // the pointer is -1 with two elements; dropping one leaves redo on. Redo then moves the
    // pointer to 0, and dropping that applied element empties the pool and turns both buttons off.
    const Step steps[] = {
        {"empty", [](Page& p) { p.history->CheckUnDoRedoButtonsStatus(); }, false, false},
        {"one stroke", [](Page& p) { p.Stroke(1); }, true, false},
        {"two strokes", [](Page& p) { p.Stroke(2); }, true, false},
        {"one undone", [](Page& p) { p.history->UnDo(); }, true, true},
        {"both undone", [](Page& p) { p.history->UnDo(); }, false, true},
        {"an undone one dropped", [](Page& p) { p.history->RemoveLastElement(); }, false, true},
        {"redone", [](Page& p) { p.history->Redo(); }, true, false},
        {"the applied one dropped", [](Page& p) { p.history->RemoveLastElement(); }, false, false},
        {"cleaned", [](Page& p) { p.history->CleanPool(); }, false, false},
    };
    for (const Step& step : steps) {
        step.act(page);
        EXPECT_EQ(page.undo->interactable(), step.undoOn) << step.what;
        EXPECT_EQ(page.redo->interactable(), step.redoOn) << step.what;
    }
    EXPECT_EQ(page.history->GetPointer(), -1);
    page.history->RemoveLastElement();  // nothing left to drop
    EXPECT_EQ(page.history->GetPointer(), -1);
}

TEST(HistoryTest, WithoutButtonsItLogsAndKeepsWorking) {
    engine::TestHost host;
    auto* history = engine::New<engine::GameObject>("Contents")->AddComponent<History>();
    // Capturing starts after History is made and no frame runs, so the error found below comes
    // from AddToPool.
    engine::LogCapture log;
    auto stroke = engine::New<engine::GameObject>("Stamp");
    stroke->AddComponent<engine::SpriteRenderer>();
    history->AddToPool({Element::EType::Object, stroke->transform(), {}, 5});
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "Undefined Undo/Redo references"));
    history->UnDo();
    EXPECT_FALSE(stroke->activeSelf());
    // The test never gives the sprite an order, so the 5 came from the history element. Orders
    // thus reach sprites as well as lines.
    EXPECT_EQ(stroke->GetComponent<engine::SpriteRenderer>()->sortingOrder(), 5);
}

}  // namespace
