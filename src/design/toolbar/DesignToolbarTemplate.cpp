// The toolbar's templates, "Prefabs/DesignToolbar_Prefab" (the camera screen's, a fixed column) and
// "Prefabs/SocialNotes_Prefab" (the GIF library's, a column the user may drag about).
#include "colorpicker/TintPickerTemplates.h"
#include "design/toolbar/DesignShapeSprites.h"
#include "design/toolbar/DesignToolbar.h"
#include "design/toolbar/DesignToolbarStyle.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/render/Camera.h"
#include "engine/text/Font.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "gifcapture/GifCaptureParts.h"
#include "ui/DImageDisplayHandler.h"
#include "ui/DLabel.h"
#include "ui/templates/TemplateParts.h"

using ResourcesManager::PrefabLoader;
namespace S = DesignToolbarStyle;
namespace P = GifCaptureParts;

namespace {

using Self = engine::Ref<DesignToolbar>;

// The ten text presets: a font chain and a style each. The first eight are offered.
struct FontPreset {
    std::vector<std::string> families;
    engine::FontStyle style;
};
// Order matters: BuildPresets numbers the slots by position in this table and appends each text to
// m_Texts in the same order, so moving an entry changes which preset an index means.
const FontPreset kFontPresets[] = {
    {{"DejaVu Sans", "WenQuanYi Micro Hei"}, engine::FontStyle::Normal},
    {{"DejaVu Sans", "WenQuanYi Micro Hei"}, engine::FontStyle::Bold},
    {{"DejaVu Serif", "WenQuanYi Micro Hei"}, engine::FontStyle::Normal},
    {{"DejaVu Serif", "WenQuanYi Micro Hei"}, engine::FontStyle::Italic},
    {{"DejaVu Sans Mono", "WenQuanYi Micro Hei Mono"}, engine::FontStyle::Normal},
    {{"DejaVu Sans Mono", "WenQuanYi Micro Hei Mono"}, engine::FontStyle::Bold},
    {{"WenQuanYi Micro Hei", "DejaVu Sans"}, engine::FontStyle::Normal},
    {{"DejaVu Serif", "WenQuanYi Micro Hei"}, engine::FontStyle::BoldAndItalic},
    {{"DejaVu Sans", "WenQuanYi Micro Hei"}, engine::FontStyle::Italic},
    {{"DejaVu Sans Mono", "WenQuanYi Micro Hei Mono"}, engine::FontStyle::Italic},
};

const P::TextStyle kButtonText{S::kSmallFontSize, S::kText, engine::TextAnchor::MiddleCenter};

// Stretches a new child over its parent and puts it on P::kUILayer before turning it into a screen
// canvas. BuildToolbar calls it twice, with order -20 for the design and -10 for the controls, so
// that the controls lie above the items being edited.
engine::Canvas* MakeCanvas(engine::Transform* parent, const std::string& name, int order) {
    engine::RectTransform* rt = P::UIChild(parent, name);
    P::Stretch(rt);
    rt->gameObject()->layer(P::kUILayer);
    return TemplateParts::MakeScreenCanvas(rt->gameObject(), order);
}

// A button whose title is a label key in the user's language.
DButton* LabelButton(engine::Transform* parent, const std::string& name, engine::Vector2 size, engine::Vector2 at,
                     const std::string& labelKey, engine::Color color = S::kButton) {
    DButton* button = P::AddButton(parent, name, size, color, kButtonText);
    button->rectTransform->anchoredPosition(at);
    // The DLabel sits on the title's own object, not on the button. BuildRecorderPanel relies on
    // this when it fetches the label again through button->title, so both places must change
    // together.
    auto* label = button->title->gameObject()->AddComponent<DLabel>();
    label->title = button->title;
    label->m_EnaleLocale = true;
    label->m_LocaleLabelKey = labelKey;
    return button;
}

// Builds a row button whose background doubles as the touch target, with an icon and an empty
// title; only the parts are joined here, and the caller's toolbar field is the way to reach them
// later.
DStateButton* StateButton(engine::Transform* parent, const std::string& name, engine::Vector2 at) {
    engine::RectTransform* rect = P::UIChild(parent, name, S::kRowButtonSize);
    rect->anchoredPosition(at);
    engine::Image* image = P::Fill(rect, S::kButton);
    auto* button = rect->gameObject()->AddComponent<engine::Button>();
    button->targetGraphic(image);
    auto* state = rect->gameObject()->AddComponent<DStateButton>();
    state->m_Button(button);
    state->background = image;
    state->rectTransform = rect;
    engine::RectTransform* iconRect = P::UIChild(rect, "Icon", {50, 50});
    // Places the icon near the left edge: -280 / 2 + 40 = -100, so the 50-wide icon spans -125 to
    // -75 and stays 15 units inside the button.
    iconRect->anchoredPosition({-S::kRowButtonSize.x / 2 + 40, 0});
    state->icon = iconRect->gameObject()->AddComponent<engine::Image>();
    // The icon lies over the background, so it must not take touches meant for the button
    // underneath.
    state->icon->raycastTarget(false);
    engine::RectTransform* titleRect = P::UIChild(rect, "Title");
    P::Stretch(titleRect);
    state->title = P::AddText(titleRect, "", kButtonText);
    return state;
}

// Makes a filled panel to the left of the tool column. The column is 150 wide and reaches 75 units
// left of its centre; a 170-wide panel centred at -160 spans -245 to -75 and so just meets it. A
// panel of another width needs its own offset, as BuildColorPanel sets.
engine::RectTransform* PopOut(engine::Transform* container, const std::string& name, engine::Vector2 size) {
    engine::RectTransform* panel = P::UIChild(container, name, size);
    panel->anchoredPosition({-160, 0});
    P::Fill(panel, S::kPanel);
    return panel;
}

// The touched object and the moved object are the same here, so a preset itself follows the
// finger. The column's drag in BuildToolColumn differs: there the touched panel moves its
// container.
DDraggableUIAdvanced* Draggable(engine::GameObject* go) {
    auto* drag = go->AddComponent<DDraggableUIAdvanced>();
    drag->m_TargetUIObject = go;
    drag->m_MoveUIObject = go;
    return drag;
}

// Fills the two preset pop-outs. Each text preset gets a slot of its own as parent, while shapes
// sit directly in one content container; both kinds are made draggable so that they can be pulled
// onto the design.
void BuildPresets(DesignToolbar* toolbar, engine::RectTransform* container) {
    engine::RectTransform* fonts = PopOut(container, "FontSelectionPanel", S::kFontPanelSize);
    toolbar->m_FontSelectionPanel = fonts->gameObject();
    // Centres eight slots: 88 * 3.5 = 308 for the first, then 88 less for each, down to 308 - 7 *
    // 88 = -308 for the eighth. A different number of visible slots needs a different factor.
    const float firstY = S::kFontSlotStep * 3.5f;
    int k = 0;
    for (const FontPreset& preset : kFontPresets) {
        // The gizmo shows or hides a slot, never the preset inside it.
        engine::RectTransform* slot = P::UIChild(fonts, "FontSlot" + std::to_string(k), S::kFontSlotSize);
        // The remainder makes the positions repeat after eight: slot 8 gets the place of slot 0
        // (308) and slot 9 that of slot 1 (220).
        slot->anchoredPosition({0, firstY - S::kFontSlotStep * static_cast<float>(k % 8)});
        engine::RectTransform* rt = P::UIChild(slot, "TextPreset" + std::to_string(k), S::kFontSlotSize);
        engine::Text* text = P::AddText(rt, "", {S::kFontPresetSize, S::kText, engine::TextAnchor::MiddleCenter});
        text->font(engine::Font::Get(preset.families));
        text->fontStyle(preset.style);
        // The text is the only graphic in its slot, so it has to take touches itself or the drag
        // would have nothing to start on.
        text->raycastTarget(true);
        auto* label = rt->gameObject()->AddComponent<DLabel>();
        label->title = text;
        label->m_EnaleLocale = true;
        label->m_LocaleLabelKey = "LABEL_DesignToolbar_TextPreset";
        toolbar->m_Texts.emplace_back(Draggable(rt->gameObject()));
        ++k;
    }

    engine::RectTransform* shapes = PopOut(container, "ShapeSelectionPanel", S::kShapePanelSize);
    toolbar->m_ShapeSelectionPanel = shapes->gameObject();
    engine::RectTransform* content = P::UIChild(shapes, "ShapesContent", S::kShapePanelSize);
    toolbar->m_ShapesContentContainer = content;
    const auto& all = DesignShapeSprites::All();
    // Centres the column for whatever number of shapes the list holds: six would start at 150 * 5
    // / 2 = 375 and end at -375. The size becomes a float before 1 is taken off, so an empty list
    // cannot wrap round to a huge number.
    const float firstShapeY = S::kShapeStep * (static_cast<float>(all.size()) - 1) / 2;
    for (std::size_t i = 0; i < all.size(); ++i) {
        engine::RectTransform* rt = P::UIChild(content, "ShapePreset_" + all[i].name, S::kShapePresetSize);
        rt->anchoredPosition({0, firstShapeY - S::kShapeStep * static_cast<float>(i)});
        auto* image = rt->gameObject()->AddComponent<engine::Image>();
        image->sprite(all[i].sprite);
        image->preserveAspect(true);
        // The returned drag component is not stored, unlike those of the text presets; for shapes
        // the toolbar is given only the content container that holds them.
        Draggable(rt->gameObject());
    }
}

// Puts the picker in the upper part of the panel and the selector for what gets coloured, item or
// background, below it.
void BuildColorPanel(DesignToolbar* toolbar, engine::RectTransform* container) {
    engine::RectTransform* panel = PopOut(container, "ColorPickerPanel", S::kColorPanelSize);
    // Replaces the offset set by PopOut, which suits narrow panels: at 440 wide, a centre of -295
    // gives a span of -515 to -75, meeting the column's left edge again.
    panel->anchoredPosition({-295, 0});
    toolbar->m_ColorPickerPanel = panel->gameObject();
    // Create may return null. The panel and its target selector are then still built, and
    // m_ColorPicker stays unset.
    if (TintPicker* picker = TintPicker::Create(panel, TintPickerTemplates::kCompact)) {
        picker->transform()->localScale({S::kColorPickerScale, S::kColorPickerScale, 1});
        static_cast<engine::RectTransform*>(picker->transform())->anchoredPosition({0, 60});
        toolbar->m_ColorPicker = picker;
    }
    P::SelectorStyle style;
    style.segment = {190, 70};
    // Steps run from centre to centre, so segments 190 wide at a step of 200 leave a gap of 10.
    style.step = 200;
    style.text = kButtonText;
    DSlideButton* target = P::AddSelector(panel, "ColorTarget", style,
                                          {"LABEL_DesignToolbar_ColorItem", "LABEL_DesignToolbar_ColorBG"}, {});
    // Comes to -900 / 2 + 60 = -390, so the 70-high selector spans -425 to -355, inside the
    // panel's lower edge at -450.
    static_cast<engine::RectTransform*>(target->transform())->anchoredPosition({0, -S::kColorPanelSize.y / 2 + 60});
    toolbar->m_DSlideButtonSetColorTarget = target;
}

// Builds the column and everything that pops out of it under one container. The main panel and the
// pop-outs are siblings in that container, which is what lets them move as one.
void BuildToolColumn(DesignToolbar* toolbar, engine::RectTransform* ui, bool draggable, const Self& self) {
    engine::RectTransform* container = P::UIChild(ui, "MainContainer", S::kMainPanelSize);
    container->anchoredPosition(S::kMainContainerAt);
    toolbar->m_MainContainerRT = container;
    engine::RectTransform* main = P::UIChild(container, "MainPanel", S::kMainPanelSize);
    P::Fill(main, S::kPanel);
    toolbar->m_MainPanel = main;
    toolbar->m_IsDraggablePanel = draggable;
    if (draggable) {
        auto* drag = main->gameObject()->AddComponent<DDraggableUI>();
        drag->m_TargetUIObject = main->gameObject();
        // Dragging the main panel moves the container, so the pop-outs come along; moving only the
        // panel would leave them behind. For the fixed column no drag component is made and
        // m_ThisDraggableUI stays unset.
        drag->m_MoveUIObject = container->gameObject();
        toolbar->m_ThisDraggableUI = drag;
    }
    // One row of the tool table. A null field means that the toolbar keeps no named reference to
    // the button, and an empty onClick means that no action is set on it here. Each row has at
    // least one of the two, and BtnImportImage has both.
    struct Tool {
        const char* name;
        const char* labelKey;
        engine::Ref<DButton> DesignToolbar::*field;
        std::function<void()> onClick;
    };
    const Tool tools[] = {
        {"BtnColorPicker", "LABEL_DesignToolbar_Color", &DesignToolbar::m_BtnColorPicker, {}},
        {"BtnImportImage", "LABEL_DesignToolbar_Picture", &DesignToolbar::m_BtnImportImage,
         [self] { if (self) self->ImportImage(); }},
        {"BtnAddText", "LABEL_DesignToolbar_Text", &DesignToolbar::m_BtnAddText, {}},
        {"BtnAddShape", "LABEL_DesignToolbar_Shape", &DesignToolbar::m_BtnAddShape, {}},
        {"BtnShowGifLibrary", "LABEL_DesignToolbar_Gif", &DesignToolbar::m_BtnShowGifLibraryToAddGif, {}},
        {"BtnResetBG", "LABEL_DesignToolbar_ResetBG", nullptr, [self] { if (self) self->ResetImageBGToDefault(); }},
        {"BtnTips", "LABEL_DesignToolbar_Tips", nullptr, [self] { if (self) self->ShowTips(); }},
    };
    // Centres the seven buttons: 125 * 3 = 375 for the first, 0 for the fourth and -375 for the
    // last. Adding or removing a row of the table means changing this factor too.
    float y = S::kToolButtonStep * 3;
    for (const Tool& tool : tools) {
        DButton* button = LabelButton(main, tool.name, S::kToolButtonSize, {0, y}, tool.labelKey);
        if (tool.field) toolbar->*tool.field = button;
        // The action is copied into the lambda because the tools table is local and gone once this
        // function returns, while the button can be clicked much later. The empty check comes
        // first because calling an empty std::function throws.
        if (tool.onClick) button->SetOnClickAction(DButton::Action([onClick = tool.onClick](DButton*) { onClick(); }));
        // Each tool button goes into this list whether or not it has a field of its own; BuildBar
        // has already added the record button, which therefore comes first.
        toolbar->m_DesignBarButtons.emplace_back(button);
        y -= S::kToolButtonStep;
    }
    if (toolbar->m_BtnColorPicker) {
        engine::RectTransform* swatch = P::UIChild(toolbar->m_BtnColorPicker->transform(), "Swatch", {30, 30});
        // The 30-unit swatch spans 21 to 51 above the button's centre, within its half height of
        // 55. It becomes the button's icon, so its colour can be changed through m_BtnColorPicker.
        swatch->anchoredPosition({0, 36});
        toolbar->m_BtnColorPicker->icon = P::Fill(swatch, S::kText);
        toolbar->m_BtnColorPicker->icon->raycastTarget(false);
    }
    BuildPresets(toolbar, container);
    BuildColorPanel(toolbar, container);
}

// Builds a picture button in layers: the touchable background, a border and the picture itself.
// The click action is left to BuildBar, since the two thumbnails open different galleries.
LastImageThumbnail* Thumbnail(engine::Transform* parent, const std::string& name, engine::Vector2 at) {
    engine::RectTransform* rect = P::UIChild(parent, name, S::kThumbnailSize);
    rect->anchoredPosition(at);
    engine::Image* image = P::Fill(rect, S::kButton);
    auto* button = rect->gameObject()->AddComponent<engine::Button>();
    button->targetGraphic(image);
    auto* dButton = rect->gameObject()->AddComponent<DButton>();
    dButton->m_Button(button);
    dButton->background = image;
    auto* thumbnail = rect->gameObject()->AddComponent<LastImageThumbnail>();
    thumbnail->m_ThumbnailButton = dButton;
    thumbnail->m_ThumbnailBorder = P::Fill(P::UIChild(rect, "Border", S::kThumbnailSize), S::kText);
    thumbnail->m_ThumbnailBorder->raycastTarget(false);
    // The picture is 8 units smaller than the 110 border, which leaves 4 units of border showing
    // on every side. Neither takes touches, so that they reach the button's background.
    thumbnail->m_ThumbnailImage = P::Fill(P::UIChild(rect, "Picture", S::kThumbnailSize - engine::Vector2{8, 8}), S::kText);
    thumbnail->m_ThumbnailImage->raycastTarget(false);
    return thumbnail;
}

// The holder is pinned to the bottom of the screen and the visible bar is its child. The toolbar
// is handed the inner bar, so hiding or shifting that leaves the pinned holder as it was.
void BuildBar(DesignToolbar* toolbar, engine::RectTransform* ui, const Self& self) {
    engine::RectTransform* barHolder = P::UIChild(ui, "DesignBarHolder", S::kBarSize);
    P::Pin(barHolder, {0.5f, 0}, {0, 0});
    engine::RectTransform* bar = P::UIChild(barHolder, "DesignBar", S::kBarSize);
    P::Fill(bar, S::kPanel);
    toolbar->m_DesignToolbarGO = bar->gameObject();
    DButton* record = LabelButton(bar, "BtnRecorder", S::kBarButtonSize, {0, 0}, "LABEL_DesignToolbar_Recorder",
                                  S::kAccent);
    // The callback holds a Ref and tests it before use, so a click with the toolbar gone does
    // nothing. The other callbacks in these templates follow the same pattern.
    record->SetOnClickAction(DButton::Action([self](DButton*) {
        if (self) self->ShowOrHideRecorderPanel();
    }));
    toolbar->m_DesignBarButtons.emplace_back(record);
    LastImageThumbnail* photo = Thumbnail(bar, "LastPhotoThumbnail", {-300, 0});
    LastImageThumbnail* gif = Thumbnail(bar, "LastGifThumbnail", {300, 0});
    engine::Ref<LastImageThumbnail> photoRef(photo), gifRef(gif);
    photo->m_ThumbnailButton->SetOnClickAction(DButton::Action([photoRef](DButton*) {
        if (photoRef) photoRef->ShowGallery();
    }));
    gif->m_ThumbnailButton->SetOnClickAction(DButton::Action([gifRef](DButton*) {
        if (gifRef) gifRef->ShowInAppGifGallery();
    }));
    toolbar->m_LastImageThumbnail = photo;
    toolbar->m_LastGifThumbnail = gif;
    P::SliderStyle progress;
    progress.size = S::kProgressSize;
    progress.handleSize = S::kProgressSize.y;
    DSlider* slider = P::AddSlider(bar, "GifRecorderProgress", progress, 0, 100, false, 0);
    // It only shows progress: touches go through it to the design.
    for (engine::Graphic* graphic : slider->GetComponentsInChildren<engine::Graphic>(true)) graphic->raycastTarget(false);
    // Comes to 150 / 2 - 10 = 65, so the 14-high slider spans 58 to 72, just under the bar's top
    // edge at 75.
    static_cast<engine::RectTransform*>(slider->transform())->anchoredPosition({0, S::kBarSize.y / 2 - 10});
    toolbar->m_GifRecorderSliderProgress = slider;
}

// Builds the panel from top to bottom: the GIF or photo selector, the settings for that choice,
// and a bottom row with the ratio and start buttons that both choices share.
void BuildRecorderPanel(DesignToolbar* toolbar, engine::RectTransform* ui, const Self& self) {
    engine::RectTransform* panel = P::UIChild(ui, "RecorderPanel", S::kRecorderPanelSize);
    P::Pin(panel, {0.5f, 0}, {0, S::kRecorderPanelY + S::kRecorderPanelSize.y / 2});
    P::Fill(panel, S::kPanel);
    toolbar->m_RecroderPanelRT = panel;

    P::SelectorStyle style;
    style.segment = {260, 80};
    style.step = 280;
    style.text = {S::kFontSize, S::kText, engine::TextAnchor::MiddleCenter};
    DSlideButton* options = P::AddSelector(panel, "RecorderOptions", style,
                                           {"LABEL_DesignToolbar_OptionGif", "LABEL_DesignToolbar_OptionPhoto"}, {});
    static_cast<engine::RectTransform*>(options->transform())->anchoredPosition({0, 300});
    engine::Ref<DSlideButton> optionsRef(options);
    // The index passed by the selector is ignored; the handler gets the selector itself and can
    // ask it for its state.
    options->SetOnSelectComplete([self, optionsRef](int) {
        if (self && optionsRef) self->OnRecorderOptionSelect(optionsRef.Get());
    });

    engine::RectTransform* gifPanel = P::UIChild(panel, "GifSettings", {S::kRecorderPanelSize.x, 420});
    gifPanel->anchoredPosition({0, 40});
    engine::RectTransform* photoPanel = P::UIChild(panel, "PhotoSettings", {S::kRecorderPanelSize.x, 420});
    photoPanel->anchoredPosition({0, 40});
    // Same order as the selector's labels, GIF first and photo second. Both panels have the same
    // size and position, so they would overlap if shown together.
    toolbar->m_SettingPanels = {gifPanel->gameObject(), photoPanel->gameObject()};

    P::SliderStyle sliderStyle;
    sliderStyle.size = S::kSliderSize;
    sliderStyle.value = kButtonText;
    const P::TextStyle caption{S::kSmallFontSize, S::kText, engine::TextAnchor::MiddleLeft};
    engine::RectTransform* durationCaption = P::UIChild(gifPanel, "TextDuration", {300, 50});
    // Captions are 300 wide and centred at -300, so they end at -150; the 520-wide sliders centred
    // at 120 begin at -140. That leaves 10 units between them.
    durationCaption->anchoredPosition({-300, 150});
    toolbar->m_TextDuration = P::AddText(durationCaption, "", caption);
    toolbar->m_SliderDuration = P::AddSlider(gifPanel, "SliderDuration", sliderStyle, 1, 10, true, 5);
    static_cast<engine::RectTransform*>(toolbar->m_SliderDuration->transform())->anchoredPosition({120, 150});
    engine::RectTransform* fpsCaption = P::UIChild(gifPanel, "TextFPS", {300, 50});
    fpsCaption->anchoredPosition({-300, 60});
    toolbar->m_TextFPS = P::AddText(fpsCaption, "", caption);
    toolbar->m_SliderFPS = P::AddSlider(gifPanel, "SliderFPS", sliderStyle, 5, 30, true, 15);
    static_cast<engine::RectTransform*>(toolbar->m_SliderFPS->transform())->anchoredPosition({120, 60});
    // Two 280-wide buttons centred at -160 and 160 leave a gap of 40 in the middle. The ratio and
    // start buttons below use the same spacing.
    toolbar->m_StateButtonResolution = StateButton(gifPanel, "StateButtonResolution", {-160, -60});
    toolbar->m_StateButtonOrientation = StateButton(gifPanel, "StateButtonOrientation", {160, -60});
    // Takes the sixth shape by position, so the list must have at least six entries with a sprite
    // there, and reordering it changes this icon.
    toolbar->m_IconOrientationTex = DesignShapeSprites::All()[5].sprite->texture();

    DButton* format = LabelButton(photoPanel, "BtnPhotoFormat", {420, 90}, {0, 60}, "LABEL_108");
    auto* formatLabel = format->title->gameObject()->GetComponent<DLabel>();
    // LabelButton has switched on the translated title; it is switched off here because the
    // toolbar gets this label to show the current format, which is not a fixed translated text.
    formatLabel->m_EnaleLocale = false;
    toolbar->m_LabelStaticPicFormat = formatLabel;
    format->SetOnClickAction(DButton::Action([self](DButton*) {
        if (self) self->ChangeStaticPicFormat();
    }));

    DButton* ratio = LabelButton(panel, "BtnCaptureRatio", S::kRowButtonSize, {-160, -250}, "LABEL_DesignToolbar_Ratio");
    // Switched off as for the format button, so the ratio button's title does not follow its label
    // key.
    ratio->title->GetComponent<DLabel>()->m_EnaleLocale = false;
    ratio->SetOnClickAction(DButton::Action([self](DButton*) {
        if (self) self->ShowSaveResolutionOptions();
    }));
    toolbar->m_ButtonCaptureRatio = ratio;
    DButton* start = LabelButton(panel, "BtnStartCapture", S::kRowButtonSize, {160, -250}, "LABEL_DesignToolbar_Start",
                                 S::kAccent);
    start->SetOnClickAction(DButton::Action([self](DButton*) {
        if (self) self->OnStartCaptureButtonClick();
    }));
}

// Builds one whole toolbar tree and returns its root. Both templates share it and differ only in
// the root's name and in whether the column can be dragged.
engine::Ref<engine::GameObject> BuildToolbar(const std::string& name, bool draggable) {
    // The RectTransform is passed in at creation because the next line casts the root's transform
    // to that type.
    auto root = engine::New<engine::GameObject>(name, std::make_unique<engine::RectTransform>());
    P::Stretch(static_cast<engine::RectTransform*>(root->transform()));
    // Added before any part is built: the builders below fill in its fields, and the click
    // callbacks capture a Ref to it.
    auto* toolbar = root->AddComponent<DesignToolbar>();
    // A dropped preset needs a registered gizmo; the GIF-library screen makes none of its own, and
    // on the camera screen the screen's gizmo is made first and kept.
    toolbar->m_CreateTransformHandlerAtStart = true;
    const Self self(toolbar);

    engine::Canvas* design = MakeCanvas(root->transform(), "Canvas_RecorderTarget", S::kDesignCanvasOrder);
    toolbar->m_Canvas_RecorderTarget = design;
    engine::RectTransform* bgRect = P::UIChild(design->transform(), "ImageBG", S::kReference);
    toolbar->m_ImageBG = P::Fill(bgRect, S::kBackground);
    auto* display = bgRect->gameObject()->AddComponent<DImageDisplayHandler>();
    display->m_BoundingType = DImageDisplayHandler::BoundingType::WidthAndHeight;
    display->m_Size = S::kReference;
    display->m_AutoClearTexture = false;
    engine::RectTransform* items = P::UIChild(design->transform(), "OnScreenItemLayer");
    P::Stretch(items);
    toolbar->m_OnScreenItemTargetLayerRT = items;
    // The background image doubles as the area where a dragged preset may be dropped, so its 1080
    // x 1920 size also bounds valid drops.
    toolbar->m_ValidDragAndDropAreaGO = toolbar->m_ImageBG->gameObject();

    engine::RectTransform* cameraRect = P::UIChild(root->transform(), "RecorderCamera");
    auto* camera = cameraRect->gameObject()->AddComponent<engine::Camera>();
    camera->clearFlags(engine::CameraClearFlags::SolidColor);
    camera->backgroundColor(S::kBackground);
    // An empty mask means that this camera draws no layer by itself and only clears to the
    // background colour. Its object is switched off below, so it does nothing until it is
    // activated.
    camera->cullingMask(0);
    toolbar->m_RecorderCamera = camera;
    cameraRect->gameObject()->SetActive(false);
    toolbar->m_RecorderSettingManager = root->AddComponent<RecorderSettingManager>();
    toolbar->m_RecorderSettingManager->m_ShowMessageOnSettingChanged = false;

    engine::Canvas* ui = MakeCanvas(root->transform(), "Canvas_UI", S::kUICanvasOrder);
    toolbar->m_Canvas_UI = ui;
    auto* uiRect = static_cast<engine::RectTransform*>(ui->transform());
    // The order of the children matters, as later siblings lie on top: the gizmo layer comes
    // first, under the bar and panels, and the temporary drag area comes last, so that a preset
    // being dragged passes over all of them.
    engine::RectTransform* gizmoLayer = P::UIChild(uiRect, "TransformHandlerLayer");
    P::Stretch(gizmoLayer);
    toolbar->m_TransformHandlerLayerRT = gizmoLayer;
    BuildBar(toolbar, uiRect, self);
    BuildRecorderPanel(toolbar, uiRect, self);
    BuildToolColumn(toolbar, uiRect, draggable, self);
    engine::RectTransform* dragArea = P::UIChild(uiRect, "DraggableTempArea");
    P::Stretch(dragArea);
    toolbar->m_DraggableTempAreaT = dragArea;
    return root;
}

}  // namespace

// Registers functions, not finished objects: no toolbar is built until one of the two paths is
// loaded. This therefore has to run before the first load of either.
void DesignToolbar::RegisterTemplates() {
    engine::Resources::Register(PrefabLoader::PathOf(PrefabLoader::ID::DesignToolbar_Prefab),
                                [] { return BuildToolbar("DesignToolbar_Prefab", false); });
    engine::Resources::Register(PrefabLoader::PathOf(PrefabLoader::ID::SocialNotes_Prefab),
                                [] { return BuildToolbar("SocialNotes_Prefab", true); });
}
