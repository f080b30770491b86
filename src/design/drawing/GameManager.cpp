/*
 * Runs the drawing board: Start builds the pages' drawing contents and the tools' entries, then
 * shows the current tool and page. The selection methods pass the chosen content's picture and
 * colour on to the tool buttons, thickness images, cursor sprite and picker icon. Each frame,
 * Update moves the cursor and, while input is on, handles keys and release before the current
 * tool's feature step. The current page is an index kept in ShapesManager; it picks both the page
 * object and the entry in Area::shapesDrawingContents, so the two lists must keep the same order.
 */
#include "design/drawing/GameManager.h"

#include "design/drawing/Area.h"
#include "design/drawing/CameraDrag.h"
#include "design/drawing/History.h"
#include "design/drawing/ShapePart.h"
#include "design/drawing/ShapesCanvas.h"
#include "design/drawing/ShapesManager.h"
#include "design/drawing/UIEvents.h"
#include "design/drawing/WebPrint.h"
#include "engine/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"

namespace Nimbo::Vellic::Logic {

namespace {

constexpr float kCursorClickShrink = 1.2f;
constexpr float kArrowAngle = 300;

// Fingers on the screen decide while there are any; otherwise the mouse does.
bool UsesTouches() { return engine::Input::touchCount() > 0; }

}  // namespace

void GameManager::Awake() { uiEvents = engine::Component::FindObjectOfType<UIEvents>(); }

// The order matters: tools must be gathered before their contents are made, and
// LoadCurrentToolContents sets the currentToolContent whose colour LoadCurrentShape and
// _InitColorPicker then use. The drawing contents come first because LoadCurrentShape looks them
// up by page index.
void GameManager::Start() {
    InstantiateDrawingContents();
    tools.clear();
    for (Tool* tool : engine::Component::FindObjectsOfType<Tool>()) tools.emplace_back(tool);
    if (cursor) {
        cursorDefaultSize = cursor->transform()->localScale();
        cursorClickSize = cursorDefaultSize / kCursorClickShrink;
    }
    // interactable and clickDownOnDrawArea are static and keep their values from an earlier board,
    // so a new one has to reset them.
    interactable = false;
    clickDownOnDrawArea = false;
    linesCount = 0;
    ChangeCursorToArrow();
    if (currentTool) {
        currentTool->EnableSelection();
        if (!m_LockToolImage)
            for (const engine::Ref<Tool>& tool : tools)
                if (tool && !tool->useAsCursor) ShowContentPicture(tool.Get(), currentTool->selectedContentIndex, nullptr);
    }
    InstantiateToolsContents();
    LoadCurrentToolContents();
    LoadCurrentShape();
    if (m_UseShapes && ShapesCanvas::ShapeOrder()) ShapesCanvas::ShapeOrder()->gameObject()->SetActive(true);
    if (CursorZoomOutput) CursorZoomOutput->enabled(false);
    _InitColorPicker();
}

void GameManager::InstantiateDrawingContents() {
    // The contents outlive the board, but not the screen that held them: a board on a later screen
    // finds them gone and makes them again.
    bool alive = !Area::shapesDrawingContents.empty();
    // One dead entry is enough to rebuild the whole list, which keeps its indexes in step with the
    // shapes.
    for (const engine::Ref<DrawingContents>& contents : Area::shapesDrawingContents) alive = alive && contents;
    if (alive) return;
    Area::shapesDrawingContents.clear();
    ShapesManager* manager = ShapesManager::instance();
    if (!manager) return;
    for (const ShapesManager::Shape& shape : manager->shapes) {
        const std::string pageName = shape.page ? shape.page->Name() : std::string();
        auto go = engine::New<engine::GameObject>(pageName + " Contents", std::make_unique<engine::RectTransform>());
        auto* contents = go->AddComponent<DrawingContents>();
        go->AddComponent<History>();
        go->transform()->SetParent(drawingArea.Get(), false);
        go->transform()->localPosition({0, 0, 0});
        static_cast<engine::RectTransform*>(go->transform())->anchoredPosition({0, 0});
        go->transform()->localScale({1, 1, 1});
        go->SetActive(false);
        if (shape.page)
            if (engine::Transform* parts = shape.page->transform()->Find("Parts"))
                for (int i = 0; i < parts->childCount(); ++i) {
                    engine::GameObject* part = parts->GetChild(i)->gameObject();
                    auto* renderer = part->GetComponent<engine::SpriteRenderer>();
                    if (!part->GetComponent<ShapePart>() || !renderer) continue;
                    // Keeps the part's colour and sorting order as they are when the contents are
                    // made, keyed by part name. If two parts of a page share a name, the later one
                    // wins.
                    contents->shapePartsColors[part->Name()] = renderer->color();
                    contents->shapePartsSortingOrder[part->Name()] = renderer->sortingOrder();
                }
        // Added for every shape, even one without a page, so that entry i belongs to shape i;
        // CurrentContents relies on this.
        Area::shapesDrawingContents.emplace_back(contents);
    }
}

engine::Sprite* GameManager::PictureOf(engine::Component* component) {
    auto* image = component ? component->gameObject()->GetComponent<engine::Image>() : nullptr;
    return image ? image->sprite() : nullptr;
}

void GameManager::SetContentShadow(engine::Transform* content, bool on) {
    if (auto* shadow = content->gameObject()->GetComponent<engine::Shadow>()) shadow->enabled(on);
}

// The index comes from the current tool, so it may lie past the end of this tool's contents: index
// 4 on a tool with three contents leaves its picture as it is. A null tint leaves the colour
// alone.
void GameManager::ShowContentPicture(Tool* tool, int index, const engine::Color* tint) {
    if (index < 0 || index >= static_cast<int>(tool->contents.size())) return;
    engine::Transform* entry = tool->contents[static_cast<std::size_t>(index)].Get();
    auto* picture = tool->GetComponent<engine::Image>();
    if (!entry || !picture) return;
    picture->sprite(PictureOf(entry));
    if (tint) picture->color(*tint);
}

void GameManager::InstantiateToolsContents() {
    if (!toolContentsParent) {
        engine::Debug::Log("toolContentsParent is undefined");
        return;
    }
    // Goes backwards because each destroyed child shortens the list; counting up would skip the
    // child that moves into the freed place.
    for (int i = toolContentsParent->childCount() - 1; i >= 0; --i) DestroyImmediate(toolContentsParent->GetChild(i)->gameObject());
    engine::Ref<GameManager> self(this);
    for (const engine::Ref<Tool>& tool : tools) {
        if (!tool || tool->contentPrefabs.empty()) continue;
        // Slots are fixed up front so that contents[i] matches contentPrefabs[i]. A null prefab, a
        // failed copy or a copy without a ToolContent leaves its slot null, so code that reads
        // contents has to test each entry.
        tool->contents.assign(tool->contentPrefabs.size(), nullptr);
        for (std::size_t i = 0; i < tool->contentPrefabs.size(); ++i) {
            const engine::Template* prefab = tool->contentPrefabs[i];
            if (!prefab) continue;
            engine::Ref<engine::GameObject> copy = engine::Instantiate(prefab, toolContentsParent.Get());
            if (!copy) continue;
            if (!copy->GetComponent<ToolContent>()) {
                DestroyImmediate(copy.Get());
                continue;
            }
            copy->transform()->localScale({1, 1, 1});
            copy->transform()->eulerAngles({0, 0, tool->contentRotation});
            copy->transform()->localPosition({0, 0, 0});
            engine::Ref<ToolContent> content(copy->GetComponent<ToolContent>());
            // The listener tests the content and uiEvents when clicked, not when added, so it does
            // nothing if either is gone by then.
            if (auto* button = copy->GetComponent<engine::Button>())
                button->onClick().AddListener([content] {
                    if (content && uiEvents) uiEvents->ToolContentClickEvent(content.Get());
                });
            // Only the current tool's entries are shown; with no current tool all copies stay
            // hidden.
            copy->SetActive(false);
            if (currentTool) {
                SetContentShadow(copy->transform(), currentTool->enableContentsShadow);
                copy->SetActive(tool == currentTool);
            }
            tool->contents[i] = copy->transform();
        }
    }
}

// Shows the current tool's entries and picks up its remembered selection. If selectedContentIndex
// matches no usable entry, currentToolContent and the cursor sprite keep their earlier values.
void GameManager::LoadCurrentToolContents() {
    if (!currentTool) {
        engine::Debug::Log("Current tool is undefined");
        return;
    }
    if (!toolContentsParent) return;
    if (auto* grid = toolContentsParent->gameObject()->GetComponent<engine::GridLayoutGroup>()) {
        grid->cellSize(currentTool->sliderContentsCellSize);
        grid->spacing(currentTool->sliderContentsSpacing);
    }
    for (int i = 0; i < static_cast<int>(currentTool->contents.size()); ++i) {
        engine::Transform* entry = currentTool->contents[static_cast<std::size_t>(i)].Get();
        auto* content = entry ? entry->gameObject()->GetComponent<ToolContent>() : nullptr;
        if (!content) continue;
        entry->gameObject()->SetActive(true);
        SetContentShadow(entry, currentTool->enableContentsShadow);
        if (i != currentTool->selectedContentIndex) continue;
        content->EnableSelection();
        currentToolContent = content;
        if (!currentTool->useAsCursor) currentCursorSprite = PictureOf(content);
    }
    ChangeThicknessSizeColor();
}

// Switches tools: hides the old tool's entries, loads the new tool's, then selects its remembered
// content. That last step goes through SelectToolContent because LoadCurrentToolContents doesn't
// update the tool pictures, the page label's colour or the picker icon.
void GameManager::SelectTool(Tool* tool) {
    if (!tool) return;
    // currentTool is still the outgoing tool here, so SelectToolContent works on that tool's
    // entries and index. It returns at once if the component is missing.
    if (tool->useAsToolContent) SelectToolContent(tool->GetComponent<ToolContent>());
    if (tool->useAsCursor) currentCursorSprite = PictureOf(tool);
    if (currentTool) {
        currentTool->DisableSelection();
        HideToolContents(currentTool.Get());
    }
    tool->EnableSelection();
    currentTool = tool;
    LoadCurrentToolContents();
    const int index = tool->selectedContentIndex;
    if (index >= 0 && index < static_cast<int>(tool->contents.size()) && tool->contents[static_cast<std::size_t>(index)])
        SelectToolContent(tool->contents[static_cast<std::size_t>(index)]->gameObject()->GetComponent<ToolContent>());
    if (auto* drag = engine::Component::FindObjectOfType<CameraDrag>()) drag->panning = tool->feature == Tool::ToolFeature::Hand;
}

void GameManager::SelectToolContent(ToolContent* content) {
    if (!content) return;
    if (currentToolContent) currentToolContent->DisableSelection();
    currentToolContent = content;
    if (currentTool && !currentTool->useAsCursor) currentCursorSprite = PictureOf(content);
    if (currentTool) {
        for (int i = 0; i < static_cast<int>(currentTool->contents.size()); ++i) {
            const engine::Ref<engine::Transform>& entry = currentTool->contents[static_cast<std::size_t>(i)];
            // Finds the index by name and stores it on the tool, so that coming back to the tool
            // restores the choice. If names repeat, the last match is kept; without a match the
            // old index stays.
            if (entry && entry->Name() == content->Name()) currentTool->selectedContentIndex = i;
        }
        if (!m_LockToolImage) {
            const engine::Color tint = content->FirstColor();
            for (const engine::Ref<Tool>& tool : tools)
                if (tool && !tool->useAsCursor) ShowContentPicture(tool.Get(), currentTool->selectedContentIndex, &tint);
        }
    }
    SetShapeOrderColor();
    ChangeThicknessSizeColor();
    content->EnableSelection();
    if (m_BtnColorPicker && m_BtnColorPicker->icon) m_BtnColorPicker->icon->color(content->FirstColor());
}

void GameManager::ChangeThicknessSizeColor() {
    if (!currentToolContent) {
        engine::Debug::Log("currentToolContent is undefined");
        return;
    }
    if (thicknessSizeImages.empty()) return;
    engine::Color c = currentToolContent->FirstColor();
    // A translucent content colour would fade the thickness images, so they get it at full alpha.
    c.a = 1;
    for (const engine::Ref<engine::Image>& image : thicknessSizeImages)
        if (image) image->color(c);
    if (currentThickness) currentThickness->EnableSelection();
}

// Spaces the colours evenly from 0 in steps of 1/n: two colours sit at 0 and 0.5, four at 0, 0.25,
// 0.5 and 0.75, so the last key lies before 1. Alpha goes into its own keys, and the colour keys
// are opaque. An empty list gives no keys, and its zero step avoids a division by zero.
engine::Gradient GameManager::CreateGradientColor(const std::vector<engine::Color>& colors) {
    std::vector<engine::GradientColorKey> colorKeys;
    std::vector<engine::GradientAlphaKey> alphaKeys;
    float time = 0;
    const float step = colors.empty() ? 0 : 1.0f / static_cast<float>(colors.size());
    for (const engine::Color& c : colors) {
        colorKeys.push_back({{c.r, c.g, c.b, 1}, time});
        alphaKeys.push_back({c.a, time});
        time += step;
    }
    return {std::move(colorKeys), std::move(alphaKeys)};
}

// Recolours only a content that takes colour and isn't locked. Passing the colour twice makes a
// flat gradient with two equal keys. The content then goes through the click event, or straight to
// SelectToolContent when there is no uiEvents.
void GameManager::SetCurrentToolContentColor(engine::Color color) {
    if (!currentToolContent || !currentToolContent->applyColor || currentToolContent->lockColor) return;
    currentToolContent->gradientColor = CreateGradientColor({color, color});
    if (uiEvents) uiEvents->ToolContentClickEvent(currentToolContent.Get());
    else SelectToolContent(currentToolContent.Get());
}

void GameManager::HideToolContents(Tool* tool) {
    if (!tool) return;
    for (const engine::Ref<engine::Transform>& entry : tool->contents)
        if (entry) entry->gameObject()->SetActive(false);
}

void GameManager::ShowToolContents(Tool* tool) {
    if (!tool) return;
    for (const engine::Ref<engine::Transform>& entry : tool->contents)
        if (entry) entry->gameObject()->SetActive(true);
}

void GameManager::_InitColorPicker() {
    if (m_BtnColorPicker && m_BtnColorPicker->icon && currentToolContent)
        m_BtnColorPicker->icon->color(currentToolContent->FirstColor());
    ColorPanel* picker = m_ColorPicker.get();
    // The button isn't owned by the board and may call back after it is gone, so the callbacks
    // test this reference before use.
    engine::Ref<GameManager> self(this);
    if (m_BtnColorPicker)
        m_BtnColorPicker->SetOnClickAction([self](DButton*) {
            if (self && self->m_ColorPicker) self->m_ColorPicker->SetShown(!self->m_ColorPicker->IsShown());
        });
    if (!picker) return;
    picker->CloseButtonHides();
    picker->SetOnColorChange([self](engine::Color c) {
        if (self) self->SetCurrentToolContentColor(c);
    });
}

// --- Pages -----------------------------------------------------------------------------------------

void GameManager::LoadCurrentShape() {
    // Shows the page at lastSelectedShape with its contents and labels. It hides nothing, so
    // NextShape and PreviousShape must hide the old page first. An index out of range leaves the
    // screen unchanged.
    ShapesManager* manager = ShapesManager::instance();
    if (!manager || manager->shapes.empty()) return;
    const int index = manager->lastSelectedShape;
    if (index < 0 || index >= static_cast<int>(manager->shapes.size())) return;
    SetShapeOrder();
    SetShapeOrderColor();
    if (engine::GameObject* page = manager->shapes[static_cast<std::size_t>(index)].page.Get()) page->SetActive(true);
    if (DrawingContents* contents = CurrentContents()) contents->gameObject()->SetActive(true);
    if (History* history = CurrentHistory()) history->CheckUnDoRedoButtonsStatus();
    // The index counts from 0 and the label from 1: index 0 of five pages reads 1/5.
    if (m_Text_PageNum)
        m_Text_PageNum->text(std::to_string(index + 1) + "/" + std::to_string(Area::shapesDrawingContents.size()));
}

void GameManager::NextShape() {
    ShapesManager* manager = ShapesManager::instance();
    if (!manager || manager->shapes.empty()) return;
    const int count = static_cast<int>(manager->shapes.size());
    // A reference into the manager, so assigning it moves the shared selection. The old page and
    // contents must be hidden before that, because CurrentContents reads the same index.
    int& index = manager->lastSelectedShape;
    if (index >= 0 && index < count)
        if (engine::GameObject* page = manager->shapes[static_cast<std::size_t>(index)].page.Get()) page->SetActive(false);
    if (DrawingContents* contents = CurrentContents()) contents->gameObject()->SetActive(false);
    // Wraps to the first page: with three pages, 2 is followed by 0.
    index = index + 1 >= count ? 0 : index + 1;
    LoadCurrentShape();
}

void GameManager::PreviousShape() {
    ShapesManager* manager = ShapesManager::instance();
    if (!manager || manager->shapes.empty()) return;
    const int count = static_cast<int>(manager->shapes.size());
    int& index = manager->lastSelectedShape;
    if (index >= 0 && index < count)
        if (engine::GameObject* page = manager->shapes[static_cast<std::size_t>(index)].page.Get()) page->SetActive(false);
    if (DrawingContents* contents = CurrentContents()) contents->gameObject()->SetActive(false);
    // Wraps to the last page: with three pages, 0 is followed by 2.
    index = index - 1 < 0 ? count - 1 : index - 1;
    LoadCurrentShape();
}

void GameManager::SetShapeOrder() {
    ShapesManager* manager = ShapesManager::instance();
    if (!m_UseShapes || !manager || manager->shapes.empty() || !ShapesCanvas::ShapeOrder()) return;
    ShapesCanvas::ShapeOrder()->text(std::to_string(manager->lastSelectedShape + 1) + "/" +
                                   std::to_string(manager->shapes.size()));
}

void GameManager::SetShapeOrderColor() {
    if (!m_UseShapes || !ShapesCanvas::ShapeOrder() || !currentToolContent) return;
    ShapesCanvas::ShapeOrder()->color(currentToolContent->FirstColor());
}

DrawingContents* GameManager::CurrentContents() {
    ShapesManager* manager = ShapesManager::instance();
    if (!manager) return nullptr;
    const int index = manager->lastSelectedShape;
    // Checked against the contents list, which can be empty while the manager has shapes. The
    // entry itself may be null too, so callers test the result.
    if (index < 0 || index >= static_cast<int>(Area::shapesDrawingContents.size())) return nullptr;
    return Area::shapesDrawingContents[static_cast<std::size_t>(index)].Get();
}

History* GameManager::CurrentHistory() {
    DrawingContents* contents = CurrentContents();
    return contents ? contents->GetComponent<History>() : nullptr;
}

// --- Frame step, pointer and cursor -----------------------------------------------------------------

void GameManager::Update() {
    // Comes before the check below so that the cursor follows the pointer even while input is off.
    if (cursor) DrawCursor(GetCurrentPlatformClickPosition(engine::Camera::main()));
    if (!interactable || WebPrint::isRunning || !currentTool) return;
    // A release switches interactable off in here, yet the feature step below still runs this
    // frame and can react to the release; from the next frame the check above stops it.
    HandleInput();
    switch (currentTool->feature) {
        case Tool::ToolFeature::Line: UseLineFeature(); break;
        case Tool::ToolFeature::Stamp: UseStampFeature(); break;
        case Tool::ToolFeature::Fill: UseFillFeature(); break;
        case Tool::ToolFeature::Hand: break;
    }
    // Runs after the feature step, so the picker gets the flag as that step left it.
    if (m_ColorPicker) m_ColorPicker->SetPaused(clickDownOnDrawArea);
}

void GameManager::HandleInput() {
    // Update gets here only while input is on, so the arrow keys turn pages only then. If both go
    // down in one frame, the right one wins.
    if (engine::Input::GetKeyDown(engine::KeyCode::RightArrow)) NextShape();
    else if (engine::Input::GetKeyDown(engine::KeyCode::LeftArrow)) PreviousShape();
    if (PointerReleased()) interactable = false;
}

bool GameManager::PointerPressed() {
    if (UsesTouches()) return engine::Input::GetTouch(0).phase == engine::TouchPhase::Began;
    return engine::Input::GetMouseButtonDown(0);
}

bool GameManager::PointerReleased() {
    if (UsesTouches()) return engine::Input::GetTouch(0).phase == engine::TouchPhase::Ended;
    return engine::Input::GetMouseButtonUp(0);
}

engine::Vector3 GameManager::GetCurrentPlatformClickPosition(engine::Camera* camera) const {
    engine::Vector3 screen{0, 0, 0};
    if (UsesTouches()) {
        const engine::Vector2 p = engine::Input::GetTouch(0).position;
        screen = {p.x, p.y, 0};
    } else {
        screen = engine::Input::mousePosition();
    }
    // Without a camera the position stays in screen pixels; otherwise it is a world point,
    // flattened to z = 0.
    if (!camera) return {screen.x, screen.y, 0};
    engine::Vector3 world = camera->ScreenToWorldPoint(screen);
    world.z = 0;
    return world;
}

void GameManager::DrawCursor(engine::Vector3 position) {
    if (cursor) cursor->transform()->position(position);
}

void GameManager::SetCursorClickSize() {
    if (cursor) cursor->transform()->localScale(cursorClickSize);
}

void GameManager::SetCursorDefaultSize() {
    if (cursor) cursor->transform()->localScale(cursorDefaultSize);
}

void GameManager::SetCursorSprite(engine::Sprite* sprite) {
    if (!cursor) return;
    if (auto* renderer = cursor->GetComponent<engine::SpriteRenderer>()) renderer->sprite(sprite);
}

// The child named Shadow gets the same sprite so that it matches the cursor's outline. Only the z
// angle changes here, whereas ChangeCursorToCurrentSprite also resets x and y to 0.
void GameManager::ChangeCursorToArrow() {
    if (!cursor) return;
    SetCursorSprite(arrowSprite.Get());
    if (engine::Transform* shadow = cursor->transform()->Find("Shadow"))
        if (auto* renderer = shadow->gameObject()->GetComponent<engine::SpriteRenderer>()) renderer->sprite(arrowSprite.Get());
    const engine::Vector3 angles = cursor->transform()->eulerAngles();
    cursor->transform()->eulerAngles({angles.x, angles.y, kArrowAngle});
}

void GameManager::ChangeCursorToCurrentSprite() {
    if (!cursor || !currentTool) return;
    SetCursorSprite(currentCursorSprite.Get());
    if (engine::Transform* shadow = cursor->transform()->Find("Shadow"))
        if (auto* renderer = shadow->gameObject()->GetComponent<engine::SpriteRenderer>())
            renderer->sprite(currentCursorSprite.Get());
    cursor->transform()->eulerAngles({0, 0, currentTool->cursorRotation});
}

// Hides the pages and drawing contents rather than destroying them, since both are held outside
// the board and a later board's LoadCurrentShape can show them again. The pages and their label
// are touched only when m_UseShapes is set, the contents in either case.
void GameManager::OnDestroy() {
    ShapesManager* manager = ShapesManager::instance();
    if (m_UseShapes) {
        if (ShapesCanvas::shapeOrder) ShapesCanvas::shapeOrder->gameObject()->SetActive(false);
        if (manager)
            for (const ShapesManager::Shape& shape : manager->shapes)
                if (shape.page) shape.page->SetActive(false);
    }
    for (const engine::Ref<DrawingContents>& contents : Area::shapesDrawingContents)
        if (contents) contents->gameObject()->SetActive(false);
    // A stroke being drawn when the board goes is left as drawn.
    currentLine = nullptr;
}

}  // namespace Nimbo::Vellic::Logic
