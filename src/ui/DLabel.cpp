/*
 * Wraps a text element, or an input field over it, with number limits, a cached copy of the text
 * and translation by key. SetText is the common way in: typed input and translations pass through
 * it too, so limits, cache and events apply to them alike. OnEnable connects the parts before it
 * asks for the translated text.
 */
#include "ui/DLabel.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "foundation/Locale.h"

namespace {

std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

template <class T>
bool Parse(std::string_view text, T& value) {
    // from_chars accepts neither leading blanks nor a plus sign, so both are taken off first.
    text = Trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text has to be used up: "12px" fails, and so does "1.5" for an int. "inf" and
    // "nan" are refused as well. value may already be written when this returns false, so callers
    // go by the result.
    return error == std::errc() && end == text.data() + text.size() && (!std::is_floating_point_v<T> || std::isfinite(value));
}

// Whole numbers without a point, short decimals without trailing zeros.
std::string DecimalText(float value) {
    char buffer[32];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string text(buffer, end);
    // Negative zero, as from a typed "-0", is shown as plain zero.
    return text == "-0" ? "0" : text;
}

}  // namespace

bool DLabel::FindTitle() {
    if (!title) title = GetComponent<engine::Text>();
    return static_cast<bool>(title);
}

void DLabel::SetText(const std::string& text) {
    std::string shown = text;
    if (m_EnableValueLimit) {
        float value = 0;
        // The inner max keeps the upper bound from falling below the lower one, which std::clamp
        // requires. With limits 0 and 10, "15" becomes "10".
        shown = Parse(text, value) ? DecimalText(std::clamp(value, m_MinValue, std::max(m_MinValue, m_MaxValue))) : "0";
    }
    if (m_InputField) m_InputField->text(shown);
    else if (FindTitle()) title->text(shown);
    // Updated before the events, so a handler that asks for the cached text gets the new one.
    _cachedText = shown;
    m_OnSetTextEvent.Invoke();
    if (m_OnSetText) m_OnSetText(this);
}

std::string DLabel::GetText(bool cached) const {
    if (cached) return _cachedText;
    return title ? title->text() : std::string();
}

int DLabel::GetInt(bool cached) const {
    int value = 0;
    return Parse(GetText(cached), value) ? value : 0;
}

float DLabel::GetFloat(bool cached) const {
    float value = 0;
    return Parse(GetText(cached), value) ? value : 0;
}

void DLabel::SetColor(engine::Color color) {
    if (FindTitle()) title->color(color);
}

void DLabel::SetLocaleText() {
    if (!m_EnaleLocale || m_LocaleLabelKey.empty()) return;
    const std::string text = Locale::t(m_LocaleLabelKey);
    // A missing translation leaves the present text as it is.
    if (!text.empty()) SetText(text);
}

void DLabel::SetAllLocaleText() {
    for (DLabel* label : FindObjectsOfType<DLabel>()) label->SetLocaleText();
}

float DLabel::LabelWidth() const {
    // Brings the layout up to date first, so that the preferred size belongs to the text set last.
    engine::Canvas::ForceUpdateCanvases();
    return title ? title->preferredWidth() : 0;
}

float DLabel::LabelHeight() const {
    engine::Canvas::ForceUpdateCanvases();
    return title ? title->preferredHeight() : 0;
}

void DLabel::UpdateRectSizeDeltaW(float padding) {
    if (!title || !title->rectTransform()) return;
    engine::RectTransform* rt = title->rectTransform();
    // The padding is added once in total, not per side: a text 120 wide with padding 16 gives 136.
    // The height is kept.
    rt->sizeDelta({LabelWidth() + padding, rt->sizeDelta().y});
}

void DLabel::UpdateRectSizeDeltaH(float padding) {
    if (!title || !title->rectTransform()) return;
    engine::RectTransform* rt = title->rectTransform();
    rt->sizeDelta({rt->sizeDelta().x, LabelHeight() + padding});
}

void DLabel::SetupInputField() {
    if (!m_InputField) m_InputField = GetComponent<engine::InputField>();
    if (!m_InputField) m_InputField = gameObject()->AddComponent<engine::InputField>();
    // A text component already set on the field wins over the label's own title; otherwise the
    // field is given the title to write into.
    if (m_InputField->textComponent()) title = m_InputField->textComponent();
    else if (title) m_InputField->textComponent(title.Get());
    // Only the label's own listener is added at run time; those of the layout data stay.
    if (m_FieldListener) m_InputField->onValueChanged().RemoveListener(m_FieldListener);
    engine::Ref<DLabel> self(this);
    m_FieldListener = m_InputField->onValueChanged().AddListener([self](const std::string& text) {
        if (self) self->SetText(text);
    });
    m_InputField->characterLimit(m_CharacterLimit);
    m_InputField->contentType(m_ContentType);
    m_InputField->readOnly(m_ReadOnly);
}

void DLabel::OnEnable() {
    if (FindTitle()) _cachedText = title->text();
    // Has to precede SetLocaleText, so that the translated text goes into the field.
    if (m_IsInputField) SetupInputField();
    SetLocaleText();
}

// Picks up a translation that was still empty in OnEnable.
void DLabel::Start() { SetLocaleText(); }
