/*
 * Edits a line or block of UTF-8 text and shows it in a Text label, with a caret and selection
 * tints built as the label's children. While the field is focused, OnUpdateSelected turns keys
 * into edits of m_Text; those edits refresh the label and then raise the change event. LateUpdate
 * places the caret and tints from the label's layout. The caret and selection anchor count
 * characters, not bytes, and must stay within the text, since Offsets is indexed with them. Focus
 * begins in ActivateInputField and ends in EndEdit.
 */
#include "engine/ui/InputField.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/TextClipboard.h"
#include "engine/text/Utf8.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// Byte offsets of each character's start, and of the end.
std::vector<std::size_t> Offsets(const std::string& text) {
    // The list has one entry more than there are characters, so a caret at the end is a valid
    // index. Text of a one-byte and a two-byte character gives 0, 1, 3.
    std::vector<std::size_t> offsets;
    for (std::size_t pos = 0; pos < text.size();) {
        offsets.push_back(pos);
        Utf8::Next(text, pos);
    }
    offsets.push_back(text.size());
    return offsets;
}

int CharacterCount(const std::string& text) { return static_cast<int>(Offsets(text).size()) - 1; }

bool IsDigit(char32_t c) { return c >= '0' && c <= '9'; }
constexpr float kCaretBlinkRate = 0.85f;  // blinks per second
constexpr float kCaretWidth = 1;          // canvas units
const Color kSelectionTint{0.2f, 0.5f, 0.95f, 0.35f};

// Everything beyond ASCII counts as a letter, so names may use other scripts; types limited to
// ASCII add their own check.
bool IsLetter(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c >= 0x80; }

}  // namespace

// Judges c against the text accepted so far and the place it would take, so the answer depends on
// both and callers must pass the text as it grows.
bool InputField::IsValidCharacter(ContentType type, const std::string& text, int position, char32_t c) {
    switch (type) {
        case ContentType::IntegerNumber:
            // A minus is taken only in first place and only once: it may go before 12, but not
            // after the 1 or before -12.
            return IsDigit(c) || (c == '-' && position == 0 && text.find('-') == std::string::npos);
        case ContentType::DecimalNumber:
            // One point is allowed, at any position, even first.
            if (c == '.') return text.find('.') == std::string::npos;
            return IsDigit(c) || (c == '-' && position == 0 && text.find('-') == std::string::npos);
        case ContentType::Pin:
            return IsDigit(c);
        case ContentType::Alphanumeric:
            return IsDigit(c) || (c < 0x80 && IsLetter(c));
        case ContentType::Name:
            return IsLetter(c) || c == ' ' || c == '\'' || c == '-';
        case ContentType::EmailAddress:
            // The test for ASCII comes first, so the narrowing to char in the search loses
            // nothing.
            return c < 0x80 && (IsDigit(c) || IsLetter(c) || std::string("!#$%&'*+-/=?^_`{|}~.@").find(static_cast<char>(c)) != std::string::npos);
        default:
            return c >= 0x20 || c == '\n';
    }
}

Text* InputField::textComponent() const { return m_TextComponent.Get(); }
void InputField::textComponent(Text* text) {
    // The caret and tints are children of the old label, so they are destroyed here; UpdateCaret
    // makes new ones under the new label when they are needed.
    if (Image* caret = m_CaretImage.Get()) Object::Destroy(caret->gameObject());
    m_CaretImage.Reset();
    for (const Ref<Image>& tint : m_SelectionTints)
        if (Image* image = tint.Get()) Object::Destroy(image->gameObject());
    m_SelectionTints.clear();
    m_TextComponent = text;
    ForceLabelUpdate();
}
Graphic* InputField::placeholder() const { return m_Placeholder.Get(); }
void InputField::placeholder(Graphic* graphic) {
    m_Placeholder = graphic;
    ForceLabelUpdate();
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    ForceLabelUpdate();
}

void InputField::OnDisable() {
    // LateUpdate no longer runs to hide the caret and tints once the field is disabled.
    HideCaret();
    Selectable::OnDisable();
}

void InputField::OnDestroy() {
    if (Image* caret = m_CaretImage.Get()) Object::Destroy(caret->gameObject());
    for (const Ref<Image>& tint : m_SelectionTints)
        if (Image* image = tint.Get()) Object::Destroy(image->gameObject());
}

