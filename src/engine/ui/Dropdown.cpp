/*
 * Keeps a chosen index into a list of options, mirrors that option in a caption text and image,
 * and builds the open list from fresh objects each time it is shown. Value changes go through Set,
 * which clamps, refreshes the caption and may raise the event. Show creates a blocker and a list,
 * held by handles, and Hide destroys both; a non-empty list handle is what counts as expanded.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// Over every other canvas of the screen.
constexpr int kListSortingOrder = 30000;

RectTransform* NewRect(const std::string& name, Transform* parent) {
    auto go = New<GameObject>(name, std::make_unique<RectTransform>());
    auto* rt = static_cast<RectTransform*>(go->transform());
    rt->SetParent(parent, false);
    return rt;
}

// A canvas of its own that sorts at the given order; the root canvas hit-tests it in that order.
void SortOnTop(GameObject* go, int order) {
    Canvas* canvas = go->AddComponent<Canvas>();
    canvas->overrideSorting(true);
    canvas->sortingOrder(order);
}

}  // namespace

Text* Dropdown::captionText() const { return m_CaptionText.Get(); }
void Dropdown::captionText(Text* text) {
    m_CaptionText = text;
    RefreshShownValue();
}
Image* Dropdown::captionImage() const { return m_CaptionImage.Get(); }
void Dropdown::captionImage(Image* image) {
    m_CaptionImage = image;
    RefreshShownValue();
}

void Dropdown::options(std::vector<OptionData> options) {
    m_Options = std::move(options);
    // Clamps the old index to the new options and raises the event if it moved: index 4 with three
    // new options becomes 2.
    Set(m_Value, true);
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const std::string& t : texts) m_Options.push_back({t, {}});
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<OptionData>& options) {
    m_Options.insert(m_Options.end(), options.begin(), options.end());
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    m_Options.clear();
    // Reset directly and not through Set, so clearing raises no event.
    m_Value = 0;
    RefreshShownValue();
}

// With no options the index is 0. The value and caption are updated before the event, so listeners
// that read the dropdown see the new choice.
void Dropdown::Set(int input, bool notify) {
    const int next = m_Options.empty() ? 0 : std::clamp(input, 0, static_cast<int>(m_Options.size()) - 1);
    const bool changed = next != m_Value;
    m_Value = next;
    RefreshShownValue();
    if (changed && notify) m_OnValueChanged.Invoke(m_Value);
}

void Dropdown::RefreshShownValue() {
    // Relies on the index being in range whenever there are options, which Set and ClearOptions
    // keep true.
    const OptionData* shown = m_Options.empty() ? nullptr : &m_Options[m_Value];
    if (Text* caption = m_CaptionText.Get()) caption->text(shown ? shown->text : std::string());
    if (Image* image = m_CaptionImage.Get()) {
        image->sprite(shown ? shown->image.Get() : nullptr);
        // An option without a sprite turns the image off, so no blank picture is left showing.
        image->enabled(image->sprite() != nullptr);
    }
}

// Does nothing when already open, so a second click does not build a second list.
void Dropdown::Show() {
    if (IsExpanded() || !isActiveAndEnabled() || !IsInteractable() || m_Options.empty()) return;
    auto* own = dynamic_cast<RectTransform*>(transform());
    Canvas* canvas = GetComponentInParent<Canvas>();
    if (!own || !canvas) return;
    Transform* root = canvas->rootCanvas()->transform();

    // The blocker stretches over the root canvas and sorts one below the list (29999 against
    // 30000), so taps on the list reach its rows and taps elsewhere reach the blocker.
    RectTransform* blocker = NewRect("Blocker", root);
    blocker->anchorMin({0, 0});
    blocker->anchorMax({1, 1});
    blocker->sizeDelta({0, 0});
    blocker->anchoredPosition({0, 0});
    SortOnTop(blocker->gameObject(), kListSortingOrder - 1);
    blocker->gameObject()->AddComponent<Image>()->color(Color::clear());
    // The listener holds a handle, not a bare pointer, because the blocker is not a child of the
    // dropdown and can outlive it.
    blocker->gameObject()->AddComponent<Button>()->onClick().AddListener([self = Ref<Dropdown>(this)] {
        if (self) self->Hide();
    });
    m_Blocker = blocker->gameObject();

    // The list hangs below the dropdown, as wide as it.
    const Rect r = own->rect();
    RectTransform* list = NewRect("Dropdown List", own);
    SortOnTop(list->gameObject(), kListSortingOrder);
    list->gameObject()->AddComponent<Image>();
    RectLayout layout;
    // Anchoring at the dropdown's pivot lets positions from its rect be used directly. A centred
    // rect of 160 by 30 has its lower left at (-80, -15); the list's top left goes there, and
    // three rows of 30 make it 160 by 90.
    layout.anchorMin = layout.anchorMax = own->pivot();
    layout.pivot = {0, 1};
    layout.sizeDelta = {r.width, m_ItemHeight * m_Options.size()};
    layout.anchoredPosition = {r.xMin(), r.yMin()};
    list->Layout(layout);
    m_List = list->gameObject();

    const Text* caption = m_CaptionText.Get();
    for (std::size_t i = 0; i < m_Options.size(); ++i) {
        RectTransform* item = NewRect("Item " + std::to_string(i) + ": " + m_Options[i].text, list);
        item->anchorMin({0, 1});
        item->anchorMax({1, 1});
        item->pivot({0.5f, 1});
        item->sizeDelta({0, m_ItemHeight});
        // Rows hang from the list's top edge, so with a height of 30 row 2 sits at -60.
        item->anchoredPosition({0, -m_ItemHeight * static_cast<float>(i)});
        Image* background = item->gameObject()->AddComponent<Image>();
        background->color(static_cast<int>(i) == m_Value ? Color(0.85f, 0.85f, 0.85f, 1) : Color::white());
        Button* button = item->gameObject()->AddComponent<Button>();
        // The index is copied into the listener, since the loop variable moves on.
        button->onClick().AddListener([self = Ref<Dropdown>(this), index = static_cast<int>(i)] {
            if (!self) return;
            self->value(index);
            self->Hide();
        });
        RectTransform* label = NewRect("Item Label", item);
        label->anchorMin({0, 0});
        label->anchorMax({1, 1});
        label->sizeDelta({-20, 0});
        label->anchoredPosition({0, 0});
        Text* text = label->gameObject()->AddComponent<Text>();
        text->text(m_Options[i].text);
        text->alignment(TextAnchor::MiddleLeft);
        text->raycastTarget(false);
        if (caption) {
            text->font(caption->font());
            text->fontSize(caption->fontSize());
            text->color(caption->color());
        }
    }
}

// The handles are emptied at once, so IsExpanded turns false here whenever the destruction takes
// place, and a repeated call finds nothing to do.
void Dropdown::Hide() {
    if (GameObject* list = m_List.Get()) Object::Destroy(list);
    if (GameObject* blocker = m_Blocker.Get()) Object::Destroy(blocker);
    m_List.Reset();
    m_Blocker.Reset();
}

void Dropdown::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button == InputButton::Left) Show();
}
void Dropdown::OnSubmit(BaseEventData&) { Show(); }
void Dropdown::OnCancel(BaseEventData&) { Hide(); }

void Dropdown::OnDisable() {
    Hide();
    Selectable::OnDisable();
}

// The blocker hangs from the root canvas, so it would stay behind if the dropdown went away
// without this.
void Dropdown::OnDestroy() { Hide(); }

}  // namespace engine
