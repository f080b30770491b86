/*
 * Builds the colour-picker panels in code and registers a builder for them under "Prefabs/" names.
 * Build creates the root and its TintPicker, generates the palette, bar and frame pictures, then
 * passes the picker to the slider, preset and sampling-square builders, which create child objects
 * and write references to them into the picker's fields. The picker must therefore exist before
 * those builders run, and the textures stay in its own list. Listeners capture a reference to the
 * picker and test it before calling, so a panel that is gone is skipped.
 */
#include "colorpicker/TintPickerTemplates.h"

#include <string>

#include "colorpicker/ColorPickerParts.h"
#include "colorpicker/PalettePictures.h"
#include "colorpicker/PickerRectComponent.h"
#include "colorpicker/PresetColorComponent.h"
#include "colorpicker/TintPicker.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/graphics/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"
#include "foundation/ResourcesManager/PrefabLoader.h"
#include "ui/DLabel.h"
#include "ui/DTransformRectStretch.h"
#include "ui/templates/TemplateParts.h"

namespace TintPickerTemplates {
namespace {

using ColorPickerParts::AddButton;
using ColorPickerParts::AddSlider;
using ColorPickerParts::AddText;
using ColorPickerParts::Caption;
using ColorPickerParts::Place;

using engine::Color;
using engine::RectTransform;
using engine::Vector2;

// Canvas units of the panel's own reference resolution (1080 x 1920).
constexpr int kPaletteSize = 400;
// The height equals kPaletteSize, so the gradient bar and the palette beside it line up at top and
// bottom.
constexpr Vector2 kBarSize{60, 400};
constexpr Vector2 kPanelSize{1000, 720};
const Color kPanelColor{0.13f, 0.14f, 0.16f, 0.96f};
const Color kFieldColor{0.92f, 0.92f, 0.92f, 1};
const Color kInk{0.1f, 0.1f, 0.1f, 1};

// What differs between the templates; the rest of the layout is shared. The registered builder
// keeps its own copy, so the name is held as a string.
struct Variant {
    std::string name;
    bool compact = false;         // the palette with transparent areas comes first and is walked
    bool fitsWidth = false;       // the panel takes a share of the screen's width
};

// A number or hex field: the label writes into its input field and reports each new text.
DLabel* AddField(engine::Transform* parent, const std::string& name, Vector2 size, Vector2 at, bool numeric) {
    RectTransform* rt = Place(parent, name, size, at);
    auto* background = rt->gameObject()->AddComponent<engine::Image>();
    background->color(kFieldColor);
    engine::Text* text = AddText(rt, "Text", "", 30, kInk);
    auto* label = rt->gameObject()->AddComponent<DLabel>();
    label->title = text;
    label->m_IsInputField = true;
    // The hex field passes false because its text contains letters, which a decimal field would
    // refuse. Channel fields take 0 to 255, and five characters leave room for a fraction such as
    // 127.5.
    if (numeric) {
        label->m_EnableValueLimit = true;
        label->m_MinValue = 0;
        label->m_MaxValue = 255;
        label->m_ContentType = engine::InputField::ContentType::DecimalNumber;
        label->m_CharacterLimit = 5;
    }
    return label;
}

// The rectangle copies the texture's size, one canvas unit per texel, so a 60 x 400 texture fills
// 60 x 400 units unscaled. The texture is read at once and must not be null.
engine::RawImage* AddPicture(engine::Transform* parent, const std::string& name, engine::Texture2D* texture, Vector2 at) {
    RectTransform* rt = Place(parent, name, {static_cast<float>(texture->width()), static_cast<float>(texture->height())}, at);
    auto* picture = rt->gameObject()->AddComponent<engine::RawImage>();
    picture->texture(texture);
    return picture;
}

// The width serves for both sides, so the texture must be square. For a side of 32 and a border of
// 6, the 6 x 6 corners keep their size and the middle 20 x 20 stretches.
engine::Ref<engine::Sprite> SlicedSprite(engine::Texture2D* texture, float border) {
    const float side = static_cast<float>(texture->width());
    return engine::Sprite::Create(texture, {0, 0, side, side}, {0.5f, 0.5f}, 100, {border, border, border, border});
}

engine::Image* AddSliced(engine::Transform* parent, const std::string& name, engine::Sprite* sprite, Vector2 size, Color color) {
    RectTransform* rt = TemplateParts::Child(parent, name, size);
    auto* image = rt->gameObject()->AddComponent<engine::Image>();
    image->sprite(sprite);
    image->type(engine::Image::Type::Sliced);
    image->color(color);
    return image;
}

// Each row points at the picker's own reference fields, so one loop can create a slider and a
// label and store both in the right channel. Rows step down by 90 from 560: A at 560, R at 470, G
// at 380, B at 290.
void BuildSliders(TintPicker* picker, engine::Transform* panel, float left) {
    struct Row {
        const char* name;
        engine::Ref<engine::Slider>* slider;
        engine::Ref<DLabel>* label;
    };
    TintPicker::ArgbSliderComponent& s = picker->sliderComponent;
    const Row rows[] = {{"A", &s.sliderA, &s.labelA}, {"R", &s.sliderR, &s.labelR}, {"G", &s.sliderG, &s.labelG},
                        {"B", &s.sliderB, &s.labelB}};
    engine::Ref<TintPicker> self(picker);
    float y = 560;
    for (const Row& row : rows) {
        RectTransform* group = Place(panel, std::string("Row_") + row.name, {470, 64}, {left, y});
        RectTransform* letter = Place(group, "Name", {40, 64}, {-235, 0});
        AddText(letter, "Text", row.name, 32, Color::white());
        engine::Slider* slider = AddSlider(group, {250, 36}, {-190, 14});
        *row.slider = slider;
        engine::Ref<engine::Slider> ref(slider);
        // The rows array is gone once this function returns, so the listener captures references
        // instead of the row. The new value is ignored; the picker is told which slider moved.
        slider->onValueChanged().AddListener([self, ref](float) {
            if (self && ref) self->OnSliderValueChange(ref.Get());
        });
        *row.label = AddField(group, std::string("Label") + row.name, {130, 60}, {100, 2}, true);
        // The template starts on white, the panel's first colour.
        (*row.label)->title->text("255");
        // Set without notifying because the listener is already attached, and a normal assignment
        // would call into the picker while its panel is still half built. A slider at 1 matches
        // the label's 255.
        slider->SetValueWithoutNotify(1);
        y -= 90;
    }
}

void BuildPresetRow(TintPicker* picker, engine::Transform* panel, engine::Sprite* frame) {
    RectTransform* rowT = Place(panel, "PresetColors", {880, 64}, {-480, 120});
    auto* row = rowT->gameObject()->AddComponent<PresetColorComponent>();
    RectTransform* container = TemplateParts::Child(rowT, "Container", {880, 64});
    auto* grid = container->gameObject()->AddComponent<engine::GridLayoutGroup>();
    // A cell and its gap take 74 units. The eight starting colours need 8 x 56 + 7 x 18 = 574 of
    // the 880 available, and twelve would need 870, so a thirteenth no longer fits on the line.
    grid->cellSize({56, 56});
    grid->spacing({18, 0});
    row->layout = grid;
    row->m_PresetColorContainer = container;
    // A child of the row and not of the container, because the grid would otherwise lay the
    // selector out as one more cell. At 68 it reaches 6 units past a 56-unit cell on each side.
    engine::Image* selector = AddSliced(rowT, "Selector", frame, {68, 68}, Color::white());
    // Lets presses pass through to the preset colour underneath.
    selector->raycastTarget(false);
    row->m_Selector = selector->rectTransform();
    row->m_ColorPicker = picker;
    row->m_PresetColors = {{1, 0, 0, 1}, {1, 0.5f, 0, 1}, {1, 1, 0, 1}, {0, 0.8f, 0, 1}, {0, 0.6f, 1, 1},
                           {0.3f, 0, 0.9f, 1}, {1, 1, 1, 1}, {0, 0, 0, 1}};
    row->m_ButtonGroup.HasAddButton = row->m_ButtonGroup.HasRemoveButton = true;
    // The three buttons are children of the panel, not of the row. They start 185 apart and are
    // 170 wide, which leaves gaps of 15.
    row->m_ButtonGroup.SetPresetColorButton = AddButton(panel, "Btn_PresetSet", {170, 64}, {-480, 30}, "LABEL_TKP_SetPreset");
    row->m_ButtonGroup.AddPresetColorButton = AddButton(panel, "Btn_PresetAdd", {170, 64}, {-295, 30}, "LABEL_TKP_AddPreset");
    row->m_ButtonGroup.RemovePresetColorButton =
        AddButton(panel, "Btn_PresetRemove", {170, 64}, {-110, 30}, "LABEL_TKP_RemovePreset");
    picker->presetColorComponent = row;
}

// The sampling square, its handle and read-out, the guide, the last sample with its save button.
void BuildPickerRect(TintPicker* picker, RectTransform* container, engine::Transform* panel, engine::Sprite* frame) {
    // The add-on stretches over the whole container, not just the palette panel, so the square can
    // be placed outside the panel.
    RectTransform* addOnT = TemplateParts::Child(container, kPickerRectAddOn);
    DTransformRectStretch::SetStretch(addOnT);
    auto* addOn = addOnT->gameObject()->AddComponent<PickerRectComponent>();
    addOn->m_ColorPicker = picker;
    picker->addOnComponents.emplace_back(addOnT->gameObject());

    RectTransform* rect = TemplateParts::Child(addOnT, "PickerRect", {128, 128});
    rect->anchoredPosition({0, 420});
    // The square's own object carries the image and the button, so pressing it selects the square.
    auto* ownImage = rect->gameObject()->AddComponent<engine::Image>();
    ownImage->sprite(frame);
    ownImage->type(engine::Image::Type::Sliced);
    ownImage->color({1, 1, 1, 0.9f});
    auto* rectButton = rect->gameObject()->AddComponent<engine::Button>();
    rectButton->targetGraphic(ownImage);
    engine::Ref<TintPicker> self(picker);
    rectButton->onClick().AddListener([self] {
        if (self) self->ReadColorFromRectPicker();
    });
    picker->rectPicker = rect;
    addOn->btn_RectButton = rectButton;

    engine::Image* area = AddSliced(rect, "ReadPixelArea", frame, {128, 128}, {0.1f, 0.1f, 0.1f, 0.8f});
    // This image covers the square completely, so it must ignore the pointer or the button below
    // would not receive the press.
    area->raycastTarget(false);
    picker->rectPickerReadPixelArea = area->rectTransform();
    addOn->img_CaptureArea = area;

    RectTransform* sizeT = TemplateParts::Child(rect, "RectSize", {200, 50});
    // Both anchors sit on the middle of the square's top edge, so the read-out stays 80 units
    // above that edge when the square is resized. Its first text, 128, matches the square's
    // starting size.
    sizeT->anchorMin({0.5f, 1});
    sizeT->anchorMax({0.5f, 1});
    sizeT->anchoredPosition({0, 80});
    addOn->txt_ShowRectSize = AddText(sizeT, "Text", "128", 30, Color::white());
    addOn->txt_ButtonMessage = Caption(rect, "LABEL_TKP_RectHint", 22, Color::white())->title.Get();

    // A sibling of the square, not its child, so moving or resizing the square does not carry the
    // handle along.
    RectTransform* handle = TemplateParts::Child(addOnT, "RectSizeHandle", {48, 48});
    auto* handleImage = handle->gameObject()->AddComponent<engine::Image>();
    handleImage->color({1, 0.85f, 0.2f, 1});
    addOn->img_RectSizeHandle = handleImage;

    RectTransform* guide = TemplateParts::Child(addOnT, "Guide", {900, 220});
    guide->anchoredPosition({0, 700});
    guide->gameObject()->AddComponent<engine::Image>()->color(kPanelColor);
    RectTransform* guideText = Place(guide, "Message", {860, 100}, {-430, 110});
    addOn->txt_GuideMessage = AddText(guideText, "Text", "", 30, Color::white());
    addOn->m_GuideContainer = guide->gameObject();
    addOn->btn_OK = AddButton(guide, "Btn_OK", {260, 80}, {-300, 20}, "LABEL_Ok");
    addOn->btn_Cancel = AddButton(guide, "Btn_Cancel", {260, 80}, {40, 20}, "LABEL_Cancel");

    // The last sample and its save button sit on the palette panel.
    RectTransform* display = Place(panel, "SampleDisplay", {96, 96}, {240, 14});
    addOn->m_DisplayTextureContainer = display->gameObject();
    RectTransform* sample = TemplateParts::Child(display, "Sample", {96, 96});
    auto* samplePicture = sample->gameObject()->AddComponent<engine::RawImage>();
    picker->displayReadPixel = samplePicture;
    auto* sampleButton = sample->gameObject()->AddComponent<engine::Button>();
    sampleButton->targetGraphic(samplePicture);
    addOn->btn_PickedTexture = sampleButton;
    RectTransform* saveGroup = Place(panel, "SaveGroup", {130, 64}, {350, 30});
    engine::Button* save = AddButton(saveGroup, "Btn_Save", {130, 64}, {-65, 0}, "LABEL_TKP_Save");
    // The picker and the add-on refer to the same button, so a replacement has to be stored in
    // both.
    picker->btn_Save = save;
    addOn->btn_SavePicked = save;
    addOn->m_SaveContainer = saveGroup->gameObject();
}

// Each call makes a complete new panel with its own textures; nothing is shared between two panels
// built from the same variant.
engine::Ref<engine::GameObject> Build(const Variant& variant) {
    auto root = engine::New<engine::GameObject>(variant.name, std::make_unique<engine::RectTransform>());
    TemplateParts::MakeScreenCanvas(root.Get());
    auto* picker = root->AddComponent<TintPicker>();
    picker->blockByInvisiblePixel = variant.compact;
    if (variant.fitsWidth) picker->panelWidthMatchMode = TintPicker::PanelWidthMatchMode::FillRate;

    // Stores a reference in the picker's list and hands the texture back, so a picture can be
    // registered and used in one expression.
    auto own = [picker](engine::Ref<engine::Texture2D> texture) {
        picker->m_OwnedTextures.push_back(texture);
        return texture;
    };
    auto square = own(PalettePictures::HueSaturation(kPaletteSize));
    auto wheel = own(PalettePictures::HueWheel(kPaletteSize));
    auto value = own(PalettePictures::HueValue(kPaletteSize));
    // The order matters: the first entry is the one the palette picture shows when the panel is
    // built, the wheel for the compact variant and the square for the others.
    picker->paletteColorTextures = variant.compact ? std::vector{wheel, square, value} : std::vector{square, wheel, value};
    auto ramp = own(PalettePictures::Ramp(static_cast<int>(kBarSize.x), static_cast<int>(kBarSize.y)));
    auto stepped = own(PalettePictures::SteppedRamp(static_cast<int>(kBarSize.x), static_cast<int>(kBarSize.y), 50));
    picker->paletteAlphaGradientTextures = {ramp, stepped};
    auto frameTexture = own(PalettePictures::Frame(32, 4));
    // The builders below receive this sprite as a plain pointer, so this reference has to last
    // until the final one, BuildPickerRect, has run.
    engine::Ref<engine::Sprite> frame = SlicedSprite(frameTexture.Get(), 6);
    auto ringTexture = own(PalettePictures::Ring(32, 4));

    RectTransform* container = TemplateParts::Child(root->transform(), "Container");
    DTransformRectStretch::SetStretch(container);
    picker->containerT = container;

    RectTransform* panel = TemplateParts::Child(container, "PalettePanel", kPanelSize);
    // With the pivot on the bottom edge, y is where the panel's bottom lies: it starts at -900
    // and, being 720 high, reaches up to -180.
    panel->pivot({0.5f, 0});
    panel->anchoredPosition({0, -900});
    panel->gameObject()->AddComponent<engine::Image>()->color(kPanelColor);
    picker->pallettePanelGO = panel->gameObject();

    // Columns run from left to right: the palette from -480 to -80, the bar from -60 to 0, then
    // the sliders from 10. Widening one means moving those after it.
    picker->colorSpace = AddPicture(panel, "ColorSpace", picker->paletteColorTextures.front().Get(), {-480, 220});
    picker->gradientBar = AddPicture(panel, "GradientBar", ramp.Get(), {-60, 220});
    BuildSliders(picker, panel, 10);
    picker->labelHexCode = AddField(panel, "HexCode", {300, 60}, {75, 210}, false);
    RectTransform* shown = Place(panel, "SelectedColor", {90, 60}, {390, 210});
    picker->selectedColorDisplay = shown->gameObject()->AddComponent<engine::Image>();
    BuildPresetRow(picker, panel, frame.Get());
    RectTransform* hint = Place(panel, "PickHint", {420, 50}, {40, 650});
    picker->pickerBtnMessage = Caption(hint, "LABEL_TKP_PickHint", 26, Color::white())->title.Get();
    picker->btn_Close = AddButton(panel, "Btn_Close", {64, 64}, {426, 646}, "X", false);
    engine::Ref<TintPicker> self(picker);
    picker->btn_Close->onClick().AddListener([self] {
        if (self) self->Close();
    });
    BuildPickerRect(picker, container, panel, frame.Get());

    // The cursor is drawn over everything on the panel and never takes the pointer.
    RectTransform* cursor = TemplateParts::Child(panel, "ColorCursor", {32, 32});
    auto* cursorImage = cursor->gameObject()->AddComponent<engine::Image>();
    cursorImage->sprite(engine::Sprite::Create(ringTexture.Get(), {0, 0, 32, 32}, {0.5f, 0.5f}).Get());
    cursorImage->raycastTarget(false);
    picker->colorCursor = cursorImage;
    return root;
}

}  // namespace

void Register() {
    const Variant variants[] = {
        {kStandard, false, false},
        {kCompact, true, true},
        {std::string(ResourcesManager::PrefabLoader::NameOf(ResourcesManager::PrefabLoader::ID::TintPickerUGUI_Chroma_AutoFit_Prefab)),
         false, true},
    };
    // Nothing is built here; the panel is made when the registered function is called. The lambda
    // copies the variant because the array ends with this function.
    for (const Variant& variant : variants)
        engine::Resources::Register("Prefabs/" + variant.name, [variant] { return Build(variant); });
}

}  // namespace TintPickerTemplates
