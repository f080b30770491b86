#include "ui/templates/TemplateParts.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "ui/DTransformRectStretch.h"

namespace TemplateParts {

engine::Canvas* MakeScreenCanvas(engine::GameObject* object, int sortingOrder) {
    auto* canvas = object->AddComponent<engine::Canvas>();
    canvas->sortingOrder(sortingOrder);
    auto* scaler = object->AddComponent<engine::CanvasScaler>();
    scaler->uiScaleMode(engine::CanvasScaleMode::ScaleWithScreenSize);
    scaler->referenceResolution(kScreenReference);
    scaler->matchWidthOrHeight(0.5f);
    object->AddComponent<engine::GraphicRaycaster>();
    return canvas;
}

engine::RectTransform* ScreenCanvas(const std::string& name, int sortingOrder) {
    auto object = engine::New<engine::GameObject>(name, std::make_unique<engine::RectTransform>());
    MakeScreenCanvas(object.Get(), sortingOrder);
    return static_cast<engine::RectTransform*>(object->transform());
}

engine::RectTransform* Child(engine::Transform* parent, const std::string& name, engine::Vector2 size) {
    auto go = engine::New<engine::GameObject>(name, std::make_unique<engine::RectTransform>());
    auto* rt = static_cast<engine::RectTransform*>(go->transform());
    rt->SetParent(parent, false);
    rt->sizeDelta(size);
    // Parenting keeps the local position; the anchors, not the parent's pivot, must place it.
    rt->anchoredPosition({0, 0});
    return rt;
}

engine::RectTransform* ChildOnLayer(engine::Transform* parent, const std::string& name, engine::Vector2 size, int layer) {
    engine::RectTransform* rect = Child(parent, name, size);
    rect->gameObject()->layer(layer);
    return rect;
}

void Stretch(engine::RectTransform* rect) { DTransformRectStretch::SetStretch(rect); }

void Pin(engine::RectTransform* rect, engine::Vector2 anchor, engine::Vector2 offset) {
    rect->anchorMin(anchor);
    rect->anchorMax(anchor);
    rect->pivot(anchor);
    rect->anchoredPosition(offset);
}

engine::Image* Fill(engine::RectTransform* rect, engine::Color color) {
    auto* image = rect->gameObject()->AddComponent<engine::Image>();
    image->color(color);
    return image;
}

}  // namespace TemplateParts
