/*
 * Builds the two capture panels as trees of UI objects and wires the created controls into their
 * panel components. Each public builder makes a stretched root, adds the panel component to it,
 * has a SettingRows helper stack the setting controls, then calls BuildBasic for the bottom part.
 * The controls reach the component by plain pointer assignment: setting controls straight from the
 * helper's return values, basic ones through a BasicParts bundle. The order of the helper's calls
 * is the order of the rows on screen. No click or value handlers are attached here.
 */
#include "gifcapture/GifCapturePanelTemplate.h"

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "gifcapture/GifCapturePanelStyle.h"
#include "gifcapture/GifRecorderPanel.h"
#include "gifcapture/PicToGifPanel.h"

namespace P = GifCaptureParts;
namespace S = GifCapturePanelStyle;

namespace GifCapturePanelTemplate {
namespace {

// What the basic panel gives its capture panel.
struct BasicParts {
    // Non-owning pointers that only carry the controls from BuildBasic to the builder, which
    // copies each one into its panel's field. A field added here has to be copied in both
    // builders.
    engine::RectTransform* panel = nullptr;
    DButton* main = nullptr;
    DButton* cancel = nullptr;
    DButton* finish = nullptr;
    DButton* settings = nullptr;
    DButton* back = nullptr;
    DSlider* progress = nullptr;
};

// The anchor is the middle of the panel's bottom edge, so x counts from the centre line and y
// upwards. With x at -440 and 440, the settings and back buttons mirror each other.
DButton* BasicButton(engine::RectTransform* panel, const std::string& name, engine::Vector2 size, engine::Color colour,
                     engine::Vector2 at, const P::TextStyle& text = S::kButtonText) {
    DButton* button = P::AddButton(panel, name, size, colour, text);
    P::Pin(button->rectTransform.Get(), {0.5f, 0}, at);
    return button;
}

// Puts a DLabel on the object that already holds the button's title and points it at that same
// text, so the button keeps a single text whose content comes from the label key.
DLabel* ButtonLabel(DButton* button, const char* labelKey) {
    auto* label = button->title->gameObject()->AddComponent<DLabel>();
    label->title = button->title.Get();
    label->m_EnaleLocale = true;
    label->m_LocaleLabelKey = labelKey;
    return label;
}

// Shared by both panels, which differ here only in the main button's colour and title style.
// Cancel and finish start at the main button's own position; at 150 x 110 they fit entirely behind
// its 170 x 170.
BasicParts BuildBasic(engine::RectTransform* root, engine::Color mainColour, const P::TextStyle& mainText) {
    BasicParts parts;
    parts.panel = P::UIChild(root, "BasicPanel", S::kBasicSize);
    P::Pin(parts.panel, {0.5f, 0}, {0, 0});
    // Side buttons first, so the main button is drawn over them while they slide out from under it.
    parts.cancel = BasicButton(parts.panel, "Btn_Cancel", S::kSideButtonSize, S::kCancel, S::kMainButtonAt);
    ButtonLabel(parts.cancel, "LABEL_GifCancel");
    parts.finish = BasicButton(parts.panel, "Btn_Finish", S::kSideButtonSize, S::kFinish, S::kMainButtonAt);
    ButtonLabel(parts.finish, "LABEL_GifFinish");
    // The main button gets no label key, unlike the other four, so its title is still without a
    // caption when the builder returns.
    parts.main = BasicButton(parts.panel, "Btn_Main", S::kMainButtonSize, mainColour, S::kMainButtonAt, mainText);
    parts.settings = BasicButton(parts.panel, "Btn_Settings", S::kSmallButtonSize, S::kSmallButton,
                                 {-S::kSmallButtonX, S::kSmallButtonY});
    ButtonLabel(parts.settings, "LABEL_GifSettings");
    parts.back = BasicButton(parts.panel, "Btn_Back", S::kSmallButtonSize, S::kSmallButton,
                             {S::kSmallButtonX, S::kSmallButtonY});
    ButtonLabel(parts.back, "LABEL_Back");
    parts.progress = P::AddSlider(parts.panel, "Slider_Progress", S::kProgress, 0, 100, false, 0);
    P::Pin(static_cast<engine::RectTransform*>(parts.progress->transform()), {0.5f, 0}, {0, S::kProgressAt});
    // The bar uses the slider control only for display, so dragging is turned off and its value
    // changes from code alone.
    parts.progress->m_Slider->interactable(false);
    return parts;
}

// Rows of caption and control from the top of the setting panel.
class SettingRows {
public:
    // The panel's bottom offset of 380 equals the hub bar's height, so the settings open directly
    // above the bar.
    explicit SettingRows(engine::RectTransform* root) {
        m_Panel = P::UIChild(root, "SettingPanel", S::kSettingSize);
        P::Pin(m_Panel, {0.5f, 0}, {0, S::kSettingBottom});
        P::Fill(m_Panel, S::kSettingBack);
    }
    engine::RectTransform* Panel() const { return m_Panel; }

