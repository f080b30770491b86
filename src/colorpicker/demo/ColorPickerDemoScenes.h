#pragma once

// The colour-picker demonstration scenes "TintPickerDemo", "VerySimpleExample" and
// "MultipleColorPickersTest"; Space opens a panel and Escape closes it in each.
namespace ColorPickerDemoScenes {

void Register();

}  // namespace ColorPickerDemoScenes
