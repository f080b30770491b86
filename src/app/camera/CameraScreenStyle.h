#pragma once

#include "app/cover/CoverStyle.h"
#include "ui/templates/TemplateParts.h"
#include "engine/Color.h"
#include "engine/ui/LayoutMath.h"
#include "ui/DTopCanvas.h"

// The look and timing of the camera screen: sizes in canvas units of a 1080 x 1920 screen,
// colours, fonts, and the times of its toasts, countdown and animations.
namespace CameraScreenStyle {

inline constexpr engine::Vector2 kReferenceResolution{1080, 1920};
// Over the rig's preview (0) and component layer (2 or 3).
inline constexpr int kMainCanvasOrder = 5;
inline constexpr int kTopCanvasOrder = 10;

// Colours.
inline constexpr engine::Color kBar{0, 0, 0, 0.35f};
inline constexpr engine::Color kButton{0.16f, 0.17f, 0.21f, 0.85f};
inline constexpr engine::Color kIcon{1, 1, 1, 1};
inline constexpr engine::Color kShutter{1, 1, 1, 0.95f};
inline constexpr engine::Color kShutterRing{0.22f, 0.52f, 0.93f, 1};
inline constexpr engine::Color kMask{0, 0, 0, 0.55f};
inline constexpr engine::Color kEditBar{0.07f, 0.08f, 0.11f, 0.9f};
inline constexpr engine::Color kEditBlock{0, 0, 0, 0.01f};
inline constexpr engine::Color kSaveButton{0.22f, 0.52f, 0.93f, 1};
inline constexpr engine::Color kThumbnailBorder{1, 1, 1, 1};
inline constexpr engine::Color kSliderTrack{1, 1, 1, 0.3f};
inline constexpr engine::Color kSliderFill{0.22f, 0.52f, 0.93f, 1};
inline constexpr engine::Color kSliderHandle{1, 1, 1, 1};
inline constexpr engine::Color kEffectGlow{1, 1, 100.0f / 255, 0.35f};
inline constexpr engine::Color kNameBanner{0, 0, 0, 0.4f};
// An unavailable control and the switch button during a countdown.
inline constexpr engine::Color kUnavailableGrey{80.0f / 255, 80.0f / 255, 80.0f / 255, 1};
inline constexpr engine::Color kEffectOnIcon{1, 1, 100.0f / 255, 1};
inline constexpr engine::Color kDisabledCaptionGrey{0.35f, 0.35f, 0.35f, 1};

// Texts.
inline constexpr TemplateParts::TextStyle kCaption{30, {1, 1, 1, 1}, engine::TextAnchor::MiddleCenter};
inline constexpr TemplateParts::TextStyle kSmallCaption{26, {1, 1, 1, 1}, engine::TextAnchor::MiddleCenter};
inline constexpr TemplateParts::TextStyle kCameraCaption{34, {1, 1, 1, 1}, engine::TextAnchor::MiddleLeft};
inline constexpr TemplateParts::TextStyle kValueToast{96, {1, 1, 1, 1}, engine::TextAnchor::MiddleCenter};
inline constexpr TemplateParts::TextStyle kTimerDigits{360, {1, 1, 1, 0.9f}, engine::TextAnchor::MiddleCenter};
inline constexpr TemplateParts::TextStyle kEffectName{44, {1, 1, 1, 1}, engine::TextAnchor::MiddleCenter};
inline constexpr TemplateParts::TextStyle kArrow{72, {1, 1, 1, 1}, engine::TextAnchor::MiddleCenter};
// The effect arrows pulse towards white, so their glyphs are dark.
inline constexpr TemplateParts::TextStyle kArrowGlyph{72, {0.1f, 0.1f, 0.12f, 1}, engine::TextAnchor::MiddleCenter};

// The top bar: torch, flash, timer, camera caption.
inline constexpr float kTopBarHeight = 170;
inline constexpr engine::Vector2 kTopButton{150, 130};
inline constexpr float kTopButtonY = -85;
inline constexpr float kTopButtonStep = 170;
inline constexpr float kTopFirstX = 100;
inline constexpr engine::Vector2 kTopIcon{56, 56};
inline constexpr float kTopIconY = 18;
inline constexpr float kTopCaptionY = -38;
inline constexpr engine::Vector2 kCameraCaptionSize{360, 60};

// The bottom bar: thumbnail, shutter, switch camera; the effect and GIF buttons above it.
inline constexpr float kBottomBarHeight = 360;
inline constexpr float kBottomRowY = 190;
inline constexpr engine::Vector2 kShutterRingSize{230, 230};
inline constexpr engine::Vector2 kShutterSize{190, 190};
inline constexpr engine::Vector2 kSideButton{150, 150};
inline constexpr float kSideButtonX = 330;
inline constexpr engine::Vector2 kThumbnailFrame{120, 120};
inline constexpr engine::Vector2 kSmallButton{150, 110};
inline constexpr float kSmallRowY = 420;
inline constexpr float kEffectButtonX = -330;
inline constexpr float kGifButtonX = 330;
inline constexpr engine::Vector2 kEffectIcon{44, 44};
inline constexpr engine::Vector2 kGlowSize{170, 130};

// The GIF progress bar along the top edge of the bottom bar, and the mini menu's anchor on it.
inline constexpr float kGifBarHeight = 14;
inline constexpr float kGifBarY = kBottomBarHeight - kGifBarHeight;
inline constexpr engine::Color kGifBarTrack{1, 1, 1, 0.15f};

// Live-effect controls: previous/next arrows at the sides, the top slider above the shutter.
inline constexpr engine::Vector2 kArrowButton{120, 220};
inline constexpr float kArrowX = 70;
inline constexpr engine::Vector2 kEffectSliderTop{760, 60};
inline constexpr float kEffectSliderTopY = 540;
inline constexpr engine::Vector2 kEffectSlider{520, 50};
inline constexpr engine::Vector2 kSliderHandleSize{50, 50};
inline constexpr engine::Vector2 kNameBannerSize{900, 90};
inline constexpr float kNameBannerY = -260;

// Zoom and exposure sliders, down the right edge.
inline constexpr engine::Vector2 kSideSlider{520, 50};
inline constexpr float kSideSliderX = -70;
inline constexpr float kZoomSliderY = 200;
inline constexpr float kExposureSliderY = -360;

// The menus: left (settings and sounds) and right (save ratio, scale, developer controls).
inline constexpr engine::Vector2 kMenuButton{130, 130};
inline constexpr float kMenuY = -270;
inline constexpr float kMenuX = 90;
inline constexpr engine::Vector2 kMenuEntry{250, 96};
inline constexpr float kMenuEntryStep = 112;
inline constexpr float kMenuFirstEntryY = -150;
inline constexpr TemplateParts::ButtonStyle kMenuEntryStyle{kMenuEntry, kButton, kSmallCaption};
// The chroma switch's key-colour square and keying light, and the strength slider beside it.
inline constexpr engine::Vector2 kChromaSwatch{40, 40};
inline constexpr engine::Vector2 kChromaLight{18, 18};
inline constexpr engine::Color kChromaLightColor{0.2f, 1, 0.35f, 1};
inline constexpr engine::Vector2 kChromaSlider{300, 60};
inline constexpr float kChromaSliderX = 330;
inline constexpr TemplateParts::ButtonStyle kMenuMainStyle{kMenuButton, kButton, kArrow};

// The photo preview's edit bar.
inline constexpr float kEditBarHeight = 300;
inline constexpr TemplateParts::ButtonStyle kEditButton{{230, 130}, kButton, kCaption};
inline constexpr TemplateParts::ButtonStyle kSaveEditButton{{230, 130}, kSaveButton, kCaption};
inline constexpr float kEditButtonStep = 250;

// Toasts and their times.
inline constexpr engine::Vector2 kValueToastSize{900, 160};
inline constexpr float kValueToastY = 150;
inline constexpr engine::Vector2 kTimerSize{600, 500};
inline constexpr engine::Vector2 kStatusSize{860, 300};
inline constexpr TemplateParts::TextStyle kStatusText{44, {1, 1, 1, 0.9f}, engine::TextAnchor::MiddleCenter};
inline constexpr float kSavedToastTime = 2;
inline constexpr int kSavedToastWidth = 400;
inline constexpr float kRecordingToastTime = 3;
inline constexpr int kRecordingToastWidth = 420;
inline constexpr float kRatioToastTime = 1;
inline constexpr int kRatioToastWidth = 2000;
inline constexpr float kFinalSecond = 1;
inline constexpr float kThumbnailPopTime = 0.5f;
inline constexpr float kThumbnailPopDelay = 0.2f;
inline constexpr float kTorchRestoreDelay = 0.1f;
inline constexpr float kEffectNameFade = 0.5f;
inline constexpr float kEffectNameHold = 3;
inline constexpr float kEffectNameMaxAlpha = 225.0f / 255;

// Option lists (self-timer, save ratios, cameras).
inline constexpr engine::Color kListBackground{1, 1, 1, 0.3f};
inline constexpr engine::Color kListItemBackground{0.05f, 0.05f, 0.05f, 0.9f};
inline constexpr engine::Color kCameraIconTint{0.5f, 0.5f, 0.5f, 0.5f};
inline const engine::RectOffset kListPadding{10, 10, 250, 10};
inline constexpr engine::Vector2 kListSpacing{10, 10};
inline constexpr float kListSideGaps = 20;
inline constexpr float kCameraListGaps = 30;
inline constexpr float kTimerCellHeight = 100;
inline constexpr float kCameraCellHeight = 250;
inline constexpr float kCameraIconShare = 0.8f;

inline const CoverStyle kCover{};

// The top canvas's width in canvas units; the reference width before it exists.
inline float TopCanvasWidth() {
    DTopCanvas* top = DTopCanvas::Instance();
    return top ? top->SizeDeltaX() : kReferenceResolution.x;
}

}  // namespace CameraScreenStyle
