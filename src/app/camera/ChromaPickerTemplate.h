#pragma once

// The colour picker the camera screen opens, "Prefabs/TintPickerUGUI_Extends_Prefab": the fitted
// picker with its sampling square, a button that copies the hex text, and the chroma-key add-on
// (strength slider and value, on/off with its state, edit background, key colour) above the
// palette. Registered with the camera screen's templates, after the picker's own.
namespace ChromaPickerTemplate {

void Register();

}  // namespace ChromaPickerTemplate
