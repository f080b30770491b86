/*
 * Applies sizes, fonts and pictures to the parts of a dropdown and passes its selection on to one
 * stored callback. Setup stores the callback and can replace the options or apply the presets;
 * ApplyPresetValues feeds the stored fields through the individual setters. Several setters save
 * their value before they look for the part, so the value survives a missing part and is used by
 * the next ApplyPresetValues. Present logs each missing part and lets the caller skip it.
 */
#include "ui/DDropdown.h"

#include "engine/Debug.h"
#include "engine/core/GameObject.h"
#include "ui/AudioPlayer.h"

namespace {

engine::Text* TextOf(DLabel* label) {
    if (!label) return nullptr;
    // The label's own title is preferred; without one, a Text on the same object serves.
    return label->title ? label->title.Get() : label->GetComponent<engine::Text>();
}

// A size with a side of zero or below means the picture's own size.
void SizeImage(engine::Image* image, engine::Vector2 size) {
    if (size.x > 0 && size.y > 0) image->rectTransform()->sizeDelta(size);
    else image->SetNativeSize();
}

}  // namespace

bool DDropdown::Present(const engine::Object* part, const char* field) const {
    if (part) return true;
    engine::Debug::LogWarning(std::string("[DDropdown] ") + field + " is missing on " + Name());
    return false;
}

void DDropdown::Setup(std::function<void(int)> onOptionSelect, bool applyPresetValues) {
    _onOptionSelect = std::move(onOptionSelect);
    if (applyPresetValues) ApplyPresetValues();
}

void DDropdown::Setup(const std::vector<engine::Dropdown::OptionData>& options, std::function<void(int)> onOptionSelect,
                      bool applyPresetValues) {
    // An empty list leaves the existing options alone, and a missing dropdown does not prevent the
    // callback from being stored below.
    if (!options.empty() && Present(m_Dropdown.Get(), "m_Dropdown")) {
        m_Dropdown->ClearOptions();
        m_Dropdown->AddOptions(options);
    }
    Setup(std::move(onOptionSelect), applyPresetValues);
}

void DDropdown::ApplyPresetValues() {
    // These overloads take no sprite, so the presets change geometry and fonts but leave the
    // current pictures in place.
    SetScrollRect(m_MaxHeight, -2);
    SetContentContainer(m_ItemHeight);
    SetItemTemplate(m_ItemHeight, m_CheckMarkSize, m_ItemFontSize);
    SetArrowImage(m_ArrowSize);
    SetDropdownSize(m_DropdownSize);
    SetDropdownFontSize(m_FontSize);
}

// The engine's scroll view lays out no scrollbar of its own, so the bar spacing has nothing to set.
void DDropdown::SetScrollRect(float maxHeight, float /*item2BarSpacing*/) {
    // A height of zero or below is not stored; the call then applies the last stored height again.
    if (maxHeight > 0) m_MaxHeight = maxHeight;
    if (!Present(m_ScrollRect.Get(), "m_ScrollRect")) return;
    if (auto* rt = dynamic_cast<engine::RectTransform*>(m_ScrollRect->transform())) rt->sizeDelta({0, m_MaxHeight});
}

void DDropdown::SetContentContainer(float height) {
    if (!Present(m_ContentRectT.Get(), "m_ContentRectT")) return;
    m_ContentRectT->sizeDelta({0, height});
    m_ContentRectT->anchoredPosition({0, 0});
}

void DDropdown::SetItemTemplate(float itemHeight, engine::Sprite* checkMarkSprite, engine::Vector2 checkMarkSize,
                                int fontSize) {
    // The sprite goes in before the sizing, because a zero size falls back to the picture's own
    // dimensions.
    if (m_CheckMark) m_CheckMark->sprite(checkMarkSprite);
    SetItemTemplate(itemHeight, checkMarkSize, fontSize);
}

void DDropdown::SetItemTemplate(float itemHeight, engine::Vector2 checkMarkSize, int fontSize) {
    m_ItemFontSize = fontSize;
    m_ItemHeight = itemHeight;
    // The engine's open list draws its own rows; they take the template's height.
    if (m_Dropdown) m_Dropdown->itemHeight(itemHeight);
    if (Present(m_ItemTemplateRectT.Get(), "m_ItemTemplateRectT")) m_ItemTemplateRectT->sizeDelta({0, itemHeight});
    if (engine::Text* text = TextOf(m_ItemTemplateLabel.Get()); Present(text, "m_ItemTemplateLabel")) {
        text->fontSize(fontSize);
    }
    if (!Present(m_CheckMark.Get(), "m_CheckMark")) return;
    SizeImage(m_CheckMark.Get(), checkMarkSize);
    engine::RectTransform* rt = m_CheckMark->rectTransform();
    // Read after SizeImage, since the offset is half the resulting width: a mark 40 wide is placed
    // at x = 20.
    rt->anchoredPosition({rt->rect().width / 2, 0});
}

void DDropdown::SetArrowImage(engine::Sprite* sprite, engine::Vector2 arrowSize) {
    if (m_Arrow) m_Arrow->sprite(sprite);
    SetArrowImage(arrowSize);
}

void DDropdown::SetArrowImage(engine::Vector2 arrowSize) {
    if (!Present(m_Arrow.Get(), "m_Arrow")) return;
    SizeImage(m_Arrow.Get(), arrowSize);
    engine::RectTransform* rt = m_Arrow->rectTransform();
    // The mirror of the check mark's offset: an arrow 40 wide is placed at x = -20.
    rt->anchoredPosition({-rt->rect().width / 2, 0});
}

void DDropdown::SetDropdownSize(engine::Vector2 size) {
    m_DropdownSize = size;
    if (!Present(m_Dropdown.Get(), "m_Dropdown")) return;
    if (auto* rt = dynamic_cast<engine::RectTransform*>(m_Dropdown->transform())) rt->sizeDelta(size);
}

void DDropdown::SetDropdownFontSize(int fontSize) {
    m_FontSize = fontSize;
    if (engine::Text* text = TextOf(m_Label.Get()); Present(text, "m_Label")) text->fontSize(fontSize);
}

void DDropdown::SetDropdownImage(engine::Sprite* slicedSprite) {
    if (Present(m_ParentBG.Get(), "m_ParentBG")) m_ParentBG->sprite(slicedSprite);
}

void DDropdown::OnOptionSelected(engine::Dropdown* dropdown) {
    if (!Present(dropdown, "the dropdown")) return;
    // The callback runs before the cue, and the cue is requested even when no callback is set. A
    // null dropdown gets neither.
    if (_onOptionSelect) _onOptionSelect(dropdown->value());
    AudioPlayer::Play(m_OnOptionSelectAudioId);
}
