#include "ui/templates/TemplateParts.h"

#include "engine/core/GameObject.h"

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

}  // namespace TemplateParts
