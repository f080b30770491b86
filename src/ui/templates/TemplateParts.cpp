#include "ui/templates/TemplateParts.h"

#include "engine/core/GameObject.h"
#include "ui/DTransformRectStretch.h"

namespace TemplateParts {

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
