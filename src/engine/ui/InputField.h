#pragma once

#include <string>

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Graphic;
class Text;

// A one-line (or multi-line) text entry. A tap focuses it; typed characters go in at the caret
// when the content type allows them and the character limit has room. Setting text from code
// raises onValueChanged at once when the text changes; leaving the field (Return on a single
// line, a tap elsewhere, DeactivateInputField) raises onEndEdit. Escape leaves it with the text
// it had when it was focused.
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
    // In characters from the start.
    int caretPosition() const { return m_Caret; }
    void caretPosition(int position);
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

private:
    void SetText(const std::string& value, bool notify);
    void Insert(const std::string& utf8);
    void EraseBefore();
    void EraseAfter();
    void EndEdit();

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
    bool m_Focused = false;
    UIEvent<const std::string&> m_OnValueChanged;
    UIEvent<const std::string&> m_OnEndEdit;
};

}  // namespace engine
