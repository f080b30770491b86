#pragma once

#include "design/DesignTemplateParts.h"
#include "engine/Color.h"
#include "engine/Vector.h"

// Look of the image editor's template, on the 1080 x 1920 reference canvas: a panel near the
// bottom with the two sliders and a row of four buttons.
namespace SimpleImageEditStyle {

inline constexpr engine::Vector2 kPanelSize{1080, 560};
// The panel stands above the bottom row of the screen under it: the camera screen's shutter stays on
// show there during a photo preview and would cover the buttons.
inline constexpr float kPanelBottom = 320;
inline constexpr engine::Color kPanelColor{0, 0, 0, 0.55f};

inline constexpr engine::Vector2 kCaptionSize{400, 60};
inline constexpr int kCaptionFontSize = 40;
inline constexpr engine::Color kCaptionColor{1, 1, 1, 1};
inline constexpr float kCaptionX = -300;
inline constexpr float kRotateRowY = 190;
inline constexpr float kScaleRowY = 60;
inline constexpr float kSliderX = 160;

inline const DesignTemplateParts::SliderLook kSlider{
    {560, 24}, {56, 40}, {1, 1, 1, 0.35f}, {0.22f, 0.52f, 0.93f, 1}, {1, 1, 1, 1}};
// The whole circle, in degrees; a picture turned below 0 reads its angle from 0 to 360.
inline constexpr float kRotateMin = 0;
inline constexpr float kRotateMax = 360;
// In whole percent.
inline constexpr float kScaleMin = 10;
inline constexpr float kScaleMax = 400;

inline constexpr engine::Vector2 kButtonSize{230, 110};
inline constexpr float kButtonRowY = -150;
inline constexpr float kButtonStep = 255;
inline constexpr int kButtonFontSize = 34;
inline constexpr engine::Color kButtonColor{0.22f, 0.52f, 0.93f, 1};
inline constexpr engine::Color kOkButtonColor{0.18f, 0.68f, 0.36f, 1};
inline constexpr engine::Color kButtonTextColor{1, 1, 1, 1};

// Texts the background buttons hand to the owner: the in-app gallery or the device gallery.
inline constexpr const char* kBackgroundInApp = "InApp";
inline constexpr const char* kBackgroundDevice = "Device";

}  // namespace SimpleImageEditStyle
