/*
 * Opens a compact panel when its object is enabled, then lets Escape close it and Space open
 * another. CreatePicker serves both openings, and the picker field decides which of the two keys
 * counts.
 */
#include "colorpicker/demo/MultipleColorPickersTest.h"

#include <algorithm>

#include "colorpicker/TintPickerTemplates.h"
#include "foundation/UnifyInputUtil.h"

using Drov::Util::UnifyInputUtil;

void MultipleColorPickersTest::OnEnable() { CreatePicker(); }

void MultipleColorPickersTest::CreatePicker() {
    TintPicker* created = TintPicker::Create(TintPickerTemplates::kCompact);
    if (!created) return;
    picker = created;
    created->Setup(gradientBarUsage, hasDropper, {});
    created->ToggleDraggable(true);
    if (!textures.empty()) {
        // With 3 textures an index of 5 gives 2 and -1 gives 0. An empty list is skipped because
        // its upper bound of -1 would lie below the lower one.
        const int index = std::clamp(colorSpaceTextureIndex, 0, static_cast<int>(textures.size()) - 1);
        created->ChangePaletteColorTexture(textures[index].Get());
    }
    if (panelWidth < 0) created->SetPanelWidth(0.9f);
    else created->SetPanelWidth(panelWidth);
    created->SetContainerScale(scale);
}

void MultipleColorPickersTest::Update() {
    // The scene's keys: Escape closes this object's panel, Space makes a new one.
    if (picker && UnifyInputUtil::GetKeyDown(engine::KeyCode::Escape)) {
        picker->Close();
        picker = {};
    } else if (!picker && UnifyInputUtil::GetKeyDown(engine::KeyCode::Space)) {
        CreatePicker();
    }
}
