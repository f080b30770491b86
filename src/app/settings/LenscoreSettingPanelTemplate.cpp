// The settings panel's template: the sliding panel with its rows, built in code.
#include "app/about/AboutDrovane.h"
#include "app/settings/LenscoreSettingPanel.h"
#include "app/settings/SettingPanelStyle.h"
#include "app/themes/ThemePalette.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/Button.h"
#include "foundation/ResourcesManager/PrefabLoader.h"

using ResourcesManager::PrefabLoader;
namespace S = SettingPanelStyle;

namespace {

// Places the rows of the panel one below the other from its top edge.
class RowCursor {
public:
    explicit RowCursor(engine::RectTransform* panel) : m_Panel(panel) {}
    engine::RectTransform* Panel() const { return m_Panel; }
    // Pins rect at the top centre of the panel at the current depth, then steps down.
    void Place(engine::RectTransform* rect, float step) {
        // The offset is negated because depth counts downwards from the top edge: the first row
        // goes to -70 and, after a step of 118, the next to -188.
        TemplateParts::Pin(rect, {0.5f, 1}, {0, -m_Y});
        m_Y += step;
    }

private:
    engine::RectTransform* m_Panel;
    float m_Y = S::kTop;
};

// The cursor places the button as it is made, so the order of the calls in Build is the order of
// the rows. No title is set here; the caller attaches a label.
DButton* RowButton(RowCursor& rows, const std::string& name, engine::Color colour = S::kRowButton) {
    DButton* button = TemplateParts::AddButton(rows.Panel(), name, {S::kRowButtonSize, colour, S::kRowText});
    rows.Place(button->rectTransform.Get(), S::kRowStep);
    return button;
}

// The label may hang under a parent other than the panel, yet its depth comes from the panel's
// cursor, so that parent must cover the same area. The short step of 58 keeps the caption close
// above its selector.
DLabel* Caption(RowCursor& rows, engine::Transform* parent, const std::string& name) {
    engine::RectTransform* rect = TemplateParts::UIChild(parent, name, S::kCaptionSize);
    rows.Place(rect, S::kCaptionStep);
    return TemplateParts::AddLabel(rect, S::kCaptionText);
}

// A segmented selector of count segments; segment i runs onSegment(i) when picked.
DSlideButton* Selector(RowCursor& rows, engine::Transform* parent, const std::string& name, int count,
                       bool reportStartSelection, const std::function<void(int)>& onSegment) {
    engine::RectTransform* row = TemplateParts::UIChild(parent, name, {S::kRowButtonSize.x, S::kSegmentSize.y});
    rows.Place(row, S::kRowStep);
    auto* selector = row->gameObject()->AddComponent<DSlideButton>();
    // Centres the segments on the row: four start at -142 * 3 / 2 = -213 and lie at -213, -71, 71
    // and 213, three at -142, 0 and 142. Four segments of 128 span 554 of the row's 570 units, so
    // a fifth would reach past it.
    const float first = -S::kSegmentStep * static_cast<float>(count - 1) / 2;
    for (int i = 0; i < count; ++i) {
        engine::RectTransform* segment = TemplateParts::UIChild(row, "Segment" + std::to_string(i), S::kSegmentSize);
        segment->anchoredPosition({first + S::kSegmentStep * static_cast<float>(i), 0});
        engine::Image* image = TemplateParts::Fill(segment, S::kSegment);
        auto* button = segment->gameObject()->AddComponent<engine::Button>();
        button->targetGraphic(image);
        selector->buttons.emplace_back(button);
        selector->positionOffsets.push_back({0, -S::kMarkerBelow, 0});
        // The handler is copied into the closure because onSegment refers to the caller's
        // temporary, which is gone by the time a segment is pressed.
        selector->AddButtonOnClick(i, [onSegment, i] { onSegment(i); });
    }
    engine::RectTransform* marker = TemplateParts::UIChild(row, "Selected", S::kMarkerSize);
    selector->selected = TemplateParts::Fill(marker, S::kMarker);
    // The marker takes no touches, so it cannot swallow a press meant for a segment.
    selector->selected->raycastTarget(false);
    selector->animationTime = S::kSelectorTime;
    selector->triggerEventOnStart = reportStartSelection;
    return selector;
}

// Assembles the object tree row by row from top to bottom and stores in the component the parts
// its methods need later. A row added in the middle pushes down those after it.
engine::Ref<engine::GameObject> Build() {
    auto root = engine::New<engine::GameObject>("Lenscore_SettingPanel_Prefab", std::make_unique<engine::RectTransform>());
    root->layer(TemplateParts::kUILayer);
    TemplateParts::Stretch(static_cast<engine::RectTransform*>(root->transform()));
    auto* panel = root->AddComponent<LenscoreSettingPanel>();
    // The button callbacks keep this reference instead of the raw pointer and test it first, so a
    // press does nothing once the reference is empty.
    engine::Ref<LenscoreSettingPanel> self(panel);
    auto* about = root->AddComponent<AboutDrovane>();
    about->compoonentLayerT = root->transform();

    engine::RectTransform* dim = TemplateParts::UIChild(root->transform(), "Dim");
    TemplateParts::Stretch(dim);
    TemplateParts::Fill(dim, S::kDim);
    engine::RectTransform* panelRect = TemplateParts::UIChild(root->transform(), "Panel");
    TemplateParts::Stretch(panelRect);
    panel->m_Panel = TemplateParts::Fill(panelRect, S::kPanel);
    RowCursor rows(panelRect);

    DButton* language = RowButton(rows, "Btn_Language");
    panel->m_LabelLanguage = TemplateParts::LabelOnTitle(language);
    language->SetOnClickAction([self](DButton*) {
        if (self) self->ChangeLanguage();
    });

    panel->m_LabelGifsPerRow = Caption(rows, panelRect, "Label_GifsPerRow");
    panel->m_DSlideBtnSetColumn = Selector(rows, panelRect, "DSlideBtn_SetColumn", S::kColumnSegments, false,
                                           [self](int i) {
                                               if (self) self->SetGifDisplayColumn(i);
                                           });
    // The texts stay empty here since the column numbers depend on the minimum given to Setup.
    // They are collected in segment order, so text i belongs to segment i.
    for (const auto& button : panel->m_DSlideBtnSetColumn->buttons) {
        engine::RectTransform* text = TemplateParts::UIChild(button->transform(), "Text");
        TemplateParts::Stretch(text);
        panel->m_Texts_DSlideBtn.emplace_back(TemplateParts::AddText(text, "", S::kSegmentText));
    }

    DButton* format = RowButton(rows, "Btn_StaticPicFormat");
    panel->m_LabelStaticPicFormat = TemplateParts::LabelOnTitle(format);
    format->SetOnClickAction([self](DButton*) {
        if (self) self->ChangeStaticPicFormat();
    });

    engine::RectTransform* themeRow = TemplateParts::UIChild(panelRect, "UIThemeContainer");
    // The container covers the whole panel, so rows placed in it line up with those outside.
    // Switching it off hides caption and selector together but leaves their 58 + 118 = 176 units
    // empty, as later rows have fixed depths.
    TemplateParts::Stretch(themeRow);
    panel->m_UIThemeContainer = themeRow->gameObject();
    panel->m_LabelUITheme = Caption(rows, themeRow, "Label_UITheme");
    const int themes = static_cast<int>(ThemePalette::kThemes.size());
    panel->m_DSlideBtnSetTheme = Selector(rows, themeRow, "DSlideBtn_SetTheme", themes, false, [self](int i) {
        if (self) self->ChangeUITheme(i);
    });
    // Replaces the common segment colour with the theme's main colour; segment i is palette entry
    // i, the index that ChangeUITheme receives.
    for (int i = 0; i < themes; ++i)
        panel->m_DSlideBtnSetTheme->buttons[i]->GetComponent<engine::Image>()->color(ThemePalette::kThemes[i].main);

    panel->m_BtnLowerFramerate = RowButton(rows, "Btn_LowerFramerate");
    panel->m_LabelLowerFramerate = TemplateParts::LabelOnTitle(panel->m_BtnLowerFramerate.Get());
    panel->m_BtnLowerFramerate->SetOnClickAction([self](DButton*) {
        if (self) self->LowerFramerate();
    });

    TemplateParts::Localise(Caption(rows, panelRect, "Label_Quality"), "LABEL_136");
    panel->m_DSlideBtnSetQuality = Selector(rows, panelRect, "DSlideBtn_SetQuality", S::kQualitySegments, true,
                                            [self](int i) {
                                                if (self) self->SwitchQualitySetting(i);
                                            });
    // Needs one key for each of the kQualitySegments levels, in index order; a larger count
    // without another key would read past the array.
    const char* levels[] = {"LABEL_137", "LABEL_138", "LABEL_139"};
    for (int i = 0; i < S::kQualitySegments; ++i) {
        engine::RectTransform* text = TemplateParts::UIChild(panel->m_DSlideBtnSetQuality->buttons[i]->transform(), "Text");
        TemplateParts::Stretch(text);
        TemplateParts::Localise(TemplateParts::AddLabel(text, S::kSegmentText), levels[i]);
    }

    DButton* aboutButton = RowButton(rows, "Btn_About");
    panel->m_LabelAbout = TemplateParts::LabelOnTitle(aboutButton);
    aboutButton->SetOnClickAction([self](DButton*) {
        if (self) self->ShowAbout();
    });
    DButton* systemInfo = RowButton(rows, "Btn_SystemInfo");
    TemplateParts::Localise(TemplateParts::LabelOnTitle(systemInfo), "LABEL_SystemInfo");
    systemInfo->SetOnClickAction([self](DButton*) {
        if (self) self->ShowSystemInfo();
    });

    engine::RectTransform* links = TemplateParts::UIChild(panelRect, "Links", {S::kRowButtonSize.x, S::kLinkButtonSize.y});
    // The links share one row, so the cursor steps once for all of them; by now it stands at 70 +
    // 8 * 118 + 3 * 58 = 1188.
    rows.Place(links, S::kRowStep);
    for (int i = 0; i < S::kLinkButtons; ++i) {
        DButton* link = TemplateParts::AddButton(links, "Btn_Ad" + std::to_string(i),
                                               {S::kLinkButtonSize, S::kLinkButton, S::kLinkText});
        // Subtracting 1 centres exactly three buttons, at -195, 0 and 195; another count needs
        // another middle.
        link->rectTransform->anchoredPosition({S::kLinkButtonStep * static_cast<float>(i - 1), 0});
        link->SetOnClickAction([self, i](DButton*) {
            if (self) self->OnLinkButton(i);
        });
        panel->m_BtnAds.emplace_back(link);
    }

    DButton* close = TemplateParts::AddButton(panelRect, "Btn_Close", {S::kCloseButtonSize, S::kCloseButton, S::kRowText});
    // Pinned to the bottom edge and not placed by the cursor, so it keeps its position when rows
    // are added.
    TemplateParts::Pin(close->rectTransform.Get(), {0.5f, 0}, {0, S::kCloseBottom});
    TemplateParts::Localise(TemplateParts::LabelOnTitle(close), "LABEL_Back");
    close->SetOnClickAction([self](DButton*) {
        if (self) self->Hide();
    });
    return root;
}

}  // namespace

void LenscoreSettingPanel::RegisterTemplate() {
    // Hands over the builder, not a finished panel, under the path that the prefab id gives.
    engine::Resources::Register(PrefabLoader::PathOf(PrefabLoader::ID::Lenscore_SettingPanel_Prefab), Build);
}
