// The mini menu's template: a rounded strip with the discard and save buttons side by side.
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "foundation/ResourcesManager/PrefabLoader.h"
#include "gifcapture/GifCaptureParts.h"
#include "gifcapture/GifMiniMenu.h"
#include "engine/ui/Button.h"

using ResourcesManager::PrefabLoader;
namespace P = GifCaptureParts;

namespace {

namespace Style {
constexpr engine::Vector2 kSize{300, 110};
constexpr engine::Vector2 kButtonSize{130, 90};
// Half the distance between the two button centres. With centred anchors and pivots a 130-wide
// button at 72 covers 7 to 137, so the pair leaves a gap of 14 in the middle and 13 at each end of
// the 300-wide strip.
constexpr float kButtonX = 72;
constexpr engine::Color kBackground{0.08f, 0.09f, 0.11f, 0.85f};
constexpr engine::Color kButton{0.86f, 0.18f, 0.22f, 1};
constexpr GifCaptureParts::TextStyle kText{28, {1, 1, 1, 1}, engine::TextAnchor::MiddleCenter};
}  // namespace Style

// The filled image is made first because the button then takes it as its target graphic.
engine::Button* MenuButton(engine::RectTransform* parent, const std::string& name, float x, const char* labelKey) {
    engine::RectTransform* rect = P::UIChild(parent, name, Style::kButtonSize);
    rect->anchoredPosition({x, 0});
    engine::Image* image = P::Fill(rect, Style::kButton);
    auto* button = rect->gameObject()->AddComponent<engine::Button>();
    button->targetGraphic(image);
    P::UILabel(rect, "Text", Style::kButtonSize, Style::kText, labelKey);
    return button;
}

engine::Ref<engine::GameObject> Build() {
    // The RectTransform is handed over at construction, which is what makes the static_cast of
    // root->transform() below valid.
    auto root = engine::New<engine::GameObject>("GIF_MiniMenu_Prefab", std::make_unique<engine::RectTransform>());
    root->layer(P::kUILayer);
    auto* rect = static_cast<engine::RectTransform*>(root->transform());
    rect->sizeDelta(Style::kSize);
    auto* menu = root->AddComponent<GifMiniMenu>();
    menu->image_Background = P::Fill(rect, Style::kBackground);
    // The sign of the offset decides the side: discard goes left, save goes right. No click action
    // is attached here.
    menu->btn_Discard = MenuButton(rect, "Btn_Discard", -Style::kButtonX, "LABEL_GifDiscard");
    menu->btn_Save = MenuButton(rect, "Btn_Save", Style::kButtonX, "LABEL_GifSave");
    return root;
}

}  // namespace

// Passes the Build function, not a finished object.
void GifMiniMenu::RegisterTemplate() {
    engine::Resources::Register(PrefabLoader::PathOf(PrefabLoader::ID::GIF_MiniMenu_Prefab), Build);
}
