#pragma once

#include <functional>
#include <string>

#include "engine/Color.h"
#include "engine/core/Behaviour.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEvent.h"

// The text wrapper every screen shows its texts through: a label key in the user's language,
// refreshed when the language changes, an optional numeric clamp, the last text for callers that
// read before the display refreshes, and an announcement of every new text.
class DLabel : public engine::Behaviour {
public:
    engine::Ref<engine::Text> title;
    bool m_IsInputField = false;
    int m_CharacterLimit = 0;
    engine::InputField::ContentType m_ContentType = engine::InputField::ContentType::Standard;
    bool m_ReadOnly = false;
    engine::Ref<engine::InputField> m_InputField;
    bool m_EnableValueLimit = false;
    float m_MinValue = 0;
    float m_MaxValue = 0;
    bool m_EnaleLocale = false;
    std::string m_LocaleLabelKey;
    engine::UIEvent<> m_OnSetTextEvent;
    std::function<void(DLabel*)> m_OnSetText;
    std::string _cachedText;

    void SetText(const std::string& text);
    // With the flag, the last text set; else what the text element shows.
    std::string GetText(bool cached = false) const;
    // 0 when the text is not a whole (or decimal) number.
    int GetInt(bool cached = false) const;
    float GetFloat(bool cached = false) const;
    void ClearText() { SetText(""); }
    void SetColor(engine::Color color);
    void SetLocaleText();
    // Every label on an active object; the others refresh when next enabled.
    static void SetAllLocaleText();
    float LabelWidth() const;
    float LabelHeight() const;
    void UpdateRectSizeDeltaW(float padding = 0);
    void UpdateRectSizeDeltaH(float padding = 0);

protected:
    void OnEnable() override;
    void Start() override;

private:
    bool FindTitle();
    void SetupInputField();
    int m_FieldListener = 0;
};
