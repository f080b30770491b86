#pragma once

#include "engine/Color.h"
#include "engine/Vector.h"

// Sizes, places and colours of the QR screen, on a portrait canvas of 1080 x 1920 reference units;
// positions are from the canvas centre.
namespace QRScreenStyle {

inline constexpr engine::Vector2 kReference{1080, 1920};
// The canvas of toasts and dialogs, over the panels.
inline constexpr int kTopCanvasOrder = 100;

// Colours.
inline const engine::Color kBackdrop{0.08f, 0.09f, 0.11f, 1};
inline const engine::Color kButton{0.22f, 0.52f, 0.93f, 1};
inline const engine::Color kButtonText{1, 1, 1, 1};
inline const engine::Color kField{0.94f, 0.94f, 0.94f, 1};
inline const engine::Color kFieldText{0.1f, 0.1f, 0.1f, 1};
inline const engine::Color kHint{0.5f, 0.5f, 0.5f, 1};
inline const engine::Color kScanFrame{1, 1, 1, 0.12f};
inline const engine::Color kScanLine{0.2f, 0.95f, 0.45f, 0.9f};
inline const engine::Color kTorchOn{1, 0.85f, 0.2f, 1};
inline const engine::Color kTorchOff{0.55f, 0.55f, 0.55f, 1};
inline const engine::Color kLogoPlaceholder{0.8f, 0.8f, 0.8f, 1};

// Text.
inline constexpr int kFontSize = 40;
inline constexpr int kInfoFontSize = 34;
inline constexpr float kTextInset = 20;

// Controls.
inline constexpr engine::Vector2 kButtonSize{300, 110};
inline constexpr engine::Vector2 kWideButtonSize{460, 110};
inline constexpr engine::Vector2 kFieldSize{960, 120};
inline constexpr engine::Vector2 kIconButtonSize{140, 140};
inline constexpr float kColumnGap = 330;  // between the centres of three buttons in a row
inline constexpr float kPairGap = 250;    // half the distance between two buttons in a row

// Reader.
inline constexpr engine::Vector2 kScanFrameSize{760, 760};
inline constexpr float kScanFrameY = 200;
inline constexpr engine::Vector2 kScanLineSize{720, 8};
inline constexpr float kScanLineTravel = 360;  // up and down from the frame's middle
inline constexpr float kScanLineSeconds = 1.6f;
inline constexpr float kTopBarY = 850;
inline constexpr float kSideX = 360;
inline constexpr float kResultY = -360;
inline constexpr float kReaderActionsY = -520;
inline constexpr float kSwitchPanelY = -820;

// Creator.
inline constexpr float kInputY = 800;
inline constexpr float kCodeTypeY = 670;
inline constexpr float kTextActionsY = 540;
inline constexpr float kCodeY = 120;
inline constexpr engine::Vector2 kCodeBox{600, 600};
inline constexpr float kInfoY = -230;
inline constexpr engine::Vector2 kInfoSize{960, 100};
inline constexpr float kLogoY = -420;
inline constexpr engine::Vector2 kLogoBox{180, 180};
inline constexpr float kCodeActionsY = -640;
inline constexpr float kDropdownItemHeight = 90;
inline constexpr int kPlaceholderLogoSide = 64;
// Groups of the creator that scale in one after another when it shows.
inline constexpr float kGroupSeconds = 0.3f;
inline constexpr float kGroupDelayStep = 0.1f;

}  // namespace QRScreenStyle