// Runs after the frame's Update calls, so the caret follows edits made in them.
void InputField::LateUpdate() { UpdateCaret(); }

void InputField::HideCaret() {
    if (Image* caret = m_CaretImage.Get()) caret->enabled(false);
    // A null label yields no spans, which switches every tint off.
    UpdateSelectionTint(nullptr);
}

void InputField::UpdateSelectionTint(const Text* label) {
    // Per line of the layout, the span from the first to the last selected character on it.
    std::vector<Rect> spans;
    if (label && m_SelectionAnchor != m_Caret) {
        const TextLayout& layout = label->Layout();
        const float scale = label->pixelsPerUnit();
        const int count = static_cast<int>(layout.characters.size());
        // Either end may be the lower one, as the anchor can lie on both sides of the caret. Both
        // are held to the layout's count, which may be smaller than the text's.
        const int from = std::min({m_SelectionAnchor, m_Caret, count});
        const int to = std::min(std::max(m_SelectionAnchor, m_Caret), count);
        int spanLine = -1;
        // The upper end is exclusive: an anchor at 2 and a caret at 5 cover characters 2, 3 and 4.
        for (int at = from; at < to; ++at) {
            const TextCharacter& character = layout.characters[at];
            const TextLine& line = layout.lines[character.line];
            if (!line.visible) continue;
            // Layout positions are in pixels; dividing by scale gives the label's units.
            const float left = character.pen.x / scale, right = (character.pen.x + character.advance) / scale;
            if (character.line != spanLine) {
                spanLine = character.line;
                spans.push_back({left, (line.top - line.height) / scale, right - left, line.height / scale});
            } else {
                Rect& span = spans.back();
                // The span only widens, so a character that ends further left cannot shrink it.
                span.width = std::max(span.width, right - span.x);
            }
        }
    }
    // Tints are added until there is one for each span and then kept for reuse. A null label never
    // gets here, as it has no spans.
    while (m_SelectionTints.size() < spans.size()) {
        auto go = New<GameObject>("Selection", std::make_unique<RectTransform>());
        auto* rt = static_cast<RectTransform*>(go->transform());
        rt->SetParent(label->transform(), false);
        rt->anchorMin({0, 0});
        rt->anchorMax({0, 0});
        rt->pivot({0, 0});
        Image* image = go->AddComponent<Image>();
        // Hit tests must pass through the tint, or it would take the clicks meant for the field.
        image->raycastTarget(false);
        image->color(kSelectionTint);
        m_SelectionTints.emplace_back(image);
    }
    for (std::size_t index = 0; index < m_SelectionTints.size(); ++index) {
        Image* tint = m_SelectionTints[index].Get();
        if (!tint) continue;
        // Tints beyond the number of spans stay alive but hidden, ready for a longer selection.
        tint->enabled(index < spans.size());
        if (index >= spans.size()) continue;
        tint->rectTransform()->anchoredPosition({spans[index].x, spans[index].y});
        tint->rectTransform()->sizeDelta({spans[index].width, spans[index].height});
    }
}

bool InputField::CaretRect(const Text& label, Rect& out) const {
    const TextLayout& layout = label.Layout();
    const RectTransform* rt = label.rectTransform();
    // With no lines or no rectangle there is nowhere to stand, and the caller hides the caret.
    if (layout.lines.empty() || !rt) return false;
    const float scale = label.pixelsPerUnit();
    const int count = static_cast<int>(layout.characters.size());
    const int at = std::min(m_Caret, count);
    int lineIndex = static_cast<int>(layout.lines.size()) - 1;
    float x = 0;
    // The caret stands at the left edge of the character after it, or, at the end of the text, at
    // the right edge of the last one.
    if (at < count) {
        lineIndex = layout.characters[at].line;
        x = layout.characters[at].pen.x;
    } else if (layout.lines[lineIndex].characterCount > 0) {
        const TextCharacter& last = layout.characters[count - 1];
        x = last.pen.x + last.advance;
    } else {
        // An empty last line holds no character to stand by: it starts where its alignment puts it.
        const int column = static_cast<int>(label.alignment()) % 3;
        const float width = rt->rect().width * scale;
        x = column == 0 ? 0 : column == 1 ? std::round(width / 2) : width;
    }
    const TextLine& line = layout.lines[lineIndex];
    if (!line.visible) return false;
    // A caret at the right edge stays inside the rectangle, where it can be seen.
    const float left = std::clamp(x / scale, 0.0f, std::max(0.0f, rt->rect().width - kCaretWidth));
    out = {left, (line.top - line.height) / scale, kCaretWidth, line.height / scale};
    return true;
}

