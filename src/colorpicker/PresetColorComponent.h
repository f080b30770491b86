#pragma once

#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/core/Behaviour.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventData.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/LayoutGroup.h"

class TintPicker;

// A colour-picker panel's row of preset colours: squares tapped to reuse a colour, with optional
// buttons to set the selected square to the panel's colour, add it, remove the selected square,
// save and load the row. The row lives in the settings store under one text value.
class PresetColorComponent : public engine::Behaviour {
public:
    struct ButtonGroup {
        bool HasSetButton = true;
        engine::Ref<engine::Button> SetPresetColorButton;
        bool HasAddButton = false;
        engine::Ref<engine::Button> AddPresetColorButton;
        bool HasRemoveButton = false;
        engine::Ref<engine::Button> RemovePresetColorButton;
        bool HasSaveButton = false;
        engine::Ref<engine::Button> SavePresetsButton;
        bool HasLoadButton = false;
        engine::Ref<engine::Button> LoadPresetsButton;
    };

    bool m_Enable = true;
    int m_MaxPresetNum = 12;
    engine::Ref<TintPicker> m_ColorPicker;
    engine::Ref<engine::RectTransform> m_PresetColorContainer;
    std::vector<engine::Ref<engine::Image>> presetColorImages;
    engine::Ref<engine::RectTransform> m_Selector;
    engine::Ref<engine::Image> m_Cursor;
    bool m_ShowColorPickerCursor = false;
    ButtonGroup m_ButtonGroup;
    std::vector<engine::Color> m_PresetColors;
    engine::Ref<engine::GridLayoutGroup> layout;
    std::string m_PrefKey = "Default_TKP_PresetColors";
    bool m_AutoSave = true;
    bool m_AutoLoad = true;

    engine::Image* SelectedPreset() const { return _currentSelected.Get(); }

    void SetSelectedColorAsPreset();
    void AddPresetByCurrentPickedColor();
    void RemoveSelectedPreset();
    void SavePresetsPP(const std::string& key);
    int _LoadPresetPP(const std::string& key);
    void LoadPresetsPP(const std::string& key) { _LoadPresetPP(key); }
    void CreatePresetImages(const std::vector<engine::Color>& colors);
    engine::Image* CreatePresetImage(engine::Color color);
    void ClearPresetImages();
    // The squares under the container when the list is still empty (the panel's set-up asks).
    void FillImagesFromContainer();

protected:
    void Start() override;
    void LateUpdate() override;

private:
    void Select(engine::Image* image);
    void SaveIfAuto();
    bool IsPanelsOwnRow() const;

    engine::Ref<engine::Image> _currentSelected;
    engine::PointerEventData _cursor;
    std::vector<engine::RaycastResult> _objectsHit;
};
