#pragma once

// The colour-pick screen, the scene "ColorPicker": the live camera under a colour-picker panel
// with its sampling square, and the top bar of RealColorPicker. Called once at start-up, after the
// picker's templates.
namespace ColorPickScreen {

void Register();

}  // namespace ColorPickScreen