void InputField::UpdateCaret() {
    Text* label = m_TextComponent.Get();
    if (!m_Focused || !label) {
        m_BlinkCaret = -1;  // the next focus starts lit
        HideCaret();
        return;
    }
    // Any move or edit restarts the blink, so the caret is lit while the user types. The text is
    // compared as well because deleting forward leaves the caret's index unchanged.
    if (m_Caret != m_BlinkCaret || m_Text != m_BlinkText) {
        m_BlinkCaret = m_Caret;
        m_BlinkText = m_Text;
        m_BlinkStart = Time::unscaledTimeAsDouble();
    }
    if (!m_CaretImage) {
        auto go = New<GameObject>("Caret", std::make_unique<RectTransform>());
        auto* rt = static_cast<RectTransform*>(go->transform());
        rt->SetParent(label->transform(), false);
        rt->anchorMin({0, 0});
        rt->anchorMax({0, 0});
        rt->pivot({0, 0});
        Image* image = go->AddComponent<Image>();
        image->raycastTarget(false);
        m_CaretImage = image;
    }
    UpdateSelectionTint(label);
    Image* caret = m_CaretImage.Get();
    Rect place;
    const double period = 1.0 / kCaretBlinkRate;
    // One period is about 1.18 seconds and the caret is lit for its first half. Unscaled time
    // keeps it blinking when the game's time is stopped.
    const bool lit = std::fmod(Time::unscaledTimeAsDouble() - m_BlinkStart, period) < period / 2;
    if (!lit || !CaretRect(*label, place)) {
        caret->enabled(false);
        return;
    }
    RectTransform* rt = caret->rectTransform();
    rt->anchoredPosition({place.x, place.y});
    rt->sizeDelta({place.width, place.height});
    caret->color(label->color());
    caret->enabled(true);
}

void InputField::characterLimit(int limit) {
    // Zero means no limit, and negative values become zero. Setting the text again trims it to the
    // new limit.
    m_CharacterLimit = std::max(0, limit);
    SetText(m_Text, true);
}

void InputField::contentType(ContentType type) {
    m_ContentType = type;
    // The present text is filtered again by the new type, so switching to digits turns a1b2 into
    // 12.
    SetText(m_Text, true);
}

void InputField::caretPosition(int position) {
    m_Caret = std::clamp(position, 0, CharacterCount(m_Text));
    // Moving the caret this way drops any selection, since equal ends mean that nothing is
    // selected.
    m_SelectionAnchor = m_Caret;
}

void InputField::SelectAll() {
    m_SelectionAnchor = 0;
    m_Caret = CharacterCount(m_Text);
}

std::string InputField::SelectedText() const {
    const auto offsets = Offsets(m_Text);
    const auto from = offsets[std::min(m_SelectionAnchor, m_Caret)], to = offsets[std::max(m_SelectionAnchor, m_Caret)];
    return m_Text.substr(from, to - from);
}

// Returns false when nothing is selected, which tells the key handler to delete a single character
// instead.
bool InputField::EraseSelection() {
    if (m_SelectionAnchor == m_Caret) return false;
    const auto offsets = Offsets(m_Text);
    const int from = std::min(m_SelectionAnchor, m_Caret);
    m_Text.erase(offsets[from], offsets[std::max(m_SelectionAnchor, m_Caret)] - offsets[from]);
    // Both ends must move to the start of the gap before listeners run, or they could point past
    // the shortened text.
    m_Caret = m_SelectionAnchor = from;
    ForceLabelUpdate();
    m_OnValueChanged.Invoke(m_Text);
    return true;
}

