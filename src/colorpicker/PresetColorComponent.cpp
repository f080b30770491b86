/*
 * Keeps a list of colour squares in step with the objects under a container and with one text
 * value in the settings store. Start takes the squares already there, then replaces them with the
 * stored row or, failing that, with m_PresetColors. The button actions work on _currentSelected or
 * on the list, and SaveIfAuto writes the row back. LateUpdate turns a press on a square into the
 * selection and passes its colour on, unless the panel handles the row itself.
 */
#include "colorpicker/PresetColorComponent.h"

#include <algorithm>
#include <cstdio>

#include "colorpicker/PresetColorText.h"
#include "colorpicker/TintPicker.h"
#include "engine/core/GameObject.h"
#include "foundation/UnifyInputUtil.h"
#include "platform/SettingsStore.h"
#include "ui/DDraggableUI.h"
#include "ui/UIRaycast.h"

using Drov::Util::UnifyInputUtil;

namespace {

// Pads to four digits, so 7 gives 0007 and names sort in row order.
std::string SquareName(int index) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d", index);
    return text;
}

}  // namespace

// Does nothing once the list holds something, so a second call adds no duplicates. Children
// without an image are passed over.
void PresetColorComponent::FillImagesFromContainer() {
    if (!presetColorImages.empty() || !m_PresetColorContainer) return;
    for (int i = 0; i < m_PresetColorContainer->childCount(); ++i)
        if (auto* image = m_PresetColorContainer->GetChild(i)->gameObject()->GetComponent<engine::Image>())
            presetColorImages.emplace_back(image);
}

void PresetColorComponent::Start() {
    // The panel's set-up may have filled the list already; emptying it makes the fill below read
    // the container afresh.
    presetColorImages.clear();
    FillImagesFromContainer();
    if (!presetColorImages.empty()) Select(presetColorImages.front().Get());

    // The listeners may outlive this component, so they hold a Ref and test it before calling.
    engine::Ref<PresetColorComponent> self(this);
    auto bind = [self](const engine::Ref<engine::Button>& button, void (PresetColorComponent::*action)()) {
        if (button) button->onClick().AddListener([self, action] {
            if (self) (self.Get()->*action)();
        });
    };
    bind(m_ButtonGroup.SetPresetColorButton, &PresetColorComponent::SetSelectedColorAsPreset);
    bind(m_ButtonGroup.AddPresetColorButton, &PresetColorComponent::AddPresetByCurrentPickedColor);
    bind(m_ButtonGroup.RemovePresetColorButton, &PresetColorComponent::RemoveSelectedPreset);
    if (m_ButtonGroup.SavePresetsButton) m_ButtonGroup.SavePresetsButton->onClick().AddListener([self] {
        if (self) self->SavePresetsPP(self->m_PrefKey);
    });
    if (m_ButtonGroup.LoadPresetsButton) m_ButtonGroup.LoadPresetsButton->onClick().AddListener([self] {
        if (self) self->_LoadPresetPP(self->m_PrefKey);
    });

    // A load that gives no colour falls back to m_PresetColors. With m_Enable off all three calls
    // return early and the squares found in the container stay.
    if (!m_AutoLoad || _LoadPresetPP(m_PrefKey) == 0) {
        ClearPresetImages();
        CreatePresetImages(m_PresetColors);
    }
}

void PresetColorComponent::Select(engine::Image* image) {
    _currentSelected = image;
    if (m_Selector && image) m_Selector->position(image->transform()->position());
}

void PresetColorComponent::SaveIfAuto() {
    if (m_AutoSave) SavePresetsPP(m_PrefKey);
}

// The panel's HandlePointer picks colours from its own row, so LateUpdate asks this to avoid
// setting the colour a second time.
bool PresetColorComponent::IsPanelsOwnRow() const {
    return m_ColorPicker && m_ColorPicker->presetColorComponent.Get() == this;
}

// Returns how many colours were read, which can exceed the squares made when m_MaxPresetNum is
// lower. The old squares go as soon as some text is found, even if no colour can be parsed from
// it.
int PresetColorComponent::_LoadPresetPP(const std::string& prefKey) {
    const std::string key = PresetColorText::StoredKey(prefKey);
    if (!m_Enable || key.empty()) return 0;
    const std::string value = platform::SettingsStore::Instance().GetString(key);
    if (value.empty()) return 0;
    ClearPresetImages();
    const std::vector<engine::Color> colors = PresetColorText::Parse(value);
    CreatePresetImages(colors);
    return static_cast<int>(colors.size());
}

void PresetColorComponent::SavePresetsPP(const std::string& prefKey) {
    const std::string key = PresetColorText::StoredKey(prefKey);
    if (!m_Enable || key.empty()) return;
    std::vector<engine::Color> colors;
    for (const auto& image : presetColorImages)
        if (image) colors.push_back(image->color());
    // The count is that of the list's entries, squares already gone included.
    const std::string text = PresetColorText::Format(key, presetColorImages.size(), colors);
    platform::SettingsStore::Instance().SetString(key, text);
}

