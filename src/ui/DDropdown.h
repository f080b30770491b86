/*
 * Declares the dropdown's parts, its preset values and the setters that apply them. The parts are
 * references that may be unset: setters check them, and a missing one costs a warning or a skipped
 * step. Changing a preset field has no effect on the display until ApplyPresetValues or the
 * matching setter runs.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "ui/DLabel.h"

// Gives a dropdown a preset geometry (sizes, font sizes, check mark, arrow, list height) and
// reports the chosen option with a cue.
class DDropdown : public engine::Behaviour {
public:
    engine::Ref<engine::Dropdown> m_Dropdown;
    engine::Ref<DLabel> m_Label;
    engine::Ref<engine::Image> m_ParentBG;
    engine::Ref<engine::Image> m_Arrow;
    engine::Ref<engine::Image> m_CheckMark;
    engine::Ref<engine::RectTransform> m_ItemTemplateRectT;
    engine::Ref<DLabel> m_ItemTemplateLabel;
    engine::Ref<engine::RectTransform> m_ContentRectT;
    engine::Ref<engine::ScrollRect> m_ScrollRect;
    int m_FontSize = 24;
    engine::Vector2 m_DropdownSize{300, 60};
    // A zero side selects the sprite's native size; m_CheckMarkSize follows the same rule.
    engine::Vector2 m_ArrowSize{0, 0};
    float m_ItemHeight = 60;
    int m_ItemFontSize = 24;
    engine::Vector2 m_CheckMarkSize{0, 0};
    // SetScrollRect overwrites this with positive heights alone.
    float m_MaxHeight = 300;
    std::string m_OnOptionSelectAudioId = "di";
    std::function<void(int)> _onOptionSelect;

    // Replaces the previous callback, even with an empty one, which turns reporting off.
    void Setup(std::function<void(int)> onOptionSelect, bool applyPresetValues = false);
    // A non-empty list replaces the dropdown's options first.
    void Setup(const std::vector<engine::Dropdown::OptionData>& options, std::function<void(int)> onOptionSelect,
               bool applyPresetValues = false);
    void ApplyPresetValues();
    // The second argument is accepted but ignored.
    void SetScrollRect(float maxHeight = 300, float item2BarSpacing = -2);
    void SetContentContainer(float height);
    void SetItemTemplate(float itemHeight, engine::Vector2 checkMarkSize, int fontSize);
    void SetItemTemplate(float itemHeight, engine::Sprite* checkMarkSprite, engine::Vector2 checkMarkSize, int fontSize);
    void SetArrowImage(engine::Vector2 arrowSize);
    void SetArrowImage(engine::Sprite* sprite, engine::Vector2 arrowSize);
    void SetDropdownSize(engine::Vector2 size);
    void SetDropdownFontSize(int fontSize);
    void SetDropdownImage(engine::Sprite* slicedSprite);
    // Layout data binds it to the dropdown's change event.
    void OnOptionSelected(engine::Dropdown* dropdown);

private:
    // Returns whether the part exists and logs the field name with this object's name when it does
    // not.
    bool Present(const engine::Object* part, const char* field) const;
};
