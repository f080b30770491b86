/*
 * Assembles captioned buttons and toggles on rectangles the caller supplies. Both get their text
 * from one caption helper, which first puts up the label key and then localises it. The caller
 * receives the D-control, already tied to its caption or to the engine toggle beneath it.
 */
#include "gifcapture/CaptureUIParts.h"

#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "ui/DLabel.h"

namespace CaptureUIParts {
namespace {

constexpr int kCaptionSize = 30;
const engine::Color kCheckColor{0.22f, 0.52f, 0.93f, 1};
const engine::Color kToggleBack{0.2f, 0.21f, 0.24f, 0.9f};

engine::Text* Caption(engine::Transform* parent, const std::string& key) {
    engine::Text* text = StretchedText(parent, "Title", key, {kCaptionSize});
    TemplateParts::Localise(TemplateParts::LabelOver(text), key);
    return text;
}

}  // namespace

DButton* Button(engine::RectTransform* rect, const std::string& labelKey, engine::Color color) {
    // The second tint reuses the alpha of color, so a translucent button stays equally translucent
    // in that state.
    DButton* button = TemplateParts::MakeButton(rect, {color, {0.45f, 0.47f, 0.5f, color.a}, engine::Color::white(),
                                                       {1, 1, 1, 0.5f}});
    button->title = Caption(rect, labelKey);
    return button;
}

DToggle* Toggle(engine::RectTransform* rect, const std::string& labelKey, bool on) {
    engine::Image* back = TemplateParts::Fill(rect, kToggleBack);
    auto* toggle = rect->gameObject()->AddComponent<engine::Toggle>();
    toggle->targetGraphic(back);
    engine::RectTransform* mark = Place(rect, "Checkmark", {36, 36}, {0, 0.5f}, {32, 0});
    engine::Image* check = TemplateParts::Fill(mark, kCheckColor);
    // The mark takes no pointer hits, leaving them to the background, which is the toggle's target
    // graphic.
    check->raycastTarget(false);
    toggle->graphic(check);
    engine::RectTransform* caption = StretchedChild(rect, "Caption");
    // Keeps the left 60 units free for the check mark.
    caption->offsetMin({60, 0});
    Caption(caption, labelKey)->alignment(engine::TextAnchor::MiddleLeft);
    // The starting state is set without raising a change event.
    toggle->SetIsOnWithoutNotify(on);
    auto* wrapper = rect->gameObject()->AddComponent<DToggle>();
    wrapper->m_Toggle(toggle);
    return wrapper;
}

}  // namespace CaptureUIParts