// True means the key was a clipboard shortcut and is dealt with, even if nothing came of it, so
// the caller does not treat it as typing. Other keys held with Control return false and go on to
// normal handling.
bool InputField::EditWithClipboard() {
    if (!Input::GetKey(KeyCode::LeftControl) && !Input::GetKey(KeyCode::RightControl)) return false;
    // Masked fields may select and paste, but their text is never copied or cut to the clipboard.
    const bool masked = m_ContentType == ContentType::Password || m_ContentType == ContentType::Pin;
    if (Input::GetKeyDown(KeyCode::A)) {
        SelectAll();
    } else if (Input::GetKeyDown(KeyCode::C)) {
        if (!masked && m_SelectionAnchor != m_Caret) TextClipboard::Current()->SetText(SelectedText());
    } else if (Input::GetKeyDown(KeyCode::X)) {
        if (masked || m_ReadOnly || m_SelectionAnchor == m_Caret) return true;
        TextClipboard::Current()->SetText(SelectedText());
        EraseSelection();
    } else if (Input::GetKeyDown(KeyCode::V)) {
        if (m_ReadOnly) return true;
        const std::string pasted = TextClipboard::Current()->GetText();
        if (!pasted.empty()) Insert(pasted);
    } else {
        return false;
    }
    return true;
}

void InputField::SetText(const std::string& value, bool notify) {
    // What code sets follows the same rules as what is typed.
    std::string accepted;
    int count = 0;
    for (std::size_t pos = 0; pos < value.size();) {
        const std::size_t start = pos;
        const char32_t c = Utf8::Next(value, pos);
        // Only accepted characters count towards the limit: with a limit of 2 and digits only,
        // a1b2c3 becomes 12.
        if (m_CharacterLimit > 0 && count >= m_CharacterLimit) break;
        if (c == '\n' && m_LineType == LineType::SingleLine) continue;
        // Each character is checked against what has been accepted, so a second point in a decimal
        // is dropped while the digits after it stay.
        if (!IsValidCharacter(m_ContentType, accepted, count, c)) continue;
        accepted.append(value, start, pos - start);
        ++count;
    }
    const bool changed = accepted != m_Text;
    m_Text = std::move(accepted);
    // The new text may be shorter, so both ends are pulled back inside it before anyone reads
    // them.
    m_Caret = std::min(m_Caret, CharacterCount(m_Text));
    m_SelectionAnchor = std::min(m_SelectionAnchor, CharacterCount(m_Text));
    ForceLabelUpdate();
    if (changed && notify) m_OnValueChanged.Invoke(m_Text);
}

void InputField::ForceLabelUpdate() {
    if (Text* label = m_TextComponent.Get()) {
        const bool masked = m_ContentType == ContentType::Password || m_ContentType == ContentType::Pin;
        // One mask character stands for each character, not each byte, so caret positions match
        // the masked layout too.
        label->text(masked ? std::string(CharacterCount(m_Text), m_Asterisk) : m_Text);
    }
    // The placeholder shows only while the text is empty.
    if (Graphic* hint = m_Placeholder.Get()) hint->enabled(m_Text.empty());
}

// Works on a copy, so the field changes once and listeners hear one event however many characters
// come in.
void InputField::Insert(const std::string& utf8) {
    // What is inserted takes the place of the selection.
    std::string text = m_Text;
    int caret = std::min(m_Caret, m_SelectionAnchor);
    if (m_SelectionAnchor != m_Caret) {
        const auto offsets = Offsets(text);
        // The selection goes before the count is taken, so replacing 3 of 10 characters under a
        // limit of 10 leaves room for 3.
        text.erase(offsets[caret], offsets[std::max(m_Caret, m_SelectionAnchor)] - offsets[caret]);
    }
    int count = CharacterCount(text);
    for (std::size_t pos = 0; pos < utf8.size();) {
        const std::size_t start = pos;
        const char32_t c = Utf8::Next(utf8, pos);
        if (c == '\n' || c == '\r') continue;  // line ends come from the Return key
        if (m_CharacterLimit > 0 && count >= m_CharacterLimit) break;
        if (!IsValidCharacter(m_ContentType, text, caret, c)) continue;
        // Offsets are worked out again each time because the previous insertion moved them.
        const std::size_t at = Offsets(text)[caret];
        text.insert(at, utf8, start, pos - start);
        ++caret, ++count;
    }
    // When the result equals the old text, the caret and selection stay as they were and no event
    // is raised.
    if (text == m_Text) return;
    m_Text = std::move(text);
    m_Caret = m_SelectionAnchor = caret;
    ForceLabelUpdate();
    m_OnValueChanged.Invoke(m_Text);
}

