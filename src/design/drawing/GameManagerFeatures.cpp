// The board's feature steps: strokes, stamps and fills on the current page, and page clears.
#include <random>

#include "design/drawing/Area.h"
#include "design/drawing/CommonUtil.h"
#include "design/drawing/GameManager.h"
#include "design/drawing/History.h"
#include "design/drawing/ShapePart.h"
#include "design/drawing/ShapesManager.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Collider2D.h"
#include "engine/render/Physics2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"

namespace Nimbo::Vellic::Logic {

namespace {

using Element = History::Element;

// A stroke of one or two points shows as a dot this long.
const engine::Vector3 kDotOffset{-0.015f, -0.015f, 0};

// The generator is seeded once, on the first call, and then shared by all stamps. Both bounds are
// inclusive, so the tilt is a whole number of degrees from -15 to 14.
int RandomStampAngle() {
    static std::mt19937 generator{std::random_device{}()};
    return std::uniform_int_distribution<int>(-15, 14)(generator);
}

// Both the tool and its clip are optional; without either the step simply stays silent.
void PlayToolSound(const Tool* tool) {
    if (tool && tool->audioClip) Utility::CommonUtil::PlayOneShotClipAt(tool->audioClip.Get(), {0, 0, 0}, 1);
}

}  // namespace

// --- Strokes -----------------------------------------------------------------------------------------

void GameManager::UseLineFeature() {
    // This test comes first, so a press or release arriving while two fingers are down is not
    // handled as one. The stroke keeps its object and its history element, and a later release
    // finds no current line and just restores the cursor.
    if (engine::Input::touchCount() > 1) {
        // A second finger ends the stroke where it is, without the release's finishing.
        currentLine = nullptr;
    } else if (PointerPressed()) {
        LineFeatureOnClickBegan();
    } else if (PointerReleased()) {
        LineFeatureOnClickReleased();
    }
    // Runs after the press handling, so a new stroke gets its first point in the same call that
    // created it. After a release currentLine is null and nothing more is added.
    if (currentLine) currentLine->AddPoint(GetCurrentPlatformClickPosition(drawCamera.Get()));
}

// Builds the stroke in two stages: first the object, its sorting order and its history element,
// then the look taken from the current tool, content and thickness. Each of those three may be
// missing, in which case the line keeps the value it already has. No point is added here;
// UseLineFeature does that right after.
void GameManager::LineFeatureOnClickBegan() {
    DrawingContents* contents = CurrentContents();
    History* history = CurrentHistory();
    if (!contents || !history || !linePrefab) return;
    if (CursorZoomOutput) CursorZoomOutput->enabled(true);
    SetCursorClickSize();
    engine::Ref<engine::GameObject> go = engine::Instantiate(linePrefab, contents->transform());
    if (!go) return;
    go->Name("Line");
    go->transform()->localPosition({0, 0, 0});
    Line* line = go->GetComponent<Line>();
    // Checked before the order is raised and the element is added, so a template without a Line
    // leaves no trace in the page's counter or its undo pool.
    if (!line) {
        Destroy(go.Get());
        return;
    }
    currentLine = line;
    ++linesCount;
    const int order = contents->RaiseSortingOrder();
    // The element carries the order given to the line, because undo and redo write that number
    // back to the renderer.
    history->AddToPool({Element::EType::Object, go->transform(), {}, order});
    line->SetSortingOrder(order);
    // A repeated texture wins over the tool's own material. It needs a content with a sprite;
    // otherwise the choice falls through to drawMaterial. The end caps are removed only in the
    // tiled case.
    if (currentTool && currentTool->repeatedTexture && currentToolContent && currentToolContent->sprite) {
        line->SetMaterial(Line::TiledMaterial(currentToolContent->sprite->texture()));
        if (line->lineRenderer) line->lineRenderer->numCapVertices(0);
    } else if (currentTool && currentTool->drawMaterial) {
        line->SetMaterial(currentTool->drawMaterial.Get());
    }
    if (currentTool) line->createPaintLines = currentTool->createPaintLines;
    if (currentToolContent && currentToolContent->applyColor) line->SetColor(currentToolContent->gradientColor);
    if (currentThickness) {
        // The tool scales the chosen thickness: a value of 0.2 with a factor of 1.5 gives a width
        // of 0.3 at both ends. Without a tool the factor is 1.
        const float width = currentThickness->value * (currentTool ? currentTool->lineThicknessFactor : 1);
        line->SetWidth(width, width);
    }
    if (currentTool && line->lineRenderer) line->lineRenderer->textureMode(currentTool->lineTextureMode);
}

// Finishes the stroke by its number of kept points: none removes it, one or two make a dot or
// remove it, and three or more keep it as drawn. The cursor is reset in every case, even when
// there is no current line.
void GameManager::LineFeatureOnClickReleased() {
    if (Line* line = currentLine.Get()) {
        DrawingContents* contents = CurrentContents();
        History* history = CurrentHistory();
        engine::LineRenderer* renderer = line->lineRenderer.Get();
        const int count = line->GetPointsCount();
        if (count == 0) {
            // RemoveLastElement takes whatever is last in the pool, so this relies on nothing
            // having been added since the stroke began.
            if (history) history->RemoveLastElement();
            Destroy(line->gameObject());
        } else if (count <= 2) {
            // Only a tool with rounded edges leaves a dot. With a first point of (1, 2) the line
            // runs to (0.985, 1.985), short enough for the caps to give it its shape. Other tools,
            // or no tool, drop the stroke.
            if (currentTool && currentTool->roundedEdges) {
                if (renderer) {
                    renderer->positionCount(2);
                    renderer->SetPosition(0, line->points[0]);
                    renderer->SetPosition(1, line->points[0] + kDotOffset);
                }
                // Destroys the component, not its object, so the renderer and the history
                // element's transform live on.
                Destroy(line);
            } else {
                // Gives back the order taken at the press, so the discarded stroke leaves no gap
                // in the page's numbering.
                if (contents) --contents->currentSortingOrder;
                if (history) history->RemoveLastElement();
                Destroy(line->gameObject());
            }
        } else {
            Destroy(line);
        }
    }
    SetCursorDefaultSize();
    currentLine = nullptr;
    if (CursorZoomOutput) CursorZoomOutput->enabled(false);
}

// --- Stamps and fills --------------------------------------------------------------------------------

void GameManager::UseStampFeature() {
    if (PointerPressed()) StampFeatureOnClickBegan();
    else if (PointerReleased()) StampFeatureOnClickReleased();
}

// Places one stamp per press. The cursor changes before the checks, so it reacts even if no stamp
// can be made, and the release puts it back.
void GameManager::StampFeatureOnClickBegan() {
    SetCursorClickSize();
    DrawingContents* contents = CurrentContents();
    History* history = CurrentHistory();
    if (!contents || !history || !stampPrefab) return;
    engine::Ref<engine::GameObject> stamp = engine::Instantiate(stampPrefab, contents->transform());
    if (!stamp) return;
    stamp->Name("Stamp");
    stamp->transform()->eulerAngles({0, 0, static_cast<float>(RandomStampAngle())});
    engine::Vector3 at = GetCurrentPlatformClickPosition(drawCamera.Get());
    // The position from the camera is flattened to the plane z = 0; depth between drawings comes
    // from the sorting order instead.
    at.z = 0;
    stamp->transform()->position(at);
    const int order = contents->RaiseSortingOrder();
    history->AddToPool({Element::EType::Object, stamp->transform(), {}, order});
    if (auto* renderer = stamp->GetComponent<engine::SpriteRenderer>()) {
        PlayToolSound(currentTool.Get());
        if (currentToolContent) {
            // The stamp's picture comes from the Image on the chosen content. Without one the
            // template's own sprite stays.
            if (auto* image = currentToolContent->GetComponent<engine::Image>()) renderer->sprite(image->sprite());
            if (currentToolContent->applyColor) renderer->color(currentToolContent->FirstColor());
        }
        renderer->sortingOrder(order);
    }
}

void GameManager::StampFeatureOnClickReleased() { SetCursorDefaultSize(); }

void GameManager::UseFillFeature() {
    if (PointerPressed()) FillFeatureOnClickBegan();
    else if (PointerReleased()) FillFeatureOnClickReleased();
}

// Recolours the page part under the pointer. Nothing is created: the part changes its target
// colour, and the page's maps and the undo pool record the result.
void GameManager::FillFeatureOnClickBegan() {
    SetCursorClickSize();
    const engine::Vector3 at = GetCurrentPlatformClickPosition(drawCamera.Get());
    engine::Collider2D* hit = engine::Physics2D::OverlapPoint({at.x, at.y});
    if (!hit) return;
    auto* part = hit->GetComponent<ShapePart>();
    auto* renderer = hit->GetComponent<engine::SpriteRenderer>();
    DrawingContents* contents = CurrentContents();
    History* history = CurrentHistory();
    // A hit counts only if the collider's object has both a ShapePart and a sprite renderer, so
    // touching other colliders changes nothing.
    if (!part || !renderer || !contents || !history) return;
    PlayToolSound(currentTool.Get());
    const engine::Color color = currentToolContent ? currentToolContent->FirstColor() : engine::Color::white();
    const Element* last = history->GetLastElement();
    // Tapping the same part twice with one colour adds no second undo step. The target colour is
    // compared too because the last element may be undone: after undoing a red fill on a white
    // part the target is white, so red is applied again. The pointer reaches into the pool and
    // must not be used after AddToPool.
    if (last && last->transform.Get() == part->transform() && part->targetColor == color) return;
    part->SetColor(color);
    // Keyed by the part's name, which ShapePart::Start uses to restore the colour, so parts of one
    // page need distinct names.
    contents->shapePartsColors[part->Name()] = color;
    // Reads the counter without raising it, so two fills in a row share an order: with the counter
    // at 4, both get 5.
    const int order = contents->currentSortingOrder + 1;
    renderer->sortingOrder(order);
    contents->shapePartsSortingOrder[part->Name()] = order;
    contents->lastPartSortingOrder = order;
    history->AddToPool({Element::EType::Color, part->transform(), color, order});
}

void GameManager::FillFeatureOnClickReleased() { SetCursorDefaultSize(); }

// --- Clearing pages ----------------------------------------------------------------------------------

void GameManager::CleanCurrentShapeScreen() {
    ShapesManager* manager = ShapesManager::instance();
    if (manager) CleanShape(manager->lastSelectedShape);
}

void GameManager::CleanShapes() {
    for (int i = 0; i < static_cast<int>(Area::shapesDrawingContents.size()); ++i) CleanShape(i);
}

// Empties one page and returns its parts to their starting look. An index out of range or a page
// without contents is ignored, which lets CleanShapes pass every index.
void GameManager::CleanShape(int index) {
    if (index < 0 || index >= static_cast<int>(Area::shapesDrawingContents.size())) return;
    DrawingContents* contents = Area::shapesDrawingContents[static_cast<std::size_t>(index)].Get();
    if (!contents) return;
    // The pool is emptied first, so no undo step is left pointing at the strokes and stamps
    // destroyed below.
    if (auto* history = contents->GetComponent<History>()) history->CleanPool();
    engine::Transform* holder = contents->transform();
    // Counting down keeps the remaining indices valid whether a child leaves the holder at once or
    // later.
    for (int i = holder->childCount() - 1; i >= 0; --i) Destroy(holder->GetChild(i)->gameObject());
    // A stroke still being drawn on this page is let go, so the next call adds no point to it. One
    // on another page continues.
    if (currentLine && currentLine->transform()->IsChildOf(holder)) currentLine = nullptr;
    ShapesManager* manager = ShapesManager::instance();
    engine::GameObject* page =
        manager && index < static_cast<int>(manager->shapes.size()) ? manager->shapes[static_cast<std::size_t>(index)].page.Get() : nullptr;
    if (engine::Transform* parts = page ? page->transform()->Find("Parts") : nullptr)
        for (int i = 0; i < parts->childCount(); ++i) {
            engine::GameObject* partObject = parts->GetChild(i)->gameObject();
            auto* part = partObject->GetComponent<ShapePart>();
            if (!part) continue;
            // The visible colour is set here and the target below; with only the target set, the
            // part would fade to white instead of changing at once.
            if (part->spriteRenderer) part->spriteRenderer->color(engine::Color::white());
            contents->shapePartsColors[partObject->Name()] = engine::Color::white();
            part->ApplyInitialSortingOrder();
            part->ApplyInitialColor();
            // Both maps are overwritten as well, otherwise Start would bring the old paint back
            // when the page is shown again.
            contents->shapePartsSortingOrder[partObject->Name()] = part->initialSortingOrder;
        }
    linesCount = 0;
    contents->currentSortingOrder = 0;
    contents->lastPartSortingOrder = 0;
}

}  // namespace Nimbo::Vellic::Logic
