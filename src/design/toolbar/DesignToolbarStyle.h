#pragma once

#include "engine/Color.h"
#include "engine/Vector.h"

// Look of the toolbar templates on the 1080 x 1920 reference canvas: a column of buttons on the
// right with its pop-out panels, the bar along the bottom with the record button and the two
// thumbnails, and the recorder panel above the bar.
namespace DesignToolbarStyle {

inline constexpr engine::Vector2 kReference{1080, 1920};
// Below the screens' own canvases, so that their dialogs and bubbles show over the design.
inline constexpr int kDesignCanvasOrder = -20;
inline constexpr int kUICanvasOrder = -10;
inline constexpr engine::Color kBackground{32 / 255.0f, 32 / 255.0f, 32 / 255.0f, 1};

inline constexpr engine::Color kPanel{0.1f, 0.11f, 0.14f, 0.88f};
inline constexpr engine::Color kButton{0.24f, 0.27f, 0.33f, 1};
inline constexpr engine::Color kAccent{0.35f, 0.75f, 1.0f, 1};
inline constexpr engine::Color kText{1, 1, 1, 1};
inline constexpr int kFontSize = 30;
inline constexpr int kSmallFontSize = 26;

// The column of tool buttons.
inline constexpr engine::Vector2 kMainContainerAt{450, 150};
inline constexpr engine::Vector2 kMainPanelSize{150, 900};
inline constexpr engine::Vector2 kToolButtonSize{130, 110};
inline constexpr float kToolButtonStep = 125;

// Pop-out panels, placed beside the column.
inline constexpr engine::Vector2 kFontPanelSize{170, 900};
inline constexpr engine::Vector2 kFontSlotSize{160, 80};
inline constexpr float kFontSlotStep = 88;
inline constexpr int kFontPresetSize = 34;
inline constexpr engine::Vector2 kShapePanelSize{170, 960};
inline constexpr engine::Vector2 kShapePresetSize{130, 130};
inline constexpr float kShapeStep = 150;
inline constexpr engine::Vector2 kColorPanelSize{440, 900};
inline constexpr float kColorPickerScale = 0.55f;

// The bar along the bottom.
inline constexpr engine::Vector2 kBarSize{1080, 150};
inline constexpr engine::Vector2 kBarButtonSize{220, 110};
inline constexpr engine::Vector2 kThumbnailSize{110, 110};
inline constexpr engine::Vector2 kProgressSize{1000, 14};

// The recorder panel.
inline constexpr engine::Vector2 kRecorderPanelSize{960, 760};
inline constexpr float kRecorderPanelY = 260;
inline constexpr engine::Vector2 kRowButtonSize{280, 90};
inline constexpr engine::Vector2 kSliderSize{520, 40};

}  // namespace DesignToolbarStyle
