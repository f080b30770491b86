#pragma once

#include "engine/Object.h"
#include "engine/graphics/Texture2D.h"

// The pictures of the colour-picker templates, drawn by code: palettes to touch a colour on,
// gradient bars whose red channel is the brightness or alpha they stand for, and the marks.
namespace PalettePictures {

// Hue across, saturation upwards (white at the bottom), full brightness.
engine::Ref<engine::Texture2D> HueSaturation(int size);
// A hue-saturation disc (hue round, saturation outwards); transparent outside the disc.
engine::Ref<engine::Texture2D> HueWheel(int size);
// Hue across, brightness upwards, full saturation.
engine::Ref<engine::Texture2D> HueValue(int size);
// Grey from black at the bottom to white at the top.
engine::Ref<engine::Texture2D> Ramp(int width, int height);
// The ramp with transparent gaps every gapEvery rows.
engine::Ref<engine::Texture2D> SteppedRamp(int width, int height, int gapEvery);
// A ring for the colour cursor.
engine::Ref<engine::Texture2D> Ring(int size, int thickness);
// A square outline, for sliced frames.
engine::Ref<engine::Texture2D> Frame(int size, int thickness);

// Hue, saturation and value in 0..1 to an opaque colour.
engine::Color FromHsv(float h, float s, float v);

}  // namespace PalettePictures
