#pragma once

#include "gifcapture/GifCaptureParts.h"

// The look of the hub and its two capture panels: canvas units of the 1080 x 1920 reference
// screen, measured from the bottom of the screen, and colours.
namespace GifCapturePanelStyle {

inline constexpr engine::Color kBar{0.07f, 0.08f, 0.10f, 0.88f};
inline constexpr engine::Color kSettingBack{0.10f, 0.11f, 0.14f, 0.94f};
inline constexpr engine::Color kRecord{0.86f, 0.18f, 0.22f, 1};
inline constexpr engine::Color kShutter{0.95f, 0.95f, 0.95f, 1};
inline constexpr engine::Color kCancel{0.40f, 0.42f, 0.48f, 1};
inline constexpr engine::Color kFinish{0.20f, 0.66f, 0.36f, 1};
inline constexpr engine::Color kSmallButton{0.22f, 0.24f, 0.30f, 1};
inline constexpr engine::Color kToolbarButton{0.16f, 0.42f, 0.80f, 1};
inline constexpr engine::Color kStatusBar{0.86f, 0.18f, 0.22f, 0.92f};
inline constexpr engine::Color kIcon{1, 1, 1, 1};
inline constexpr engine::Color kToggleOff{0.30f, 0.32f, 0.38f, 1};
inline constexpr engine::Color kToggleOn{0.35f, 0.75f, 1.0f, 1};

// The hub's moving part: a bar at the bottom, the tabs above the capture panels' basic panels.
inline constexpr engine::Vector2 kHubSize{1080, 380};
inline constexpr engine::Vector2 kTabsAt{-90, 320};
inline constexpr engine::Vector2 kToolbarButtonSize{200, 70};
inline constexpr engine::Vector2 kToolbarButtonAt{420, 320};
inline constexpr engine::Vector2 kStatusBarSize{1080, 90};
inline constexpr engine::Vector2 kStatusIconSize{40, 40};
inline constexpr float kStatusIconStep = 60;

inline constexpr GifCaptureParts::SelectorStyle kTabs{{240, 70}, 250, {0.20f, 0.22f, 0.28f, 1}, {0.35f, 0.75f, 1.0f, 1},
                                                      {240, 8}, 42, 0.2f, {30, {1, 1, 1, 1}, engine::TextAnchor::MiddleCenter}};

// Basic panel: the main button in the middle, settings on the left, back on the right, the
// progress bar above them.
inline constexpr engine::Vector2 kBasicSize{1080, 270};
inline constexpr engine::Vector2 kMainButtonSize{170, 170};
inline constexpr engine::Vector2 kMainButtonAt{0, 30};
inline constexpr engine::Vector2 kSideButtonSize{150, 110};
inline constexpr engine::Vector2 kSmallButtonSize{150, 90};
inline constexpr float kSmallButtonX = 440;
inline constexpr float kSmallButtonY = 70;
inline constexpr GifCaptureParts::SliderStyle kProgress{{900, 16}, {0.25f, 0.27f, 0.32f, 1}, {0.86f, 0.18f, 0.22f, 1},
                                                        {1, 1, 1, 0}, 1, {1, {1, 1, 1, 0}, engine::TextAnchor::MiddleLeft}};
inline constexpr float kProgressAt = 225;

// Setting panel: rows of caption and control from its top edge, above the bar.
inline constexpr engine::Vector2 kSettingSize{1080, 740};
inline constexpr float kSettingBottom = 380;
inline constexpr float kRowTop = 60;
inline constexpr float kRowStep = 112;
inline constexpr float kCaptionX = -510;
inline constexpr engine::Vector2 kCaptionSize{260, 60};
inline constexpr float kControlX = 130;
inline constexpr GifCaptureParts::SliderStyle kSlider{{560, 30}, {0.25f, 0.27f, 0.32f, 1}, {0.35f, 0.75f, 1.0f, 1},
                                                      {1, 1, 1, 1}, 46, {30, {1, 1, 1, 1}, engine::TextAnchor::MiddleLeft}};
inline constexpr GifCaptureParts::SelectorStyle kSelector{{150, 64}, 160, {0.26f, 0.28f, 0.34f, 1},
                                                          {0.35f, 0.75f, 1.0f, 1}, {150, 8}, 40, 0.2f,
                                                          {26, {1, 1, 1, 1}, engine::TextAnchor::MiddleCenter}};
inline constexpr engine::Vector2 kToggleSize{120, 64};

inline constexpr GifCaptureParts::TextStyle kCaption{30, {0.78f, 0.82f, 0.90f, 1}, engine::TextAnchor::MiddleLeft};
inline constexpr GifCaptureParts::TextStyle kButtonText{32, {1, 1, 1, 1}, engine::TextAnchor::MiddleCenter};
inline constexpr GifCaptureParts::TextStyle kShutterText{40, {0.1f, 0.1f, 0.1f, 1}, engine::TextAnchor::MiddleCenter};

// Slider ranges of the settings.
inline constexpr float kFpsMin = 5, kFpsMax = 30;
inline constexpr float kIntervalMin = 0.1f, kIntervalMax = 5;
inline constexpr float kMaxPicsMin = 2, kMaxPicsMax = 20;

}  // namespace GifCapturePanelStyle
