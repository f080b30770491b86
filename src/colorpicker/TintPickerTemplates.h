#pragma once

// The colour-picker panel's templates, built by code: "TintPickerUGUI_Prefab" (the standard
// panel), "TintPickerUGUI_X_Prefab" (the compact one several of which share a screen, its palette
// with transparent areas picked through visible texels only) and the picker part of the camera
// screen's fitted panel (catalogue id 30). Each has a palette with alternatives, brightness and
// alpha bars, the A/R/G/B sliders, the hex field, the preset row and the sampling-square add-on.
namespace TintPickerTemplates {

constexpr const char* kStandard = "TintPickerUGUI_Prefab";
constexpr const char* kCompact = "TintPickerUGUI_X_Prefab";
// The add-on object that dresses the sampling square.
constexpr const char* kPickerRectAddOn = "PickerRect_AddOn";

void Register();

}  // namespace TintPickerTemplates
