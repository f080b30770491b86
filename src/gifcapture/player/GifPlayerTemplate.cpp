/*
 * Registers a builder that assembles the GIF viewer's object tree and fills in the references the
 * viewer works with. Register stores a lambda under the GifPlayer_Prefab path and the tree is made
 * when that lambda runs, so Register has to come before a load of that path. The builder returns a
 * root carrying GifPlayer, with the picture and the control bar under one container, and attaches
 * no click actions itself.
 */
#include "gifcapture/player/GifPlayerTemplate.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "foundation/ResourcesManager/PrefabLoader.h"
#include "gifcapture/CaptureUIParts.h"
#include "gifcapture/player/GifPlayer.h"
#include "ui/DBlockLayerComponent.h"

namespace GifPlayerTemplate {
namespace {

using engine::Color;
using engine::Vector2;
using namespace CaptureUIParts;

// One style table for the viewer.
const Color kBlockColor{0, 0, 0, 0.9f};
const Color kBorderColor{1, 1, 1, 1};
const Color kBarColor{0.12f, 0.13f, 0.16f, 0.95f};
const Color kButtonColor{0.22f, 0.52f, 0.93f, 1};
const Color kCloseColor{0.75f, 0.2f, 0.22f, 1};
constexpr Vector2 kPictureAt{0, 120};
constexpr Vector2 kStartSize{960, 960};
constexpr Vector2 kBarSize{1040, 190};
constexpr float kBarY = 420;
constexpr Vector2 kButtonSize{230, 90};
// Steps of 250 leave 20 between buttons 230 wide; four of them span 3 * 250 + 230 = 980 of the
// bar's 1040.
constexpr float kButtonStep = 250;
constexpr int kStateFontSize = 32;

engine::Ref<engine::GameObject> Build() {
    const std::string name(ResourcesManager::PrefabLoader::NameOf(ResourcesManager::PrefabLoader::ID::GifPlayer_Prefab));
    auto root = engine::New<engine::GameObject>(name, std::make_unique<engine::RectTransform>());
    auto* rootRect = static_cast<engine::RectTransform*>(root->transform());
    // Anchors at opposite corners with a zero sizeDelta make the root fill its parent at any size.
    rootRect->anchorMin({0, 0});
    rootRect->anchorMax({1, 1});
    rootRect->sizeDelta({0, 0});
    auto* viewer = root->AddComponent<GifPlayer>();

    viewer->m_BlockLayer = Panel(rootRect, "BlockLayer", kBlockColor);
    viewer->m_BlockLayer->gameObject()->AddComponent<DBlockLayerComponent>();
    engine::RectTransform* container = StretchedChild(rootRect, "Container");
    viewer->m_ContainerRT = container;

    // The picture hangs under the border, so turning or scaling the border carries it along. The
    // extra 80 makes a 1040 x 1040 border around a 960 x 960 picture.
    engine::RectTransform* border = Place(container, "ImageBorder", kStartSize + Vector2{80, 80}, {0.5f, 0.5f}, kPictureAt);
    viewer->m_ImageBorder = border->gameObject()->AddComponent<engine::Image>();
    viewer->m_ImageBorder->color(kBorderColor);
    engine::RectTransform* picture = Place(border, "GifImage", kStartSize, {0.5f, 0.5f});
    viewer->m_Image = picture->gameObject()->AddComponent<engine::Image>();
    viewer->m_Image->raycastTarget(false);

    engine::RectTransform* barRect = Place(container, "ControlBar", kBarSize, {0.5f, 0}, {0, kBarY});
    barRect->gameObject()->AddComponent<engine::Image>()->color(kBarColor);
    auto* bar = barRect->gameObject()->AddComponent<GifPlayerControlBar>();
    bar->m_ContainerRT = barRect;
    engine::RectTransform* stateRect = Place(barRect, "GifState", {kBarSize.x, 50}, {0.5f, 1}, {0, -32});
    engine::Text* state = StretchedText(stateRect, "Text", "", {kStateFontSize});
    bar->m_LabelGifState = state->gameObject()->AddComponent<DLabel>();
    bar->m_LabelGifState->title = state;
    auto slot = [&](const std::string& buttonName, int index) {
        // Centres the four slots on the bar: indexes 0 to 3 give x = -375, -125, 125 and 375.
        return Place(barRect, buttonName, kButtonSize, {0.5f, 0}, {(index - 1.5f) * kButtonStep, 60});
    };
    // Play and Pause share slot 0, so the code driving the bar has to keep just one of them
    // active.
    bar->m_DBtnPlay = Button(slot("Btn_Play", 0), "LABEL_GifPreview_Play", kButtonColor);
    bar->m_DBtnPause = Button(slot("Btn_Pause", 0), "LABEL_GifPreview_Pause", kButtonColor);
    bar->m_DBtnSize = Button(slot("Btn_Size", 1), "LABEL_GifPreview_Size", kButtonColor);
    bar->m_DBtnRotate = Button(slot("Btn_Rotate", 2), "LABEL_GifPreview_Rotate", kButtonColor);
    bar->m_DBtnClose = Button(slot("Btn_Close", 3), "LABEL_GifPreview_Close", kCloseColor);
    viewer->m_ControlBar = bar;
    return root;
}

}  // namespace

void Register() {
    engine::Resources::Register(ResourcesManager::PrefabLoader::PathOf(ResourcesManager::PrefabLoader::ID::GifPlayer_Prefab),
                                [] { return Build(); });
}

}  // namespace GifPlayerTemplate
