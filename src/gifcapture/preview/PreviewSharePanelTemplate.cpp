/*
 * Builds the widget tree of the preview panel in code and registers it as the factory for two
 * prefab paths. Build creates the root and its panel component first, because the section builders
 * after it write the widgets they make into the panel's fields. Buttons and toggles are bound to
 * the panel's methods through references that are tested on each press. The picture, top bar and
 * controls go into one container, while the share bar hangs directly from the root. Rows of
 * widgets are placed by slot number, with offsets worked out from the middle of the row.
 */
#include "gifcapture/preview/PreviewSharePanelTemplate.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Shadow.h"
#include "foundation/ResourcesManager/PrefabLoader.h"
#include "gifcapture/CaptureUIParts.h"
#include "gifcapture/preview/LumoraLoopkitPreviewSharePanel.h"
#include "ui/DLabel.h"

namespace PreviewSharePanelTemplate {
namespace {

using engine::Color;
using engine::Vector2;
using namespace CaptureUIParts;
using PrefabID = ResourcesManager::PrefabLoader::ID;

// One style table for the panel.
const Color kBackground{0, 0, 0, 0.92f};
const Color kBorder{1, 1, 1, 1};
const Color kBarColor{0.12f, 0.13f, 0.16f, 0.97f};
const Color kControlColor{0.22f, 0.52f, 0.93f, 1};
const Color kShareColor{0.18f, 0.62f, 0.45f, 1};
const Color kCloseColor{0.75f, 0.2f, 0.22f, 1};
const Color kBadgeColor{0.3f, 0.3f, 0.34f, 1};
constexpr Vector2 kDisplayArea{1000, 1000};
constexpr Vector2 kDisplayAt{0, 170};
constexpr Vector2 kControlSize{190, 90};
constexpr float kControlRowY = 560;
// The step exceeds the button width of 190 by 20, which is the gap between neighbours. Five
// buttons then span 4 * 210 + 190 = 1030, which fits the 1080 wide layout; a wider step or a sixth
// slot would not.
constexpr float kControlStep = 210;
constexpr Vector2 kToggleSize{320, 70};
constexpr float kToggleRowY = 450;
constexpr Vector2 kShareBarSize{1080, 300};
constexpr Vector2 kShareButtonSize{240, 100};
constexpr int kInfoFontSize = 30;

using PanelRef = engine::Ref<LumoraLoopkitPreviewSharePanel>;

// Binds a button to a panel method that wants the pressed button. The panel is captured as a
// reference and tested, since a press may arrive after it is gone. The button is returned so that
// it can be created, bound and stored in one expression.
DButton* OnTap(DButton* button, PanelRef panel, void (LumoraLoopkitPreviewSharePanel::*action)(DButton*)) {
    button->SetOnClickAction(DButton::Action([panel, action](DButton* pressed) {
        if (panel) (panel.Get()->*action)(pressed);
    }));
    return button;
}

// The same for methods without a parameter. The compiler picks the overload from the method's
// signature: Save takes the button, SaveThisFrame takes nothing.
DButton* OnTap(DButton* button, PanelRef panel, void (LumoraLoopkitPreviewSharePanel::*action)()) {
    button->SetOnClickAction(DButton::Action([panel, action](DButton*) {
        if (panel) (panel.Get()->*action)();
    }));
    return button;
}

DToggle* OnChange(DToggle* toggle, PanelRef panel, void (LumoraLoopkitPreviewSharePanel::*action)(DToggle*)) {
    toggle->SetOnValueChangedAction(DToggle::Action([panel, action](DToggle* changed) {
        if (panel) (panel.Get()->*action)(changed);
    }));
    return toggle;
}

void BuildDisplay(engine::Transform* container, LumoraLoopkitPreviewSharePanel* panel) {
    engine::RectTransform* area = Place(container, "DisplayArea", kDisplayArea, {0.5f, 0.5f}, kDisplayAt);
    panel->m_DiaplayArea = area;
    engine::RectTransform* border = Place(area, "ImageBorder", kDisplayArea, {0.5f, 0.5f});
    panel->m_ImageBorder = border->gameObject()->AddComponent<engine::Image>();
    panel->m_ImageBorder->color(kBorder);
    // The picture is 96% of the border's size, 960 in 1000, so a rim of 20 stays visible on each
    // side.
    engine::RectTransform* image = Place(border, "GifImage", kDisplayArea * 0.96f, {0.5f, 0.5f});
    panel->m_Image = image->gameObject()->AddComponent<engine::RawImage>();
    // The picture takes no touches, so it can't block whatever lies behind it.
    panel->m_Image->raycastTarget(false);
}

// Everything here is anchored to the top edge, so the vertical offsets are negative and point down
// into the panel.
void BuildTopBar(engine::Transform* container, LumoraLoopkitPreviewSharePanel* panel, PanelRef self) {
    panel->m_DBtnClose = OnTap(Button(Place(container, "Btn_Close", {170, 90}, {0, 1}, {115, -80}), "LABEL_GifPreview_Close",
                                      kCloseColor),
                               self, &LumoraLoopkitPreviewSharePanel::Close);
    engine::RectTransform* progress = Place(container, "Progress", {1040, 14}, {0.5f, 1}, {0, -150});
    panel->m_ImageProgress = progress->gameObject()->AddComponent<engine::Image>();
    // The filled type is what makes fillAmount work as a progress bar: it cuts the image off
    // horizontally, and 0 leaves nothing visible.
    panel->m_ImageProgress->type(engine::Image::Type::Filled);
    panel->m_ImageProgress->fillMethod(engine::Image::FillMethod::Horizontal);
    panel->m_ImageProgress->raycastTarget(false);
    OnChange(Toggle(Place(container, "Tog_Info", {240, 70}, {1, 1}, {-140, -80}), "LABEL_GifPreview_Info", false), self,
             &LumoraLoopkitPreviewSharePanel::ToggleGifInfoVisible);
    engine::RectTransform* info = Place(container, "GifInfo", {600, 200}, {0, 1}, {330, -280});
    panel->m_TextGifInfo = StretchedText(info, "Text", "", {kInfoFontSize, engine::Color::white(), engine::TextAnchor::UpperLeft});
    engine::RectTransform* badge = Place(container, "PoweredBy", {300, 56}, {1, 1}, {-170, -200});
    panel->m_ImagePoweredByGiphy = badge->gameObject()->AddComponent<engine::Image>();
    panel->m_ImagePoweredByGiphy->color(kBadgeColor);
    engine::Text* caption = StretchedText(badge, "Text", "LABEL_GifPreview_PoweredBy", {24});
    auto* label = caption->gameObject()->AddComponent<DLabel>();
    label->title = caption;
    label->m_EnaleLocale = true;
    label->m_LocaleLabelKey = "LABEL_GifPreview_PoweredBy";
}

void BuildControls(engine::Transform* container, LumoraLoopkitPreviewSharePanel* panel, PanelRef self) {
    // Slot 2 is the middle of the row: slot 0 lands at -420, slot 2 at 0 and slot 4 at 420.
    auto at = [](int slot) { return Vector2{(slot - 2) * kControlStep, kControlRowY}; };
    auto place = [&](const std::string& name, int slot) { return Place(container, name, kControlSize, {0.5f, 0}, at(slot)); };
    panel->m_DBtnPlay = OnTap(Button(place("Btn_Play", 0), "LABEL_GifPreview_Play", kControlColor), self,
                              &LumoraLoopkitPreviewSharePanel::Play);
    // Pause shares slot 0 with Play, so only one of the two should be active at a time.
    // SaveThisFrame relies on this button's active state to tell whether the GIF is playing.
    panel->m_DBtnPause = OnTap(Button(place("Btn_Pause", 0), "LABEL_GifPreview_Pause", kControlColor), self,
                               &LumoraLoopkitPreviewSharePanel::Pause);
    panel->m_DBtnPlayDirection = OnTap(Button(place("Btn_Direction", 1), "LABEL_GifPreview_Direction", kControlColor),
                                       self, &LumoraLoopkitPreviewSharePanel::SwitchPlayDirection);
    panel->m_DBtnPlayDirection->gameObject()->AddComponent<engine::Shadow>()->effectDistance({6, -4});
    OnTap(Button(place("Btn_Rotate", 2), "LABEL_GifPreview_Rotate", kControlColor), self,
          &LumoraLoopkitPreviewSharePanel::Rotate);
    OnTap(Button(place("Btn_Size", 3), "LABEL_GifPreview_Size", kControlColor), self,
          &LumoraLoopkitPreviewSharePanel::SwitchImageSize);
    panel->m_DBtnReMakeGif = OnTap(Button(place("Btn_ReMake", 4), "LABEL_GifPreview_Remake", kControlColor), self,
                                   &LumoraLoopkitPreviewSharePanel::OnButtonReMake);

    // Slot 1 is the middle here, giving -350, 0 and 350. With toggles 320 wide, that leaves gaps
    // of 30.
    auto toggleAt = [&](const std::string& name, int slot) {
        return Place(container, name, kToggleSize, {0.5f, 0}, {(slot - 1) * 350.0f, kToggleRowY});
    };
    panel->m_DTogAutoTransparentDectect = Toggle(toggleAt("Tog_AutoTransparent", 0), "LABEL_GifPreview_Transparent", false);
    // Bound by hand because OnChange accepts only methods that take the toggle, and this one has
    // no parameter.
    panel->m_DTogAutoTransparentDectect->SetOnValueChangedAction(DToggle::Action([self](DToggle*) {
        if (self) self->OnToggleAutoTransparentDetect();
    }));
    OnChange(Toggle(toggleAt("Tog_BgColor", 1), "LABEL_GifPreview_White", false), self,
             &LumoraLoopkitPreviewSharePanel::SwitchBgColor);
    OnChange(Toggle(toggleAt("Tog_BgFrame", 2), "LABEL_GifPreview_Frame", true), self,
             &LumoraLoopkitPreviewSharePanel::SwitchBgFrame);
}

void BuildShareBar(engine::Transform* root, LumoraLoopkitPreviewSharePanel* panel, PanelRef self) {
    // Half the bar's height, 150, lifts it above its anchor on the bottom edge.
    engine::RectTransform* bar = Place(root, "ShareBar", kShareBarSize, {0.5f, 0}, {0, kShareBarSize.y / 2});
    bar->gameObject()->AddComponent<engine::Image>()->color(kBarColor);
    // The bar is a child of the root, not of the container, and the panel keeps both objects, so
    // either can be shown or hidden without the other.
    panel->shareBarGO = bar->gameObject();
    // Four columns are centred on 1.5, which puts them at -390, -130, 130 and 390. The 260 step
    // leaves 20 between buttons that are 240 wide. Row 0 is the upper one, and any other row
    // number gives the lower.
    auto place = [&](const std::string& name, int column, int row) {
        return Place(bar, name, kShareButtonSize, {0.5f, 0.5f}, {(column - 1.5f) * 260.0f, row == 0 ? 70.0f : -70.0f});
    };
    OnTap(Button(place("Btn_Save", 0, 0), "LABEL_GifPreview_Save", kShareColor), self, &LumoraLoopkitPreviewSharePanel::Save);
    OnTap(Button(place("Btn_SaveFrame", 1, 0), "LABEL_GifPreview_SaveFrame", kShareColor), self,
          &LumoraLoopkitPreviewSharePanel::SaveThisFrame);
    OnTap(Button(place("Btn_CopyLink", 2, 0), "LABEL_GifPreview_CopyLink", kShareColor), self,
          &LumoraLoopkitPreviewSharePanel::CopyGifLink);
    OnTap(Button(place("Btn_Email", 3, 0), "LABEL_GifPreview_Email", kShareColor), self,
          &LumoraLoopkitPreviewSharePanel::SendEmail);
    // The three service buttons are also kept in panel fields, unlike the rest of this bar, which
    // is only bound.
    panel->m_DBtnFacebook = OnTap(Button(place("Btn_Facebook", 0, 1), "LABEL_GifPreview_Facebook", kShareColor), self,
                                  &LumoraLoopkitPreviewSharePanel::ShareToFacebook);
    panel->m_DBtnTwitter = OnTap(Button(place("Btn_Twitter", 1, 1), "LABEL_GifPreview_Twitter", kShareColor), self,
                                 &LumoraLoopkitPreviewSharePanel::ShareToTwitter);
    panel->m_DBtnPinterest = OnTap(Button(place("Btn_Pinterest", 2, 1), "LABEL_GifPreview_Pinterest", kShareColor), self,
                                   &LumoraLoopkitPreviewSharePanel::ShareToPinterest);
    OnTap(Button(place("Btn_Editor", 3, 1), "LABEL_GifPreview_Editor", kShareColor), self,
          &LumoraLoopkitPreviewSharePanel::OpenGiphyEditor);
}

// Makes one complete panel and returns the reference to its root.
engine::Ref<engine::GameObject> Build(const std::string& name) {
    auto root = engine::New<engine::GameObject>(name, std::make_unique<engine::RectTransform>());
    // The cast holds because the root was created with a RectTransform as its transform.
    auto* rootRect = static_cast<engine::RectTransform*>(root->transform());
    // Anchors at opposite corners with no extra size make the root fill its parent, whatever that
    // parent's size.
    rootRect->anchorMin({0, 0});
    rootRect->anchorMax({1, 1});
    rootRect->sizeDelta({0, 0});
    // The component has to exist before the builders run, since they fill its fields and bind to
    // it.
    auto* panel = root->AddComponent<LumoraLoopkitPreviewSharePanel>();
    const PanelRef self(panel);
    engine::RectTransform* container = StretchedChild(root->transform(), "Container");
    panel->containerGO = container->gameObject();
    panel->m_ImageBG = container->gameObject()->AddComponent<engine::Image>();
    panel->m_ImageBG->color(kBackground);
    BuildDisplay(container, panel);
    BuildTopBar(container, panel, self);
    BuildControls(container, panel, self);
    BuildShareBar(root->transform(), panel, self);
    return root;
}

}  // namespace

// Registers the same layout for both prefabs; the two differ only in path and in the root's name.
// Nothing is built here: a panel is made when a factory is called, so this must run before either
// prefab is requested.
void Register() {
    for (PrefabID id : {PrefabID::Loopkit_PreviewAndShare_Prefab, PrefabID::LumoraGif_PreviewAndShare_Prefab}) {
        const std::string name(ResourcesManager::PrefabLoader::NameOf(id));
        // The name is captured by value, because the factory is called after this loop's string
        // has gone.
        engine::Resources::Register(ResourcesManager::PrefabLoader::PathOf(id), [name] { return Build(name); });
    }
}

}  // namespace PreviewSharePanelTemplate
