/*
 * Builds the few objects a demo scene starts from and returns the component or rectangle the
 * caller goes on to configure, with labels made from the same box helper as other rectangles.
 */
#include "gif/demo/DemoScene.h"

#include <memory>

#include "engine/Application.h"
#include "engine/ui/Canvas.h"
#include "ui/templates/TemplateParts.h"

namespace DemoScene {

engine::Camera* MainCamera() {
    auto object = engine::New<engine::GameObject>("Main Camera");
    object->tag("MainCamera");
    object->transform()->position({0, 0, -10});
    return object->AddComponent<engine::Camera>();
}

engine::RectTransform* Canvas(const std::string& name) {
    return TemplateParts::ScreenCanvas(name);
}

engine::RectTransform* Box(engine::Transform* parent, const std::string& name, float x, float y, float width,
                           float height) {
    // The object is created with a RectTransform as its transform, which the static_cast below
    // relies on.
    auto object = engine::New<engine::GameObject>(name, std::make_unique<engine::RectTransform>());
    auto* rect = static_cast<engine::RectTransform*>(object->transform());
    // Parented first, because the offset set next is measured against the parent.
    rect->SetParent(parent, false);
    rect->anchoredPosition({x, y});
    rect->sizeDelta({width, height});
    return rect;
}

engine::Text* Label(engine::Transform* parent, float y, int fontSize) {
    // The 1000-unit box leaves 40 units on either side of the 1080-wide reference canvas.
    auto* text = Box(parent, "Label", 0, y, 1000, 300)->gameObject()->AddComponent<engine::Text>();
    text->fontSize(fontSize);
    text->alignment(engine::TextAnchor::MiddleCenter);
    text->color(engine::Color::white());
    return text;
}

std::string LogoPath() { return (engine::Application::StreamingAssetsPath() / "Logo.gif").string(); }

}  // namespace DemoScene