void InputField::EraseBefore() {
    if (m_Caret <= 0) return;
    const auto offsets = Offsets(m_Text);
    // Removes all the bytes of the character before the caret, so UTF-8 sequences are not split.
    m_Text.erase(offsets[m_Caret - 1], offsets[m_Caret] - offsets[m_Caret - 1]);
    m_SelectionAnchor = --m_Caret;
    ForceLabelUpdate();
    m_OnValueChanged.Invoke(m_Text);
}

void InputField::EraseAfter() {
    const auto offsets = Offsets(m_Text);
    // The last offset is the end of the text, where there is no character to remove.
    if (m_Caret >= static_cast<int>(offsets.size()) - 1) return;
    m_Text.erase(offsets[m_Caret], offsets[m_Caret + 1] - offsets[m_Caret]);
    ForceLabelUpdate();
    m_OnValueChanged.Invoke(m_Text);
}

void InputField::ActivateInputField() {
    if (!isActiveAndEnabled() || !IsInteractable() || m_Focused) return;
    // Set before the selection call below, so a nested activation returns at the check above.
    m_Focused = true;
    // Kept so that Escape can put the text back.
    m_TextAtFocus = m_Text;
    m_Caret = m_SelectionAnchor = CharacterCount(m_Text);
    if (EventSystem* es = EventSystem::current(); es && es->currentSelectedGameObject() != gameObject()) {
        es->SetSelectedGameObject(gameObject());
    }
}

void InputField::EndEdit() {
    if (!m_Focused) return;
    // Cleared before the event, so a listener that deselects or deactivates the field does not
    // raise it twice.
    m_Focused = false;
    m_OnEndEdit.Invoke(m_Text);
}

void InputField::DeactivateInputField() { EndEdit(); }

void InputField::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button == InputButton::Left) ActivateInputField();
}

void InputField::OnSubmit(BaseEventData&) {
    if (!m_Focused) ActivateInputField();
}

void InputField::OnDeselect(BaseEventData& eventData) {
    // Losing the selection ends the edit and keeps the text as typed; only Escape restores the
    // earlier one.
    EndEdit();
    Selectable::OnDeselect(eventData);
}

void InputField::OnUpdateSelected(BaseEventData& eventData) {
    if (!m_Focused) return;
    if (Input::GetKeyDown(KeyCode::Escape)) {
        // The text is restored before the edit ends, so end listeners receive the restored value.
        SetText(m_TextAtFocus, true);
        EndEdit();
        eventData.Use();
        return;
    }
    if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::KeypadEnter)) {
        // Only a writable field of this line type takes a line break; in the others Return
        // finishes the edit.
        if (m_LineType == LineType::MultiLineNewline && !m_ReadOnly) {
            std::string text = m_Text;
            text.insert(Offsets(text)[m_Caret], "\n");
            // A line break counts towards the limit; at the limit the key is used up without
            // effect.
            if (m_CharacterLimit == 0 || CharacterCount(text) <= m_CharacterLimit) {
                m_Text = std::move(text);
                ++m_Caret;
                ForceLabelUpdate();
                m_OnValueChanged.Invoke(m_Text);
            }
        } else {
            EndEdit();
        }
        eventData.Use();
        return;
    }
    // Shortcuts come before the read-only check, so a read-only field can still select and copy.
    if (EditWithClipboard()) {
        eventData.Use();
        return;
    }
    if (m_ReadOnly) return;
    // A selection is deleted as a whole; only without one does a single character go.
    if (Input::GetKeyDown(KeyCode::Backspace) && !EraseSelection()) EraseBefore();
    if (Input::GetKeyDown(KeyCode::Delete) && !EraseSelection()) EraseAfter();
    // Steps past either end are clamped by caretPosition, which also drops the selection.
    if (Input::GetKeyDown(KeyCode::LeftArrow)) caretPosition(m_Caret - 1);
    if (Input::GetKeyDown(KeyCode::RightArrow)) caretPosition(m_Caret + 1);
    if (Input::GetKeyDown(KeyCode::Home)) caretPosition(0);
    if (Input::GetKeyDown(KeyCode::End)) caretPosition(CharacterCount(m_Text));
    // Typed characters go in last, at the caret left by the keys above.
    if (!Input::inputString().empty()) Insert(Input::inputString());
    eventData.Use();
}

}  // namespace engine
