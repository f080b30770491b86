#pragma once

#include "camera/filters/FilterKind.h"
// Before the filter header, which uses the material only by name.
#include "engine/graphics/Material.h"
#include "camera/filters/ShaderCameraFilter.h"

// The wall of small screens of the older effect switcher: the frame repeated over "Tiles" screens
// across, with dark bezels and a bright band rolling down each screen at "Speed" screens a second.
// Only the older switcher uses it; both slots act at once when a slider changes them.
namespace filterkinds {
inline constexpr FilterKind kTechScreens{"TechScreens", "Lumora/Filters/TechScreens", {"_Tiles", "_Speed"}, true};
}  // namespace filterkinds

using CameraFilter_TechScreens = KindFilter<filterkinds::kTechScreens>;

// Registers the shader of the screens; again changes nothing.
void RegisterTechScreensShader();
