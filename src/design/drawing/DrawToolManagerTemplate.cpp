// The board template "DrawToolManager_Prefab" and the stroke, drip and stamp templates.
#include <string>
#include <vector>

#include "design/DesignTemplateParts.h"
#include "design/drawing/DrawAreaPointerEvents.h"
#include "design/drawing/DrawingKitTemplates.h"
#include "design/drawing/DrawingPictures.h"
#include "design/drawing/EscapeEvent.h"
#include "design/drawing/GameManager.h"
#include "design/drawing/PaintLine.h"
#include "design/drawing/ThicknessSize.h"
#include "design/drawing/Tool.h"
#include "design/drawing/ToolContent.h"
#include "design/drawing/UIEvents.h"
#include "design/drawing/ZoomButton.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Shadow.h"
#include "foundation/ResourcesManager/PrefabLoader.h"
#include "ui/ColorPanel.h"
#include "ui/DButton.h"
#include "ui/DLabel.h"
#include "ui/DTransformRectStretch.h"
#include "ui/templates/TemplateParts.h"

namespace DrawingKitTemplates {

namespace {

using namespace Nimbo::Vellic::Logic;
using engine::Color;
using engine::Vector2;
namespace P = DesignTemplateParts;

constexpr int kBoardCanvasOrder = 5;
const Color kBar{0.16f, 0.18f, 0.22f, 0.92f};
const Color kButton{0.3f, 0.34f, 0.4f, 1};
const Color kText = Color::white();
const Color kPalette[] = {{0.9f, 0.1f, 0.1f, 1}, {1, 0.55f, 0.1f, 1}, {1, 0.9f, 0.15f, 1}, {0.2f, 0.75f, 0.25f, 1},
                          {0.15f, 0.5f, 0.95f, 1}, {0.55f, 0.25f, 0.8f, 1}, {0.95f, 0.45f, 0.7f, 1}, {0.1f, 0.1f, 0.1f, 1}};
// Must not exceed the number of entries in kPalette, which Content indexes without a check.
constexpr int kColours = 8;
// BuildBoard makes one thickness button per entry with a fixed loop of three, so a change in
// length has to be made there too.
const float kThicknesses[] = {0.1f, 0.2f, 0.4f};

// A chosen tool or content grows a little; the animator's flag says which.
void ScaleOnRunScale(engine::GameObject* go) {
    auto* animator = go->AddComponent<engine::Animator>();
    engine::Ref<engine::Transform> t(go->transform());
    animator->onBoolChanged.Add([t](const std::string& name, bool on) {
        // Other flags on the animator are ignored. The scale is set outright, not multiplied, so a
        // repeated "on" does not make the object grow further.
        if (t && name == "RunScale") t->localScale(on ? engine::Vector3{1.2f, 1.2f, 1} : engine::Vector3{1, 1, 1});
    });
}

// Register stores the contents under these paths and BuildBoard loads them by the same function,
// so the tool number must mean the same in both. Tool 2 with index 5 gives
// "Prefabs/DrawContent_2_5".
std::string ContentPath(int tool, int index) {
    return "Prefabs/DrawContent_" + std::to_string(tool) + "_" + std::to_string(index);
}

// One content: a tinted picture that chooses itself when tapped (the board wires the tap).
engine::Ref<engine::GameObject> Content(int index, engine::Sprite* picture, engine::Sprite* tile) {
    // The RectTransform is passed in at creation because the cast on the next line relies on the
    // object having one. Names count from 1, so index 0 becomes "Colour1".
    auto go = engine::New<engine::GameObject>("Colour" + std::to_string(index + 1), std::make_unique<engine::RectTransform>());
    static_cast<engine::RectTransform*>(go->transform())->sizeDelta({90, 90});
    auto* image = go->AddComponent<engine::Image>();
    image->sprite(picture);
    image->color(kPalette[index]);
    go->AddComponent<engine::Button>()->targetGraphic(image);
    auto* shadow = go->AddComponent<engine::Shadow>();
    shadow->effectColor({0, 0, 0, 0.4f});
    shadow->effectDistance({4, -4});
    ScaleOnRunScale(go.Get());
    auto* content = go->AddComponent<ToolContent>();
    // Both ends of the gradient are the same colour, which makes a flat one.
    content->gradientColor = engine::Gradient::TwoColors(kPalette[index], kPalette[index]);
    // Null for tools other than the brush, as Register passes a tile just for tool 1.
    content->sprite = tile;
    return go;
}

// One row of the tool table in BuildBoard. The picture is a function, called when the tool's
// button is built, and a null sound leaves the tool's audioClip unset.
struct ToolLook {
    const char* name;
    Tool::ToolFeature feature;
    engine::Sprite* (*picture)();
    const char* sound;  // of its stamps and fills, in assets/sounds
};

constexpr const char* kStampSound = "di";
constexpr const char* kFillSound = "hint2";

// A button captioned in the user's language now, and again whenever the language changes.
engine::Button* CaptionedButton(engine::Transform* parent, const std::string& name, engine::Vector2 size, Vector2 at,
                                const char* key, std::function<void()> onClick) {
    engine::Button* button = P::LabelButton(parent, name, size, at, kButton, key, 30, kText, std::move(onClick));
    if (auto* label = button->gameObject()->GetComponentInChildren<DLabel>()) label->SetLocaleText();
    return button;
}

engine::RectTransform* Rect(engine::Transform* parent, const std::string& name, Vector2 size, Vector2 at) {
    engine::RectTransform* rt = TemplateParts::Child(parent, name, size);
    rt->anchoredPosition(at);
    return rt;
}

// Builds the board from the top down: the components on the root first, then the cursor in the
// world, then the canvas with its bars, tools and views. Along the way each part the board works
// with later is stored in a GameManager field, so a part that is rebuilt or moved must still be
// assigned there.
engine::Ref<engine::GameObject> BuildBoard() {
    auto root = engine::New<engine::GameObject>("DrawToolManager");
    auto* board = root->AddComponent<GameManager>();
    auto* events = root->AddComponent<UIEvents>();
    // The click handlers capture this Ref by value, since they run after BuildBoard has returned,
    // and test it before use. A reference to the local variable would dangle.
    engine::Ref<UIEvents> ev(events);
    board->linePrefab = engine::Resources::Load(kLine);
    board->stampPrefab = engine::Resources::Load(kStamp);
    board->arrowSprite = DrawingPictures::Arrow();

    // The cursor lives in the world, drawn over the drawing.
    auto cursor = engine::New<engine::GameObject>("Cursor");
    // CursorZoomCamera finds this object by the name "Cursor"; under another name the magnifier
    // would have nothing to follow.
    cursor->transform()->SetParent(root->transform(), false);
    cursor->transform()->localScale({1.2f, 1.2f, 1});
    auto* cursorRenderer = cursor->AddComponent<engine::SpriteRenderer>();
    cursorRenderer->sortingOrder(32000);
    auto shadow = engine::New<engine::GameObject>("Shadow");
    shadow->transform()->SetParent(cursor->transform(), false);
    // The offset is in the cursor's space, so the cursor's scale of 1.2 turns 0.05 into 0.06.
    shadow->transform()->localPosition({0.05f, -0.05f, 0});
    auto* shadowRenderer = shadow->AddComponent<engine::SpriteRenderer>();
    shadowRenderer->color({0, 0, 0, 0.35f});
    // One below the cursor, so the shadow stays behind it, yet far above the strokes, whose orders
    // DrawingContents raises step by step from 0.
    shadowRenderer->sortingOrder(31999);
    board->cursor = cursor;

    auto* canvas = TemplateParts::ScreenCanvas("BoardCanvas", kBoardCanvasOrder);
    canvas->SetParent(root->transform(), false);

    // The draw area's pointer events: an invisible block between the bars.
    engine::Image* hit = P::Block(canvas, "DrawAreaEvents", {1080, 1380}, {0, 110}, {1, 1, 1, 0});
    hit->gameObject()->AddComponent<DrawAreaPointerEvents>()->uiEvents = ev;

    engine::Image* top = P::Block(canvas, "TopBar", {1080, 160}, {0, 880}, kBar);
    // With positions taken as centres, the top bar ends at 880 - 80 = 800, just where the draw
    // area begins. The draw area reaches down to 110 - 690 = -580 and this bar up to -750 + 210 =
    // -540, so the two overlap by 40; the bar is made after the draw area.
    engine::Image* bottom = P::Block(canvas, "BottomBar", {1080, 420}, {0, -750}, kBar);
    auto button = [&](engine::Transform* parent, const char* name, const char* key, Vector2 at, std::function<void()> onClick) {
        return CaptionedButton(parent, name, {150, 100}, at, key, std::move(onClick));
    };
    button(top->transform(), "PreviousButton", "LABEL_Draw_Previous", {-460, 0}, [ev] { if (ev) ev->PreviousButtonClickEvent(); });
    board->m_Text_PageNum = P::Caption(top->transform(), "PageNum", {120, 100}, {-325, 0}, 40, kText);
    button(top->transform(), "NextButton", "LABEL_Draw_Next", {-195, 0}, [ev] { if (ev) ev->NextButtonClickEvent(); });
    button(top->transform(), "UndoButton", "LABEL_Draw_Undo", {-35, 0}, [ev] { if (ev) ev->UndoClickEvent(); });
    button(top->transform(), "RedoButton", "LABEL_Draw_Redo", {125, 0}, [ev] { if (ev) ev->RedoClickEvent(); });
    // This button and the close button get an empty click handler. They are kept in the board's
    // fields so that listeners can be added later.
    board->m_TrashButton = button(top->transform(), "TrashButton", "LABEL_Draw_Clear", {285, 0}, {});
    board->m_ExitButton = button(top->transform(), "ExitButton", "LABEL_Draw_Close", {445, 0}, {});
    // The back key leaves the board the way its close button does, whoever answers that button.
    root->AddComponent<EscapeEvent>()->onEscape.AddListener([exit = board->m_ExitButton] {
        if (exit) exit->onClick().Invoke();
    });
    P::Caption(canvas, "ShapeOrder", {200, 60}, {400, 760}, 36, kText);

    // Tools, each with eight contents at the same indices, and the hand that pans a zoomed drawing
    // (its own picture is its cursor; it has no contents).
    const ToolLook looks[] = {
        {"Pencil", Tool::ToolFeature::Line, DrawingPictures::Pencil, nullptr},
        {"Brush", Tool::ToolFeature::Line, DrawingPictures::Brush, nullptr},
        {"Fill", Tool::ToolFeature::Fill, DrawingPictures::Bucket, kFillSound},
        {"Stamp", Tool::ToolFeature::Stamp, DrawingPictures::Star, kStampSound},
        {"Hand", Tool::ToolFeature::Hand, DrawingPictures::Hand, nullptr},
    };
    // The count follows the table, but the layout does not: centres run from -400 to 400 in steps
    // of 200, so a sixth tool would land at 600, outside the row's half width of 500.
    constexpr int kTools = sizeof looks / sizeof looks[0];
    engine::RectTransform* toolRow = Rect(bottom->transform(), "Tools", {1000, 130}, {0, 130});
    for (int t = 0; t < kTools; ++t) {
        engine::Image* image = P::Block(toolRow, looks[t].name, {120, 120}, {-400.0f + 200.0f * static_cast<float>(t), 0},
                                        Color::white());
        image->sprite(looks[t].picture());
        ScaleOnRunScale(image->gameObject());
        auto* tool = image->gameObject()->AddComponent<Tool>();
        tool->feature = looks[t].feature;
        tool->contentRotation = 0;
        tool->cursorRotation = 0;
        tool->sliderContentsCellSize = {100, 100};
        // Eight cells of 100 with seven gaps of 16 come to 912, which fits the 960-wide
        // ToolContents row.
        tool->sliderContentsSpacing = {16, 10};
        // Index 1 is the brush's place in the table. Register gives the bristle tile to the same
        // index, so moving the brush means changing both, or another tool would get the drips and
        // the tiled texture.
        if (t == 1) {
            tool->createPaintLines = true;
            tool->repeatedTexture = true;
            tool->lineTextureMode = engine::LineTextureMode::Tile;
            tool->lineThicknessFactor = 1.5f;
        }
        if (looks[t].sound) tool->audioClip = engine::AudioClip::Load(looks[t].sound);
        // The hand must skip the loading below: Register makes contents for tools 0 to 3, and the
        // hand is tool 4.
        if (looks[t].feature == Tool::ToolFeature::Hand) tool->useAsCursor = true;
        else
            for (int i = 0; i < kColours; ++i) tool->contentPrefabs.push_back(engine::Resources::Load(ContentPath(t, i)));
        // Each pass makes its own Ref, so each button's handler passes its own tool to
        // ToolClickEvent.
        engine::Ref<Tool> self(tool);
        auto* toolButton = image->gameObject()->AddComponent<engine::Button>();
        toolButton->targetGraphic(image);
        toolButton->onClick().AddListener([ev, self] { if (ev && self) ev->ToolClickEvent(self.Get()); });
        // The pencil is the tool chosen at the start.
        if (t == 0) board->currentTool = tool;
    }
    engine::RectTransform* contents = Rect(bottom->transform(), "ToolContents", {960, 110}, {0, -10});
    auto* grid = contents->gameObject()->AddComponent<engine::GridLayoutGroup>();
    grid->cellSize({100, 100});
    board->toolContentsParent = contents;

    engine::RectTransform* sizes = Rect(bottom->transform(), "Thicknesses", {600, 100}, {-200, -150});
    for (int i = 0; i < 3; ++i) {
        // The discs are 30, 55 and 80 across, for show only; the stroke width comes from
        // kThicknesses through ThicknessSize::value.
        const float d = 30.0f + 25.0f * static_cast<float>(i);
        engine::Image* image = P::Block(sizes, "Thickness" + std::to_string(i + 1), {d, d}, {-200.0f + 150.0f * i, 0}, Color::white());
        image->sprite(DrawingPictures::Disc());
        auto* thickness = image->gameObject()->AddComponent<ThicknessSize>();
        thickness->value = kThicknesses[i];
        engine::Ref<ThicknessSize> self(thickness);
        auto* b = image->gameObject()->AddComponent<engine::Button>();
        b->targetGraphic(image);
        b->onClick().AddListener([ev, self] { if (ev && self) ev->ThicknessSizeEvent(self.Get()); });
        // Images are added in the order of kThicknesses, so the same index fits both lists.
        board->thicknessSizeImages.emplace_back(image);
        // The middle size, 0.2, is the one chosen at the start.
        if (i == 1) board->currentThickness = thickness;
    }

    engine::Button* pickerButton =
        CaptionedButton(bottom->transform(), "ColorPickerButton", {220, 100}, {360, -150}, "LABEL_Draw_Colour", {});
    // The click handler above is empty because the button is wrapped in a DButton, which the board
    // keeps as its colour picker button.
    auto* dButton = pickerButton->gameObject()->AddComponent<DButton>();
    dButton->background = pickerButton->gameObject()->GetComponent<engine::Image>();
    dButton->m_Button(pickerButton);
    engine::Image* swatch = P::Block(pickerButton->transform(), "Icon", {40, 40}, {-80, 0}, Color::white());
    // The swatch lies on top of the button; as a raycast target it would catch the pointer itself.
    swatch->raycastTarget(false);
    dButton->icon = swatch;
    board->m_BtnColorPicker = dButton;

    // Zoom buttons at the drawing's right edge, zooming while held.
    for (int z = 0; z < 2; ++z) {
        // Zoom in sits at y 620 and zoom out at 510. Both lie inside the draw area's block, so
        // they are made after it to come in front.
        engine::Image* image = P::Block(canvas, z == 0 ? "ZoomInButton" : "ZoomOutButton", {90, 90},
                                        {480, 620.0f - 110.0f * static_cast<float>(z)}, kButton);
        engine::Image* glyph = P::Block(image->transform(), "Icon", {56, 56}, {0, 0}, kText);
        glyph->sprite(z == 0 ? DrawingPictures::Plus() : DrawingPictures::Minus());
        glyph->raycastTarget(false);
        // The component handles the press itself, as a plain click listener would not tell how
        // long the button is held.
        image->gameObject()->AddComponent<ZoomButton>()->zoomIn = z == 0;
    }

    // The magnifier's view, over the upper left corner of the drawing.
    engine::RectTransform* zoom = Rect(canvas, "CursorZoomOutput", {260, 260}, {-390, 640});
    auto* view = zoom->gameObject()->AddComponent<engine::RawImage>();
    // The view covers part of the draw area, so it must let presses through or no stroke could
    // start beneath it.
    view->raycastTarget(false);
    // The view has no texture yet: CursorZoomCamera looks for this field in LateUpdate and puts
    // its camera's target texture in it.
    board->CursorZoomOutput = view;

    board->m_ColorPicker = ColorPanel::Create(canvas);
    return root;
}

engine::Ref<engine::GameObject> BuildLine() {
    auto go = engine::New<engine::GameObject>("Line");
    auto* renderer = go->AddComponent<engine::LineRenderer>();
    renderer->numCapVertices(6);
    // Loads the drip template by path, which is why Register enters kPaintLine before kLine.
    go->AddComponent<Line>()->paintLinePrefab = engine::Resources::Load(kPaintLine);
    return go;
}

engine::Ref<engine::GameObject> BuildPaintLine() {
    auto go = engine::New<engine::GameObject>("PaintLine");
    go->AddComponent<engine::LineRenderer>()->numCapVertices(4);
    go->AddComponent<PaintLine>();
    return go;
}

// The renderer is left without a sprite, so whoever places a stamp has to set one. The scale
// matches the cursor's 1.2.
engine::Ref<engine::GameObject> BuildStamp() {
    auto go = engine::New<engine::GameObject>("Stamp");
    go->AddComponent<engine::SpriteRenderer>();
    go->transform()->localScale({1.2f, 1.2f, 1});
    return go;
}

}  // namespace

// Enters the small templates before the board, whose builder loads the line, stamp and content
// paths. An entry moved after a point where the board can already be built may not be found.
void Register() {
    engine::Resources::Register(kPaintLine, BuildPaintLine);
    engine::Resources::Register(kLine, BuildLine);
    engine::Resources::Register(kStamp, BuildStamp);
    // A content shows its tool's picture in its colour, so the chosen colour shows on every tool.
    engine::Sprite* (*pictures[])() = {DrawingPictures::Pencil, DrawingPictures::Brush, DrawingPictures::Bucket,
                                       DrawingPictures::Star};
    // The four pictures stand in the same order as the first four tools in BuildBoard's table; a
    // tool added or moved there needs the same change here, or its contents show another tool's
    // picture.
    for (int t = 0; t < 4; ++t)
        for (int i = 0; i < kColours; ++i)
            engine::Resources::Register(ContentPath(t, i), [t, i, picture = pictures[t]] {
                // The function pointer was copied into the lambda because the pictures array is
                // gone once Register has returned.
                return Content(i, picture(), t == 1 ? DrawingPictures::Bristles() : nullptr);
            });
    engine::Resources::Register(
        ResourcesManager::PrefabLoader::PathOf(ResourcesManager::PrefabLoader::ID::DrawToolManager_Prefab), BuildBoard);
    RegisterPages();
}

}  // namespace DrawingKitTemplates