// Empties the list but not the container, so callers run ClearPresetImages first. With 15 colours
// and a limit of 12 the first 12 get squares; a negative limit counts as 0.
void PresetColorComponent::CreatePresetImages(const std::vector<engine::Color>& colors) {
    if (!m_Enable || colors.empty()) return;
    presetColorImages.clear();
    engine::Image* first = nullptr;
    const std::size_t count = std::min(colors.size(), static_cast<std::size_t>(std::max(0, m_MaxPresetNum)));
    for (std::size_t i = 0; i < count; ++i) {
        engine::Image* image = CreatePresetImage(colors[i]);
        if (!first) first = image;
    }
    Select(first);
    if (m_Selector) m_Selector->gameObject()->SetActive(!presetColorImages.empty());
}

// Returns null when disabled, full or without a container. The list's size numbers the new square,
// so the name is built before the image is appended.
engine::Image* PresetColorComponent::CreatePresetImage(engine::Color color) {
    if (!m_Enable || static_cast<int>(presetColorImages.size()) >= m_MaxPresetNum || !m_PresetColorContainer) return nullptr;
    auto square = engine::New<engine::GameObject>(SquareName(static_cast<int>(presetColorImages.size())),
                                                  std::make_unique<engine::RectTransform>());
    square->transform()->SetParent(m_PresetColorContainer.Get(), false);
    square->transform()->localScale({1, 1, 1});
    square->transform()->rotation(transform()->rotation());
    auto* image = square->AddComponent<engine::Image>();
    image->color(color);
    presetColorImages.emplace_back(image);
    return image;
}

void PresetColorComponent::ClearPresetImages() {
    if (!m_Enable) return;
    if (m_PresetColorContainer) {
        // Backwards, because unparenting a child shifts the indices of those after it.
        for (int i = m_PresetColorContainer->childCount() - 1; i >= 0; --i) {
            engine::GameObject* child = m_PresetColorContainer->GetChild(i)->gameObject();
            // Gone from the container at once, so a square made next takes the right place.
            child->transform()->SetParent(nullptr, false);
            engine::Object::Destroy(child);
        }
    }
    presetColorImages.clear();
    _currentSelected = {};
    if (m_Selector) m_Selector->gameObject()->SetActive(false);
}

void PresetColorComponent::SetSelectedColorAsPreset() {
    if (!m_Enable || !_currentSelected || !m_ColorPicker) return;
    _currentSelected->color(m_ColorPicker->CurrentColor());
    SaveIfAuto();
}

void PresetColorComponent::AddPresetByCurrentPickedColor() {
    if (!m_Enable || !m_ColorPicker) return;
    engine::Image* created = CreatePresetImage(m_ColorPicker->CurrentColor());
    // The first square in an empty row becomes the selection and brings back the hidden selector;
    // later additions leave the selection alone.
    if (created && presetColorImages.size() == 1) {
        Select(created);
        if (m_Selector) m_Selector->gameObject()->SetActive(true);
    }
    SaveIfAuto();
}

void PresetColorComponent::RemoveSelectedPreset() {
    if (!m_Enable || !_currentSelected) return;
    engine::Ref<engine::Image> removed = _currentSelected;
    std::erase(presetColorImages, removed);
    engine::GameObject* square = removed->gameObject();
    square->transform()->SetParent(nullptr, false);
    engine::Object::Destroy(square);
    _currentSelected = {};
    if (presetColorImages.empty()) return;
    Select(presetColorImages.front().Get());
    // The removed square has already left the container, so the rest are numbered without a gap:
    // removing 0001 from three leaves 0000 and 0001.
    if (m_PresetColorContainer)
        for (int i = 0; i < m_PresetColorContainer->childCount(); ++i)
            m_PresetColorContainer->GetChild(i)->gameObject()->Name(SquareName(i));
    SaveIfAuto();
}

void PresetColorComponent::LateUpdate() {
    if (DDraggableUI::draggingGlobal || presetColorImages.empty()) return;
    // Placed again each frame, because layout can move the selected square after Select has run.
    if (m_Selector) {
        if (_currentSelected) m_Selector->position(_currentSelected->transform()->position());
        m_Selector->gameObject()->SetActive(m_Enable);
    }
    if (!UnifyInputUtil::IsTouchOrMousePressed()) return;
    const engine::Vector3 pointer = UnifyInputUtil::GetCursorPosition();
    UIRaycast::At({pointer.x, pointer.y}, _cursor, _objectsHit);
    if (_objectsHit.empty()) return;
    engine::GameObject* top = _objectsHit.front().gameObject;
    engine::Image* found = nullptr;
    // The topmost hit alone counts, so a square covered by another object is not selected.
    for (const auto& image : presetColorImages)
        if (image && image->gameObject() == top) {
            found = image.Get();
            break;
        }
    if (found) {
        _currentSelected = found;
        if (m_Enable) {
            if (m_Cursor) m_Cursor->transform()->position(found->transform()->position());
            if (!IsPanelsOwnRow() && m_ColorPicker) m_ColorPicker->SetColor(found->color());
        }
    }
    // A press that misses the squares hides the marker, unless it is the panel's own colorCursor,
    // which TintPicker shows and hides itself.
    if (m_Cursor && !(m_ColorPicker && m_ColorPicker->colorCursor == m_Cursor)) m_Cursor->gameObject()->SetActive(found != nullptr);
}
