/*
 * Builds the plain controls that the demonstration scenes place on their canvas. The larger
 * controls start from Panel, a light grey image with a fixed size and position, then add the
 * engine component, make the panel its target graphic and put stretched text inside it. Initial
 * values go in last, through the calls that do not notify, so building a scene fires no change
 * listeners. Nothing is kept here between calls: the returned pointer is how the caller reaches a
 * control to add listeners.
 */
#include "imaging/demo/DemoControls.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "ui/DTransformRectStretch.h"
#include "ui/templates/TemplateParts.h"

namespace DemoControls {
namespace {

// Centred on the 1080-unit canvas, a full row spans -450 to 450 and leaves 90 units at each side.
// Two 420-wide controls at x -240 and 240 fill the same span with a gap of 60 between them.
constexpr engine::Vector2 kRowSize{900, 90};
const engine::Color kControl{0.92f, 0.92f, 0.92f, 1};
const engine::Color kToggleBox{0.55f, 0.57f, 0.6f, 1};
const engine::Color kInk{0.1f, 0.1f, 0.1f, 1};
const engine::Color kBackdrop{0.16f, 0.18f, 0.2f, 1};

// The text stretches with its parent, so it follows the panel's size. It takes no raycasts, which
// leaves taps to the panel behind it. The ink colour is a default that callers may replace on the
// returned text.
engine::Text* StretchedText(engine::Transform* parent, const std::string& name, const std::string& text,
                            engine::TextAnchor alignment) {
    engine::RectTransform* rt = TemplateParts::Child(parent, name);
    DTransformRectStretch::SetStretch(rt, 16, 16);
    auto* label = rt->gameObject()->AddComponent<engine::Text>();
    label->text(text);
    label->fontSize(32);
    label->color(kInk);
    label->alignment(alignment);
    label->raycastTarget(false);
    return label;
}

engine::Image* Panel(engine::Transform* parent, const std::string& name, engine::Vector2 at, engine::Vector2 size) {
    engine::RectTransform* rt = TemplateParts::Child(parent, name, size);
    rt->anchoredPosition(at);
    auto* image = rt->gameObject()->AddComponent<engine::Image>();
    image->color(kControl);
    return image;
}

}  // namespace

// Call this once for a scene, since each call also makes an event system. The backdrop is added
// before the caller's controls, so they draw over it.
engine::RectTransform* Canvas(const std::string& name) {
    engine::RectTransform* root = TemplateParts::ScreenCanvas(name);
    engine::RectTransform* backdrop = TemplateParts::Child(root, "Backdrop");
    DTransformRectStretch::SetStretch(backdrop);
    backdrop->gameObject()->AddComponent<engine::Image>()->color(kBackdrop);
    engine::New<engine::GameObject>("EventSystem")->AddComponent<engine::EventSystem>();
    return static_cast<engine::RectTransform*>(root->transform());
}

engine::Text* Label(engine::Transform* parent, const std::string& name, const std::string& text, engine::Vector2 at,
                    engine::Vector2 size, int fontSize) {
    engine::RectTransform* rt = TemplateParts::Child(parent, name, size);
    rt->anchoredPosition(at);
    auto* label = rt->gameObject()->AddComponent<engine::Text>();
    label->text(text);
    label->fontSize(fontSize);
    label->color(engine::Color::white());
    label->alignment(engine::TextAnchor::UpperLeft);
    label->raycastTarget(false);
    return label;
}

engine::InputField* Field(engine::Transform* parent, const std::string& name, const std::string& hint,
                          engine::Vector2 at, const std::string& text) {
    engine::Image* back = Panel(parent, name, at, kRowSize);
    auto* field = back->gameObject()->AddComponent<engine::InputField>();
    field->targetGraphic(back);
    field->textComponent(StretchedText(back->transform(), "Text", "", engine::TextAnchor::MiddleLeft));
    engine::Text* placeholder = StretchedText(back->transform(), "Placeholder", hint, engine::TextAnchor::MiddleLeft);
    placeholder->color({0.5f, 0.5f, 0.5f, 1});
    field->placeholder(placeholder);
    field->SetTextWithoutNotify(text);
    return field;
}

engine::Toggle* Toggle(engine::Transform* parent, const std::string& name, const std::string& label,
                       engine::Vector2 at, bool on) {
    engine::Image* back = Panel(parent, name, at, {420, 90});
    auto* toggle = back->gameObject()->AddComponent<engine::Toggle>();
    toggle->targetGraphic(back);
    // The box stays when the toggle is off, so that it is seen to be there; the mark fills it when on.
    engine::RectTransform* box = TemplateParts::Child(back->transform(), "Box", {50, 50});
    // Both anchors sit at the middle of the panel's left edge, so the 45 is measured from that
    // edge and not from the panel's centre.
    box->anchorMin({0, 0.5f});
    box->anchorMax({0, 0.5f});
    box->anchoredPosition({45, 0});
    auto* boxImage = box->gameObject()->AddComponent<engine::Image>();
    boxImage->color(kToggleBox);
    boxImage->raycastTarget(false);
    engine::RectTransform* mark = TemplateParts::Child(box, "Checkmark", {36, 36});
    auto* check = mark->gameObject()->AddComponent<engine::Image>();
    check->color({0.22f, 0.52f, 0.93f, 1});
    check->raycastTarget(false);
    toggle->graphic(check);
    // The leading spaces push the caption clear of the box, which lies over the same left end of
    // the panel.
    StretchedText(back->transform(), "Label", "      " + label, engine::TextAnchor::MiddleLeft);
    toggle->SetIsOnWithoutNotify(on);
    return toggle;
}

engine::Button* Button(engine::Transform* parent, const std::string& name, const std::string& label,
                       engine::Vector2 at) {
    engine::Image* back = Panel(parent, name, at, {420, 90});
    back->color({0.22f, 0.52f, 0.93f, 1});
    auto* button = back->gameObject()->AddComponent<engine::Button>();
    button->targetGraphic(back);
    StretchedText(back->transform(), "Label", label, engine::TextAnchor::MiddleCenter)->color(engine::Color::white());
    return button;
}

// With use-cache off, replace decides: (false, true) gives Replace and (false, false) gives
// NoCache, while (true, true) still gives UseCached.
Rastel::ImageLoaderCacheMode CacheModeOf(bool useCache, bool replace) {
    if (useCache) return Rastel::ImageLoaderCacheMode::UseCached;
    return replace ? Rastel::ImageLoaderCacheMode::Replace : Rastel::ImageLoaderCacheMode::NoCache;
}

}  // namespace DemoControls
