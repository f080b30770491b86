// The GIF hub's template: the sliding bar with the tabs, the GIF-toolbar button and both capture
// panels, and the status bar that leads back to a hidden hub.
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "foundation/ResourcesManager/PrefabLoader.h"
#include "gifcapture/GifCapturePanelStyle.h"
#include "gifcapture/GifCapturePanelTemplate.h"
#include "gifcapture/GifCaptureScreen.h"
#include "gifcapture/GifPanel.h"
#include "gifcapture/GifRecorderPanel.h"
#include "gifcapture/PicToGifPanel.h"

using ResourcesManager::PrefabLoader;
namespace P = GifCaptureParts;
namespace S = GifCapturePanelStyle;

namespace {

// Icons start disabled; the hub's recording and photo-taking setters switch them on.
engine::Image* StatusIcon(engine::RectTransform* bar, const std::string& name, float x, engine::Color colour) {
    engine::RectTransform* rect = P::UIChild(bar, name, S::kStatusIconSize);
    rect->anchoredPosition({x, 0});
    engine::Image* icon = P::Fill(rect, colour);
    // The icon lies on the status-bar button, so it must not catch the taps meant for that button.
    icon->raycastTarget(false);
    icon->enabled(false);
    return icon;
}

engine::Ref<engine::GameObject> Build() {
    auto root = engine::New<engine::GameObject>("GifPanel_Prefab", std::make_unique<engine::RectTransform>());
    root->layer(P::kUILayer);
    // The root fills its parent and does not slide; it carries the hub component and is the object
    // that Close destroys.
    P::Stretch(static_cast<engine::RectTransform*>(root->transform()));
    auto* hub = root->AddComponent<GifPanel>();

    // This is the part that slides. The bar, tabs, toolbar button and both capture panels are its
    // children and move with it.
    engine::RectTransform* moving = P::UIChild(root->transform(), "GifPanel", S::kHubSize);
    // Setup reads the position that results from this pin as the shown position.
    P::Pin(moving, {0.5f, 0}, {0, 0});
    hub->m_GifPanelRT = moving;
    engine::RectTransform* bar = P::UIChild(moving, "Bar", S::kHubSize);
    P::Stretch(bar);
    P::Fill(bar, S::kBar);

    // The order of the labels fixes the tab indices used throughout the hub: 0 gallery, 1
    // recorder, 2 photos. Setup wires the tabs only if there are at least three buttons.
    hub->m_MainOptions = P::AddSelector(moving, "MainOptions", S::kTabs, {"LABEL_44", "LABEL_45", "LABEL_46"}, {});
    P::Pin(static_cast<engine::RectTransform*>(hub->m_MainOptions->transform()), {0.5f, 0}, S::kTabsAt);
    // Indexes without a check, so it depends on the selector having one button for each of the
    // three labels.
    const auto tabText = [&](int i) {
        return hub->m_MainOptions->buttons[static_cast<std::size_t>(i)]->GetComponentInChildren<engine::Text>();
    };
    hub->m_GifGalleryText = tabText(0);
    hub->m_GifRecorderText = tabText(1);
    hub->m_GifSlideshowText = tabText(2);

    hub->m_DBtnGifToolbar = P::AddButton(moving, "DBtn_GifToolbar", S::kToolbarButtonSize, S::kToolbarButton, S::kButtonText);
    P::Pin(hub->m_DBtnGifToolbar->rectTransform.Get(), {0.5f, 0}, S::kToolbarButtonAt);
    // The caption is given as a locale key on a DLabel, not as fixed text; the status bar below
    // does the same.
    auto* toolbarLabel = hub->m_DBtnGifToolbar->title->gameObject()->AddComponent<DLabel>();
    toolbarLabel->title = hub->m_DBtnGifToolbar->title.Get();
    toolbarLabel->m_EnaleLocale = true;
    toolbarLabel->m_LocaleLabelKey = "LABEL_106";

    hub->m_GifRecorderPanel = GifCapturePanelTemplate::BuildRecorderPanel(moving);
    // The link is needed both ways: the hub drives the panel, and the panel holds its hub.
    hub->m_GifRecorderPanel->m_GifPanel = hub;
    hub->m_PicToGifPanel = GifCapturePanelTemplate::BuildPicToGifPanel(moving);
    hub->m_PicToGifPanel->m_GifPanel = hub;

    // A child of the root and not of the sliding part, so it stays in place when the hub has slid
    // away.
    hub->m_DBtnStatusBar = P::AddButton(root->transform(), "DBtn_StatusBar", S::kStatusBarSize, S::kStatusBar, S::kButtonText);
    engine::RectTransform* statusRect = hub->m_DBtnStatusBar->rectTransform.Get();
    P::Pin(statusRect, {0.5f, 1}, {0, 0});
    auto* statusLabel = hub->m_DBtnStatusBar->title->gameObject()->AddComponent<DLabel>();
    statusLabel->title = hub->m_DBtnStatusBar->title.Get();
    statusLabel->m_EnaleLocale = true;
    statusLabel->m_LocaleLabelKey = "LABEL_GifStatusBar";
    // The icons stand 7 and 6 steps left of the bar's centre, so they are exactly one step apart.
    hub->m_IconGifRecording = StatusIcon(statusRect, "Icon_GifRecording", -S::kStatusIconStep * 7, S::kIcon);
    hub->m_IconP2GifPhotoTaking = StatusIcon(statusRect, "Icon_P2GifPhotoTaking", -S::kStatusIconStep * 6, S::kIcon);
    // Captures nothing and goes through the current camera screen, so the action holds no pointer
    // into this template.
    hub->m_DBtnStatusBar->SetOnClickAction([](DButton*) { GifCaptureScreen::Current().ShowLoopkitPanel(); });
    // Disabled and inactive is the same state that SetStatusBar(false) produces.
    hub->m_DBtnStatusBar->SetButtonState(DButton::ButtonState::Disabled);
    hub->m_DBtnStatusBar->gameObject()->SetActive(false);
    return root;
}

}  // namespace

// Ties Build to the path that PrefabLoader gives for this ID.
void GifPanel::RegisterTemplate() {
    engine::Resources::Register(PrefabLoader::PathOf(PrefabLoader::ID::GifPanel_Prefab), Build);
}
