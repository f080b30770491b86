#pragma once

#include <string>
#include <vector>

#include "engine/Rect.h"

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Graphic;
class Image;
class Text;

// A one-line (or multi-line) text entry. A tap focuses it; typed characters go in at the caret
// when the content type allows them and the character limit has room. Setting text from code
// raises onValueChanged at once when the text changes; leaving the field (Return on a single
// line, a tap elsewhere, DeactivateInputField) raises onEndEdit. Escape leaves it with the text
// it had when it was focused. While focused, a thin caret blinks at the caret position of the
// text's layout (a child of the text component, drawn over it). The desktop's editing keys work
// too: Home and End, Control with A (select all), C (copy), X (cut) and V (paste) through
// TextClipboard; a selection shows as a tint over its characters and typing replaces it. Masked
// fields never copy or cut their text.
class InputField : public Selectable,
                   public IPointerClickHandler,
                   public IUpdateSelectedHandler,
                   public ISubmitHandler {
public:
    enum class ContentType {
        Standard = 0, Autocorrected = 1, IntegerNumber = 2, DecimalNumber = 3, Alphanumeric = 4,
        Name = 5, EmailAddress = 6, Password = 7, Pin = 8, Custom = 9,
    };
    enum class LineType { SingleLine = 0, MultiLineSubmit = 1, MultiLineNewline = 2 };

    const std::string& text() const { return m_Text; }
    void text(const std::string& value) { SetText(value, true); }
    void SetTextWithoutNotify(const std::string& value) { SetText(value, false); }
    // In characters, 0 for no limit.
    int characterLimit() const { return m_CharacterLimit; }
    void characterLimit(int limit);
    ContentType contentType() const { return m_ContentType; }
    void contentType(ContentType type);
    LineType lineType() const { return m_LineType; }
    void lineType(LineType type) { m_LineType = type; }
    bool readOnly() const { return m_ReadOnly; }
    void readOnly(bool value) { m_ReadOnly = value; }
    char asteriskChar() const { return m_Asterisk; }
    void asteriskChar(char c) { m_Asterisk = c; }
    Text* textComponent() const;
    void textComponent(Text* text);
    // Shown while the text is empty.
    Graphic* placeholder() const;
    void placeholder(Graphic* graphic);
    // In characters from the start. Moving the caret ends a selection.
    int caretPosition() const { return m_Caret; }
    void caretPosition(int position);
    // The selection runs from this position to the caret; none while they meet.
    int selectionAnchorPosition() const { return m_SelectionAnchor; }
    void SelectAll();
    bool isFocused() const { return m_Focused; }

    UIEvent<const std::string&>& onValueChanged() { return m_OnValueChanged; }
    UIEvent<const std::string&>& onEndEdit() { return m_OnEndEdit; }

    void ActivateInputField();
    void DeactivateInputField();
    void ForceLabelUpdate();

    void OnPointerClick(PointerEventData& eventData) override;
    void OnUpdateSelected(BaseEventData& eventData) override;
    void OnSubmit(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;

    // Whether the character may go in at position of text under the content type.
    static bool IsValidCharacter(ContentType type, const std::string& text, int position, char32_t c);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    void SetText(const std::string& value, bool notify);
    void Insert(const std::string& utf8);
    void EraseBefore();
    void EraseAfter();
    // False when nothing was selected.
    bool EraseSelection();
    std::string SelectedText() const;
    // Control with A, C, X or V; true when the key was one of them.
    bool EditWithClipboard();
    void EndEdit();
    void UpdateCaret();
    void HideCaret();
    void UpdateSelectionTint(const Text* label);
    // Where the caret stands in the text's rectangle, from its lower-left corner, in canvas units;
    // false when its line is cut off.
    bool CaretRect(const Text& label, Rect& out) const;

    std::string m_Text;
    std::string m_TextAtFocus;
    int m_CharacterLimit = 0;
    ContentType m_ContentType = ContentType::Standard;
    LineType m_LineType = LineType::SingleLine;
    bool m_ReadOnly = false;
    char m_Asterisk = '*';
    Ref<Text> m_TextComponent;
    Ref<Graphic> m_Placeholder;
    int m_Caret = 0;
    int m_SelectionAnchor = 0;
    bool m_Focused = false;
    Ref<Image> m_CaretImage;
    // One tint per line the selection covers.
    std::vector<Ref<Image>> m_SelectionTints;
    // The blink starts again whenever the text or the caret moves, so typing shows the caret.
    double m_BlinkStart = 0;
    int m_BlinkCaret = -1;
    std::string m_BlinkText;
    UIEvent<const std::string&> m_OnValueChanged;
    UIEvent<const std::string&> m_OnEndEdit;
};

}  // namespace engine
