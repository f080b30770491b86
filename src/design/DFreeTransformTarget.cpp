/*
 * Makes a design item respond to taps and connects it with the gizmo that edits it. Enabling the
 * item starts a one-frame wait, after which SetUp fits it with an input field or a button. Taps,
 * text changes and font changes all lead to SetFreeTransformTarget, which ends the gizmo's edit of
 * another item before it opens on this one. Before set-up there is no input field, so text goes
 * straight to the text component and a change of editability has no effect.
 */
#include "design/DFreeTransformTarget.h"

#include "design/DFreeTransformHandler.h"
#include "engine/Mathf.h"
#include "engine/core/GameObject.h"
#include "engine/core/Waits.h"

namespace {

constexpr float kTextPaddingX = 10;
constexpr float kMinTextSize = 50;
constexpr float kMaxTextSize = 9999;

}  // namespace

engine::RectTransform* DFreeTransformTarget::m_RectTransform() {
    if (!_rt) _rt = static_cast<engine::RectTransform*>(transform());
    return _rt.Get();
}

void DFreeTransformTarget::OnEnable() {
    if (!isSetUp()) StartRoutine(SetUpNextFrame());
}

engine::Routine DFreeTransformTarget::SetUpNextFrame() {
    // The wait gives whoever adds the component time to set m_TextEditable, which SetUp reads only
    // once.
    co_await engine::NextFrame{};
    SetUp();
}

void DFreeTransformTarget::SetUp() {
    // Needed besides the check in OnEnable: disabling and enabling within the same frame can start
    // two of these routines.
    if (isSetUp()) return;
    if (!m_TextEditable) {
        _button = gameObject()->GetComponent<engine::Button>();
        if (!_button) _button = gameObject()->AddComponent<engine::Button>();
        return;
    }
    _inputField = gameObject()->GetComponent<engine::InputField>();
    if (!_inputField) _inputField = gameObject()->AddComponent<engine::InputField>();
    getText = gameObject()->GetComponent<engine::Text>();
    if (getText) {
        getText->supportRichText(false);
        getText->raycastTarget(true);
    }
    // Applies an index that was chosen before the text component was known. When a font is really
    // set, this also opens the gizmo on the item.
    SetFontByIndex(_fontIndex);
    engine::InputField* field = _inputField.Get();
    // The field takes over the existing text before it is attached to the component, without
    // raising a change event.
    if (getText) field->SetTextWithoutNotify(getText->text());
    field->textComponent(getText.Get());
    field->contentType(engine::InputField::ContentType::Standard);
    field->lineType(engine::InputField::LineType::MultiLineNewline);
    field->transition(engine::Selectable::Transition::None);
    SetInputFieldEditable(true);
    TrimSizeDeltaForText();
    engine::Ref<DFreeTransformTarget> self(this);
    // Drops every listener already on the field, so other code has to add its own after set-up.
    field->onValueChanged().RemoveAllListeners();
    field->onValueChanged().AddListener([self](const std::string&) {
        if (self) self->SetFreeTransformTarget();
    });
}

void DFreeTransformTarget::OnPointerClick(engine::PointerEventData&) {
    // Opening the gizmo can finish another item's edit and take objects down with it, so the
    // callback runs only if this component is still there.
    engine::Ref<DFreeTransformTarget> self(this);
    SetFreeTransformTarget();
    if (self && _onInputFieldClick) _onInputFieldClick(this);
}

void DFreeTransformTarget::SetFreeTransformTarget() {
    getText = gameObject()->GetComponent<engine::Text>();
    if (!m_FreeTransformHandlerName.empty()) _ftHandler = DFreeTransformHandler::Get(m_FreeTransformHandlerName);
    DFreeTransformHandler* handler = _ftHandler.Get();
    if (!enabled() || !handler) return;
    // Stops here when the gizmo is already on this item; otherwise each typed character would
    // finish and restart the edit.
    if (handler->m_TargetUIRectT.Get() == m_RectTransform()) return;
    handler->FinishEditing(false);
    if (!_ftHandler) return;  // the other item's finish took the gizmo's screen with it
    // Hands the gizmo its own move, rotate and scale settings back, so changing items does not
    // alter them.
    handler->SetFreeTransform(m_RectTransform(), handler->m_CanMove, handler->m_CanRotate, handler->m_CanScale);
}

void DFreeTransformTarget::SetFontByIndex(int fontIndex) {
    // Stored before any check, so a choice made too early is not lost and SetUp can apply it.
    _fontIndex = fontIndex;
    if (m_Fonts.empty()) return;
    if (fontIndex < 0 || fontIndex >= static_cast<int>(m_Fonts.size()) || !getText || !m_Fonts[fontIndex]) return;
    getText->font(m_Fonts[fontIndex]);
    SetFreeTransformTarget();
}

void DFreeTransformTarget::SetText(const std::string& text) {
    if (!getText) getText = gameObject()->GetComponent<engine::Text>();
    if (!getText) return;
    // Goes through the field once there is one, since the field keeps its own copy of the text.
    if (_inputField) _inputField->text(text);
    else getText->text(text);
}

void DFreeTransformTarget::SetInputFieldEditable(bool editable) {
    if (_inputField) _inputField->interactable(editable);
}

// A preferred width of 190 gives 200; a width of 30 gives 40, which is raised to 50. The height
// gets no padding, so 20 becomes 50 and 80 stays 80.
void DFreeTransformTarget::TrimSizeDeltaForText() {
    if (!getText) getText = gameObject()->GetComponent<engine::Text>();
    if (!getText) return;
    // The field lays out through the same text component, so its measures are the widget's.
    const float width = engine::Mathf::Clamp(getText->preferredWidth() + kTextPaddingX, kMinTextSize, kMaxTextSize);
    const float height = engine::Mathf::Clamp(getText->preferredHeight(), kMinTextSize, kMaxTextSize);
    m_RectTransform()->sizeDelta({width, height});
}