    // The caption of the next row; the control goes beside it.
    engine::RectTransform* Row(const std::string& name, const char* labelKey) {
        engine::RectTransform* row = P::UIChild(m_Panel, name, {S::kSettingSize.x, S::kRowStep});
        // The counter advances with each call, so a row's place depends only on call order. Row 0
        // sits 60 below the top edge, row 1 at 172 and the sixth row at 60 + 5 * 112 = 620, inside
        // the panel's 740. A seventh, at 732, would run past the bottom edge.
        P::Pin(row, {0.5f, 1}, {0, -(S::kRowTop + S::kRowStep * static_cast<float>(m_Rows++))});
        DLabel* caption = P::UILabel(row, "Caption", S::kCaptionSize, S::kCaption, labelKey);
        // Half the width is added because the position is that of the caption's centre: -510 + 130
        // = -380 keeps its left edge at -510.
        caption->transform()->localPosition({S::kCaptionX + S::kCaptionSize.x / 2, 0, 0});
        return row;
    }
    DSlider* Slider(const std::string& name, const char* labelKey, float min, float max, bool whole, float value,
                    int decimals = 0) {
        // The row and the control inside it get the same name, so a search by name can meet the
        // row first.
        DSlider* slider = P::AddSlider(Row(name, labelKey), name, S::kSlider, min, max, whole, value);
        slider->transform()->localPosition({S::kControlX - 40, 0, 0});
        slider->m_FloatNum = decimals;
        return slider;
    }
    DSlideButton* Selector(const std::string& name, const char* labelKey, const std::vector<std::string>& captions) {
        // The empty callback means no click listener is added per segment; the panel works with
        // the returned selector instead.
        DSlideButton* selector = P::AddSelector(Row(name, labelKey), name, S::kSelector, captions, {});
        // A selector is centred here whatever its segment count. Four segments of step 160 are 640
        // wide and start at 130 - 320 = -190, level with the sliders; three start at -110.
        selector->transform()->localPosition({S::kControlX, 0, 0});
        return selector;
    }
    DToggle* Toggle(const std::string& name, const char* labelKey) {
        DToggle* toggle = P::AddToggle(Row(name, labelKey), name, S::kToggleSize, S::kToggleOff, S::kToggleOn);
        toggle->transform()->localPosition({S::kControlX - 220, 0, 0});
        return toggle;
    }

private:
    engine::RectTransform* m_Panel = nullptr;
    int m_Rows = 0;
};

// Both panels use this list. A caption's place in it is its segment index, so reordering the
// entries changes which index each caption stands for.
const std::vector<std::string> kOrientations{"LABEL_GifTurnRight", "LABEL_GifTurnLeft", "LABEL_GifTurnNone",
                                             "LABEL_GifTurnHalf"};

engine::RectTransform* PanelRoot(engine::RectTransform* parent, const std::string& name) {
    engine::RectTransform* root = P::UIChild(parent, name);
    P::Stretch(root);
    return root;
}

}  // namespace

GifRecorderPanel* BuildRecorderPanel(engine::RectTransform* parent) {
    engine::RectTransform* root = PanelRoot(parent, "GifRecorderPanel");
    // The component is added before its fields are filled, so they can be relied on only after the
    // builder has returned.
    auto* panel = root->gameObject()->AddComponent<GifRecorderPanel>();
    SettingRows rows(root);
    panel->m_SettingPanelRT = rows.Panel();
    panel->m_SliderDuration = rows.Slider("Slider_Duration", "LABEL_49", 1, 12, true, 5);
    panel->m_SliderDuration->m_ValueSuffix = " s";
    panel->m_SliderFPS = rows.Slider("Slider_FPS", "LABEL_50", S::kFpsMin, S::kFpsMax, true, 15);
    // These captions lack the label prefix, so they appear as written; the orientation and mode
    // captions below are label keys.
    panel->m_SliderBtnResolution = rows.Selector("SliderBtn_Resolution", "LABEL_47", {"306", "405", "504"});
    panel->m_SliderBtnOrientation = rows.Selector("SliderBtn_Orientation", "LABEL_48", kOrientations);
    panel->m_SliderBtnGifMode = rows.Selector("SliderBtn_GifMode", "LABEL_140", {"LABEL_142", "LABEL_143", "LABEL_144"});
    panel->m_ToggleEffect = rows.Toggle("Toggle_Effect", "LABEL_GifLiveEffect");

    const BasicParts basic = BuildBasic(root, S::kRecord, S::kButtonText);
    panel->m_BasicPanelRT = basic.panel;
    panel->m_BtnStartRec = basic.main;
    panel->m_BtnCancelRec = basic.cancel;
    panel->m_BtnFinishRec = basic.finish;
    panel->m_BtnSettings = basic.settings;
    panel->m_BtnBack = basic.back;
    panel->m_SliderProgress = basic.progress;
    return panel;
}

PicToGifPanel* BuildPicToGifPanel(engine::RectTransform* parent) {
    engine::RectTransform* root = PanelRoot(parent, "PicToGifPanel");
    auto* panel = root->gameObject()->AddComponent<PicToGifPanel>();
    SettingRows rows(root);
    panel->m_SettingPanelRT = rows.Panel();
    // The only slider here with fractional values: it runs from 0.1 to 5, starts at 3 and shows
    // one decimal.
    panel->m_SliderInterval = rows.Slider("Slider_Interval", "LABEL_51", S::kIntervalMin, S::kIntervalMax, false, 3, 1);
    panel->m_SliderInterval->m_ValueSuffix = " s";
    panel->m_SliderMaxPics = rows.Slider("Slider_MaxPics", "LABEL_52", S::kMaxPicsMin, S::kMaxPicsMax, true, 5);
    // Keys and plain text can be mixed in one selector, since each caption is tested separately.
    panel->m_SliderBtnSaveOrigin = rows.Selector("SliderBtn_SaveOrigin", "LABEL_53", {"PNG", "JPG", "LABEL_GifKeepNone"});
    panel->m_SliderBtnResolution = rows.Selector("SliderBtn_Resolution", "LABEL_47", {"S", "M", "L"});
    panel->m_SliderBtnOrientation = rows.Selector("SliderBtn_Orientation", "LABEL_48", kOrientations);
    panel->m_ToggleEffect = rows.Toggle("Toggle_Effect", "LABEL_GifLiveEffect");

    const BasicParts basic = BuildBasic(root, S::kShutter, S::kShutterText);
    panel->m_BasicPanelRT = basic.panel;
    panel->m_BtnTakePhoto = basic.main;
    panel->m_BtnCancelPhoto = basic.cancel;
    panel->m_BtnFinishPhoto = basic.finish;
    panel->m_BtnSettings = basic.settings;
    panel->m_BtnBack = basic.back;
    panel->m_SliderProgress = basic.progress;
    return panel;
}

}  // namespace GifCapturePanelTemplate
