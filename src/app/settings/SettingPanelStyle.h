#pragma once

#include "ui/templates/TemplateParts.h"

// The look of the settings panel: sizes in canvas units of a 1080 x 1920 screen, colours, fonts.
namespace SettingPanelStyle {

inline constexpr engine::Color kDim{0, 0, 0, 0.45f};
inline constexpr engine::Color kPanel{0.10f, 0.11f, 0.14f, 0.97f};
inline constexpr engine::Color kRowButton{0.20f, 0.22f, 0.28f, 1};
inline constexpr engine::Color kLinkButton{0.16f, 0.42f, 0.80f, 1};
inline constexpr engine::Color kCloseButton{0.55f, 0.20f, 0.22f, 1};
inline constexpr engine::Color kSegment{0.26f, 0.28f, 0.34f, 1};
inline constexpr engine::Color kMarker{0.35f, 0.75f, 1.0f, 1};

// Rows run down from the top edge, each kRowStep below the previous one.
inline constexpr float kTop = 70;
inline constexpr float kRowStep = 118;
inline constexpr float kCaptionStep = 58;
inline constexpr engine::Vector2 kRowButtonSize{570, 96};
inline constexpr engine::Vector2 kCaptionSize{570, 50};
inline constexpr engine::Vector2 kSegmentSize{128, 76};
inline constexpr float kSegmentStep = 142;
inline constexpr engine::Vector2 kMarkerSize{128, 8};
inline constexpr float kMarkerBelow = 46;
inline constexpr float kSelectorTime = 0.2f;
inline constexpr engine::Vector2 kLinkButtonSize{180, 90};
inline constexpr float kLinkButtonStep = 195;
inline constexpr engine::Vector2 kCloseButtonSize{570, 96};
inline constexpr float kCloseBottom = 60;

inline constexpr TemplateParts::TextStyle kRowText{34, {1, 1, 1, 1}, engine::TextAnchor::MiddleCenter};
inline constexpr TemplateParts::TextStyle kCaptionText{30, {0.75f, 0.8f, 0.9f, 1}, engine::TextAnchor::MiddleLeft};
inline constexpr TemplateParts::TextStyle kSegmentText{26, {1, 1, 1, 1}, engine::TextAnchor::MiddleCenter};
inline constexpr TemplateParts::TextStyle kLinkText{26, {1, 1, 1, 1}, engine::TextAnchor::MiddleCenter};

// Column counts offered by the GIFs-per-row selector, and quality levels.
inline constexpr int kColumnSegments = 4;
inline constexpr int kQualitySegments = 3;
inline constexpr int kLinkButtons = 3;

}  // namespace SettingPanelStyle
