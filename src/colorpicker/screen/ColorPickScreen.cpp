/*
 * Builds the colour-pick scene in code and registers the builder under the scene's name. Build
 * lays out the camera canvas first, then the main canvas with the RealColorPicker component, the
 * panel and the top bar, and last the top canvas and the event system. The helpers return the
 * parts they make, and Build and BuildTopBar store them in the public fields of RealColorPicker.
 * Apart from the bar's square button, the listeners are added later by RealColorPicker itself, so
 * this code is mostly layout and wiring.
 */
#include "colorpicker/screen/ColorPickScreen.h"

#include <memory>
#include <string>

#include "colorpicker/ColorPickerParts.h"
#include "colorpicker/PickerRectComponent.h"
#include "colorpicker/TintPickerTemplates.h"
#include "colorpicker/screen/RealColorPicker.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RawImage.h"
#include "ui/DImageDisplayHandler.h"
#include "ui/DTopCanvas.h"
#include "ui/DTransformRectStretch.h"
#include "ui/templates/TemplateParts.h"

namespace ColorPickScreen {
namespace {

using ColorPickerParts::AddButton;
using ColorPickerParts::AddSlider;
using ColorPickerParts::Caption;
using ColorPickerParts::Place;
using engine::Color;
using engine::RectTransform;
using engine::Vector2;

// Canvas orders: the camera under everything, the screen's bar over it, the panel (10) over the
// bar, the top canvas of dialogs and bubbles over all.
constexpr int kCameraOrder = -10;
// The gallery is set up on this canvas. ShowColorSampleGallery drops the panel to the same order
// while it is open, so a change here has to be matched there.
constexpr int kMainOrder = 0;
constexpr int kTopOrder = 100;

// The top bar in units of the 1080 x 1920 reference screen.
constexpr float kBarHeight = 300;
// The bar holds two rows. Buttons take heights 160 to 280 (300 - 120 - 20 = 160), and the sliders
// take 20 to 140 below them.
constexpr Vector2 kButtonSize{140, 120};
constexpr float kButtonStep = 150;
const Color kBarColor{0.08f, 0.09f, 0.11f, 0.85f};
const Color kStatusColor{1, 0.85f, 0.3f, 1};

RectTransform* Stretched(engine::Transform* parent, const std::string& name) {
    RectTransform* rt = TemplateParts::Child(parent, name);
    DTransformRectStretch::SetStretch(rt);
    return rt;
}

// The camera fills the screen over a black field; its object stays off until the permission is given.
CamportWrapper* BuildCamera(RectTransform* canvas) {
    // Made before the preview so that it lies behind the picture.
    Stretched(canvas, "Black")->gameObject()->AddComponent<engine::Image>()->color(Color::black());
    RectTransform* preview = TemplateParts::Child(canvas, "CameraPreview");
    auto* picture = preview->gameObject()->AddComponent<engine::RawImage>();
    // The picture covers the whole screen, so it is kept out of the hit test and takes no presses.
    picture->raycastTarget(false);
    auto* display = preview->gameObject()->AddComponent<DImageDisplayHandler>();
    display->m_BoundingTarget = DImageDisplayHandler::BoundingTarget::RectTransform;
    display->m_RectTransform = canvas;
    display->m_BoundingType = DImageDisplayHandler::BoundingType::FillAll;
    display->m_AutoClearTexture = false;
    auto* wrapper = preview->gameObject()->AddComponent<CamportWrapper>();
    wrapper->rawImage = picture;
    wrapper->imageDisplayHandler = display;
    wrapper->previewCanvasRectT = canvas;
    // Switched off last, after the wrapper has its image, handler and canvas. The permission
    // answer in RealColorPicker::StartUp switches it on.
    preview->gameObject()->SetActive(false);
    return wrapper;
}

// A row of buttons along the bar's top, from the left edge.
engine::Button* BarButton(RectTransform* bar, int slot, const std::string& name, const std::string& key) {
    // Positions count from the bar's centre, half of 1080 being 540. Slot 0 starts at -520 and
    // slot 5 at 230, so the last button ends at 370, short of the swatch at 400. A seventh button
    // in slot 6 would start at 380 and run into the swatch.
    const float left = -540 + 20 + kButtonStep * static_cast<float>(slot);
    return AddButton(bar, name, kButtonSize, {left, kBarHeight - kButtonSize.y - 20}, key);
}

engine::Slider* BarSlider(RectTransform* bar, const std::string& name, const std::string& key, float left) {
    RectTransform* group = Place(bar, name, {300, 120}, {left, 20});
    RectTransform* captionT = Place(group, "Caption", {300, 50}, {-150, 70});
    Caption(captionT, key, 28, Color::white());
    return AddSlider(group, {280, 36}, {-140, 20});
}

DSlideButton* PaletteSelector(RectTransform* bar) {
    RectTransform* row = Place(bar, "PaletteSelector", {390, 90}, {150, 30});
    auto* selector = row->gameObject()->AddComponent<DSlideButton>();
    const char* keys[] = {"LABEL_TKP_DemoPalette1", "LABEL_TKP_DemoPalette2", "LABEL_TKP_DemoPalette3"};
    for (int i = 0; i < 3; ++i) {
        // Three segments of 124 at a step of 130 fill the row of 390 with gaps of 6; they start at
        // -195, -65 and 65.
        RectTransform* segment = Place(row, std::string("Segment") + std::to_string(i), {124, 80},
                                       {-195 + 130 * static_cast<float>(i), 5});
        auto* image = segment->gameObject()->AddComponent<engine::Image>();
        image->color({0.3f, 0.32f, 0.36f, 1});
        auto* button = segment->gameObject()->AddComponent<engine::Button>();
        button->targetGraphic(image);
        Caption(segment, keys[i], 26, Color::white());
        // One offset goes in with each button, so both lists keep the same length and order. The
        // order is also that of the palette indices handed to ChangePaletteTexture.
        selector->buttons.emplace_back(button);
        selector->positionOffsets.push_back({0, -44, 0});
    }
    RectTransform* marker = TemplateParts::Child(row, "Selected", {110, 8});
    selector->selected = marker->gameObject()->AddComponent<engine::Image>();
    selector->selected->color(ColorPickerParts::kButtonColor);
    selector->selected->raycastTarget(false);
    selector->triggerEventOnStart = false;
    return selector;
}

void BuildTopBar(RealColorPicker* screen, RectTransform* canvas, TintPicker* picker) {
    RectTransform* bar = TemplateParts::Child(canvas, "TopBar", {0, kBarHeight});
    // Anchored along the canvas's top edge with its pivot at the top: the bar takes the full
    // width, to which the size adds 0, and hangs 300 units down.
    bar->anchorMin({0, 1});
    bar->anchorMax({1, 1});
    bar->pivot({0.5f, 1});
    bar->anchoredPosition({0, 0});
    bar->gameObject()->AddComponent<engine::Image>()->color(kBarColor);
    screen->m_TopBarGO = bar->gameObject();

    screen->m_Btn_ColorSampleGallery = BarButton(bar, 0, "Btn_ColorSampleGallery", "LABEL_CP_Gallery");
    screen->m_Btn_CopyHex = BarButton(bar, 1, "Btn_CopyHex", "LABEL_CP_CopyHex");
    engine::Button* rectButton = BarButton(bar, 2, "Btn_PickerRect", "LABEL_CP_PickerRect");
    screen->m_Btn_PickerRect = rectButton;
    // The bar's square button presses the panel's own square, while the panel shows.
    engine::Ref<TintPicker> panel(picker);
    // Added during Build, before StartUp adds its own listener to the same button. That one asks
    // IsRectPicking, so it counts on this press having reached the panel's square already. A panel
    // that could not be created, is gone or is hidden makes the press do nothing.
    rectButton->onClick().AddListener([panel] {
        if (!panel || !panel->gameObject()->activeInHierarchy()) return;
        if (PickerRectComponent* rect = panel->GetAddOn<PickerRectComponent>(); rect && rect->btn_RectButton)
            rect->btn_RectButton->onClick().Invoke();
    });
    screen->m_Btn_Camera = BarButton(bar, 3, "Btn_Camera", "LABEL_CP_Camera");
    engine::Button* torch = BarButton(bar, 4, "Btn_Torch", "LABEL_CP_Torch");
    // The torch icon is the button's second image.
    RectTransform* lamp = TemplateParts::Child(torch->transform(), "TorchIcon", {28, 28});
    // Pinned to the button's top right corner. PaintTorchIcon colours the image at index 1 among
    // the button's images, so another image put in ahead of this one would be coloured in its
    // place.
    lamp->anchorMin({1, 1});
    lamp->anchorMax({1, 1});
    lamp->anchoredPosition({-22, -22});
    auto* lampImage = lamp->gameObject()->AddComponent<engine::Image>();
    lampImage->raycastTarget(false);
    screen->m_Btn_Torch = torch;
    screen->m_Btn_TkpIcon = BarButton(bar, 5, "Btn_TkpIcon", "LABEL_CP_WebPage");

    // Starts at 400 and ends at 520, which leaves the same margin of 20 at the right as the
    // buttons have at the left.
    RectTransform* swatchT = Place(bar, "CurrentColor", {120, 120}, {540 - 140, kBarHeight - 140});
    screen->m_Image_CurrentColor = swatchT->gameObject()->AddComponent<engine::Image>();
    screen->m_Image_CurrentColor->raycastTarget(false);

    screen->m_Slider_CameraExposure = BarSlider(bar, "CameraExposure", "LABEL_CP_Exposure", -520);
    screen->m_Slider_CameraZoom = BarSlider(bar, "CameraZoom", "LABEL_CP_Zoom", -200);
    screen->m_DSlideButton_ChangePalette = PaletteSelector(bar);
}

void Build() {
    CamportWrapper* wrapper = BuildCamera(TemplateParts::ScreenCanvas("CameraCanvas", kCameraOrder));

    RectTransform* canvas = TemplateParts::ScreenCanvas("MainUICanvas", kMainOrder);
    // StartUp reads the fields filled in below, so they have to be set before the component's
    // Start runs.
    auto* screen = canvas->gameObject()->AddComponent<RealColorPicker>();
    screen->m_MainUICanvas = canvas->gameObject()->GetComponent<engine::Canvas>();
    screen->m_CamportWrapper = wrapper;
    screen->m_CommonPermissionHandler = canvas->gameObject()->AddComponent<CommonPermissionHandler>();

    RectTransform* statusT = TemplateParts::Child(canvas, "CameraStatus", {900, 200});
    auto* status = ColorPickerParts::AddText(statusT, "Text", "", 40, kStatusColor);
    status->gameObject()->SetActive(false);
    // The notice sits on the canvas and not on the text's object, so it stays active while the
    // text is switched off.
    auto* notice = canvas->gameObject()->AddComponent<CameraStatusNotice>();
    notice->m_Message = status;
    screen->m_CameraStatus = notice;

    RectTransform* valueT = TemplateParts::Child(canvas, "ValueMessage", {600, 80});
    screen->m_Text_ShowValueMessage = ColorPickerParts::AddText(valueT, "Text", "", 32, Color::white());

    TintPicker* picker = TintPicker::Create(TintPickerTemplates::kStandard);
    // Without a panel the list stays empty, and the screen still comes up with its camera and bar.
    if (picker) {
        if (auto* panelCanvas = picker->GetComponent<engine::Canvas>())
            panelCanvas->sortingOrder(RealColorPicker::kPanelSortingOrder);
        screen->m_ColorPickers.emplace_back(picker);
    }
    // Follows the panel's creation because the square button's listener keeps a reference to it.
    BuildTopBar(screen, canvas, picker);

    TemplateParts::ScreenCanvas("TopCanvas", kTopOrder)->gameObject()->AddComponent<DTopCanvas>();
    engine::New<engine::GameObject>("EventSystem")->AddComponent<engine::EventSystem>();
}

}  // namespace

void Register() { engine::SceneManager::RegisterScene(RealColorPicker::kSceneName, Build); }

}  // namespace ColorPickScreen
