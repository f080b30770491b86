#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/text/Font.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

// The component of every editable design item: it names the gizmo that edits the item and opens it
// when the item is tapped. A text item (m_TextEditable, set by whoever adds the component) becomes
// an editable multi-line input field one frame after it is first enabled; its caret is drawn by
// the field as a child of the text, so it moves, turns and scales with the item. Other items get a
// button so that they receive taps.
class DFreeTransformTarget : public engine::Behaviour, public engine::IPointerClickHandler {
public:
    std::string m_FreeTransformHandlerName = "DefaultHandler";
    bool m_TextEditable = false;
    std::vector<engine::Font*> m_Fonts;
    engine::Ref<engine::Text> getText;

    void OnPointerClick(engine::PointerEventData& eventData) override;
    // Opens the named gizmo on this item, finishing the gizmo's other item first.
    void SetFreeTransformTarget();
    void SetFontByIndex(int fontIndex);
    void SetText(const std::string& text);
    void SetInputFieldEditable(bool editable);
    // Width: preferred + 10, height: preferred, both within 50 .. 9999.
    void TrimSizeDeltaForText();
    void SetOnInputFieldClickCallback(std::function<void(DFreeTransformTarget*)> callback) {
        _onInputFieldClick = std::move(callback);
    }
    engine::RectTransform* m_RectTransform();

    engine::InputField* inputField() const { return _inputField.Get(); }
    bool isSetUp() const { return _inputField || _button; }

protected:
    void OnEnable() override;

private:
    engine::Routine SetUpNextFrame();
    void SetUp();

    engine::Ref<class DFreeTransformHandler> _ftHandler;
    int _fontIndex = 0;
    engine::Ref<engine::InputField> _inputField;
    engine::Ref<engine::Button> _button;
    std::function<void(DFreeTransformTarget*)> _onInputFieldClick;
    engine::Ref<engine::RectTransform> _rt;
};
