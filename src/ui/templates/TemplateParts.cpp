/*
 * Builds UI objects in code, most functions adding one step to a simpler one. Child makes the bare
 * rectangle under a parent; the functions that stretch it, place it or give it a layer start from
 * there, and Fill and AddText put an image or a text component on it. Buttons and sliders are then
 * put together from these pieces and wired by pointer to the parts they drive. Nothing is kept
 * here between calls: all state sits in the objects made, and the pointers returned are borrowed
 * from them.
 */
#include "ui/templates/TemplateParts.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "ui/DButton.h"
#include "ui/DLabel.h"
#include "ui/DTransformRectStretch.h"

namespace TemplateParts {

engine::Canvas* MakeScreenCanvas(engine::GameObject* object, int sortingOrder) {
    auto* canvas = object->AddComponent<engine::Canvas>();
    canvas->sortingOrder(sortingOrder);
    auto* scaler = object->AddComponent<engine::CanvasScaler>();
    scaler->uiScaleMode(engine::CanvasScaleMode::ScaleWithScreenSize);
    scaler->referenceResolution(kScreenReference);
    // A 360 x 640 screen is a third of the reference both ways, so a block 300 wide takes 100
    // pixels there whatever the match. The 0.5 counts only on screens of another shape, where the
    // two ratios differ.
    scaler->matchWidthOrHeight(0.5f);
    object->AddComponent<engine::GraphicRaycaster>();
    return canvas;
}

engine::RectTransform* ScreenCanvas(const std::string& name, int sortingOrder) {
    // The RectTransform goes in at construction because the cast in the return relies on the
    // object having one; Child depends on the same.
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
    // Sets this one object only, so whatever is built under it needs its layer passed again, as
    // MakeSlider does for each part.
    rect->gameObject()->layer(layer);
    return rect;
}

engine::RectTransform* UIChild(engine::Transform* parent, const std::string& name, engine::Vector2 size) {
    return ChildOnLayer(parent, name, size, kUILayer);
}

engine::RectTransform* ChildAt(engine::Transform* parent, const std::string& name, engine::Vector2 size,
                               engine::Vector2 at) {
    engine::RectTransform* rect = Child(parent, name, size);
    rect->anchoredPosition(at);
    return rect;
}

engine::RectTransform* StretchedChild(engine::Transform* parent, const std::string& name, float inset) {
    engine::RectTransform* rect = Child(parent, name);
    // The inset goes in once for each side: at 20, a parent 300 wide gives a child 260 wide.
    DTransformRectStretch::SetStretch(rect, inset, inset);
    return rect;
}

engine::RectTransform* Place(engine::Transform* parent, const std::string& name, engine::Vector2 size,
                             engine::Vector2 anchor, engine::Vector2 at) {
    engine::RectTransform* rect = Child(parent, name, size);
    // Equal anchors keep the size fixed, however large the parent is. The pivot stays in the
    // middle, so an anchor of {1, 1} puts the centre on the parent's corner and leaves only a
    // quarter of a small child inside unless at moves it.
    rect->anchorMin(anchor);
    rect->anchorMax(anchor);
    rect->pivot({0.5f, 0.5f});
    rect->anchoredPosition(at);
    return rect;
}

void Stretch(engine::RectTransform* rect) { DTransformRectStretch::SetStretch(rect); }

void Pin(engine::RectTransform* rect, engine::Vector2 anchor, engine::Vector2 offset) {
    rect->anchorMin(anchor);
    rect->anchorMax(anchor);
    // Unlike in Place, the pivot follows the anchor, so {1, 1} lays corner on corner and the
    // rectangle stays inside a larger parent. The size is not touched.
    rect->pivot(anchor);
    rect->anchoredPosition(offset);
}

// Adds an image without looking for one already there. MakeButton and MakeSlider call it on their
// rectangle, so hand them one that has not been filled.
engine::Image* Fill(engine::RectTransform* rect, engine::Color color) {
    auto* image = rect->gameObject()->AddComponent<engine::Image>();
    image->color(color);
    return image;
}

engine::Image* Panel(engine::Transform* parent, const std::string& name, engine::Color color) {
    return Fill(StretchedChild(parent, name), color);
}

engine::Image* Block(engine::Transform* parent, const std::string& name, engine::Vector2 size, engine::Vector2 at,
                     engine::Color color) {
    return Fill(ChildAt(parent, name, size, at), color);
}

engine::Text* AddText(engine::RectTransform* rect, const std::string& text, const TextStyle& style) {
    auto* widget = rect->gameObject()->AddComponent<engine::Text>();
    widget->text(text);
    widget->fontSize(style.fontSize);
    widget->color(style.color);
    widget->alignment(style.anchor);
    // Leaves the touch to the image beneath, such as the background that a button's title covers.
    widget->raycastTarget(false);
    return widget;
}

engine::Text* StretchedText(engine::Transform* parent, const std::string& name, const std::string& text,
                            const TextStyle& style, float inset) {
    return AddText(StretchedChild(parent, name, inset), text, style);
}

DLabel* LabelOver(engine::Text* text) {
    auto* label = text->gameObject()->AddComponent<DLabel>();
    label->title = text;
    return label;
}

DLabel* AddLabel(engine::RectTransform* rect, const TextStyle& style) { return LabelOver(AddText(rect, "", style)); }

DLabel* Localise(DLabel* label, const std::string& labelKey) {
    // Only these two fields change here. A label fresh from AddLabel has an empty text until it
    // looks the key up.
    label->m_EnaleLocale = true;
    label->m_LocaleLabelKey = labelKey;
    return label;
}

DLabel* UILabel(engine::Transform* parent, const std::string& name, engine::Vector2 size, const TextStyle& style,
                const char* labelKey) {
    DLabel* label = AddLabel(UIChild(parent, name, size), style);
    // Null leaves the text to the caller; an empty string is not null and would still be taken as
    // a key.
    if (labelKey) Localise(label, labelKey);
    return label;
}

DButton* MakeButton(engine::RectTransform* rect, const ButtonColors& colors) {
    engine::Image* background = Fill(rect, colors.background);
    rect->gameObject()->AddComponent<engine::Button>()->targetGraphic(background);
    auto* button = rect->gameObject()->AddComponent<DButton>();
    button->background = background;
    button->rectTransform = rect;
    const engine::Color& normal = colors.background;
    button->backgroundStateColors.NormalColor = button->backgroundStateColors.HighlightedColor = normal;
    // Alpha is left out of the darkening, so a pressed button does not turn more see-through. The
    // default blue of 0.93 becomes 0.744.
    button->backgroundStateColors.PressedColor = {normal.r * 0.8f, normal.g * 0.8f, normal.b * 0.8f, normal.a};
    button->backgroundStateColors.DisabledColor = colors.disabledBackground;
    button->titleStateColors.NormalColor = button->titleStateColors.HighlightedColor = colors.title;
    button->titleStateColors.PressedColor = colors.title;
    button->titleStateColors.DisabledColor = colors.disabledTitle;
    return button;
}

DButton* AddButton(engine::Transform* parent, const std::string& name, const ButtonStyle& style) {
    engine::RectTransform* rect = UIChild(parent, name, style.size);
    const engine::Color& back = style.background;
    const engine::Color& title = style.title.color;
    // disabledAlpha replaces the colour's own alpha rather than scaling it: a background of alpha
    // 0.4 would become more opaque, 0.5, when disabled.
    DButton* button = MakeButton(rect, {back,
                                        {back.r, back.g, back.b, style.disabledAlpha},
                                        title,
                                        {title.r, title.g, title.b, style.disabledAlpha}});
    engine::RectTransform* titleRect = UIChild(rect, "Title");
    Stretch(titleRect);
    button->title = AddText(titleRect, "", style.title);
    return button;
}

// Needs a button whose title is set. AddButton sets it; after a bare MakeButton the caller must do
// so first.
DLabel* LabelOnTitle(DButton* button) { return LabelOver(button->title.Get()); }

engine::Slider* MakeSlider(engine::RectTransform* rect, const SliderLook& look, float minValue, float maxValue,
                           bool wholeNumbers) {
    // Read once from the slider's own object and given to all four parts, so the whole slider
    // stays on one layer.
    const int layer = rect->gameObject()->layer();
    engine::Image* track = Fill(rect, look.track);
    auto* slider = rect->gameObject()->AddComponent<engine::Slider>();
    slider->targetGraphic(track);
    engine::RectTransform* fillArea = ChildOnLayer(rect, "Fill Area", {0, 0}, layer);
    Stretch(fillArea);
    engine::RectTransform* fill = ChildOnLayer(fillArea, "Fill", {0, 0}, layer);
    // A press on the filled stretch goes through to the track, which is the slider's target.
    Fill(fill, look.fill)->raycastTarget(false);
    engine::RectTransform* handleArea = ChildOnLayer(rect, "Handle Slide Area", {0, 0}, layer);
    Stretch(handleArea);
    engine::RectTransform* handle = ChildOnLayer(handleArea, "Handle", look.handleSize, layer);
    // When the look turns this off, a touch on the handle falls through in the same way.
    Fill(handle, look.handle)->raycastTarget(look.handleTakesTouches);
    slider->fillRect(fill);
    slider->handleRect(handle);
    // No value is set here; the caller can set one once the range is in place.
    slider->minValue(minValue);
    slider->maxValue(maxValue);
    slider->wholeNumbers(wholeNumbers);
    return slider;
}

}  // namespace TemplateParts
