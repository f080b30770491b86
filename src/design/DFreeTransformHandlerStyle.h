#pragma once

#include "engine/Color.h"
#include "engine/Vector.h"

// Look of the gizmo's template, on the 1080 x 1920 reference canvas: the frame with four corner
// and four side handles and the rotate handle, a row of item controls along the top, the text
// buttons below it, the side bar on the right and the trash bin at the bottom.
namespace DFreeTransformHandlerStyle {

inline constexpr engine::Color kFrameColor{1, 1, 1, 0.12f};
inline constexpr engine::Vector2 kFrameStartSize{300, 300};
inline constexpr engine::Vector2 kCornerSize{56, 56};
inline constexpr engine::Color kCornerColor{1, 1, 1, 0.9f};
inline constexpr engine::Vector2 kSideSize{44, 44};
inline constexpr engine::Color kSideColor{0.85f, 0.85f, 0.85f, 0.9f};
inline constexpr engine::Vector2 kRotateHandleSize{72, 72};
inline constexpr engine::Color kRotateHandleColor{0.22f, 0.52f, 0.93f, 1};
// Clear of the top-right corner handle.
inline constexpr float kHandleOffsetX = 80;
inline constexpr float kHandleOffsetY = 80;

inline constexpr engine::Vector2 kTrashBinSize{200, 200};
inline constexpr float kTrashBinY = 160;
inline constexpr engine::Color kTrashNormal{1, 1, 1, 0.45f};
inline constexpr engine::Color kTrashHover{0.9f, 0.15f, 0.15f, 0.85f};

inline constexpr engine::Vector2 kControlSize{140, 90};
inline constexpr float kControlRowY = -170;
inline constexpr float kTextRowY = -275;
inline constexpr float kControlStep = 150;
inline constexpr int kControlFontSize = 26;
inline constexpr engine::Color kControlColor{0.15f, 0.15f, 0.15f, 0.8f};
inline constexpr engine::Color kControlOnColor{0.22f, 0.52f, 0.93f, 1};
inline constexpr engine::Color kControlTextColor{1, 1, 1, 1};

inline constexpr engine::Vector2 kSideBarButtonSize{170, 90};
inline constexpr float kSideBarX = -110;
inline constexpr float kSideBarTopY = 300;
inline constexpr float kSideBarStep = 110;

}  // namespace DFreeTransformHandlerStyle
