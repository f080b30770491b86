#pragma once

#include "app/cover/CoverStyle.h"
#include "ui/templates/TemplateParts.h"

// The look of the lobby: sizes in canvas units of a 1080 x 1920 screen, colours, fonts.
namespace LobbyStyle {

inline constexpr engine::Color kBackground{0.09f, 0.10f, 0.14f, 1};
// The GIF behind the buttons is dimmed so their captions stay readable.
inline constexpr engine::Color kBackgroundGifTint{1, 1, 1, 0.4f};
inline constexpr engine::Color kAccent{0.22f, 0.52f, 0.93f, 1};
inline constexpr int kTopCanvasOrder = 10;

inline constexpr engine::Vector2 kTitleSize{1000, 200};
inline constexpr float kTitleY = -260;  // below the top edge
inline constexpr TemplateParts::TextStyle kTitleText{120, {1, 1, 1, 1}, engine::TextAnchor::MiddleCenter};

// The big buttons, one column down the middle.
inline constexpr float kFirstButtonY = 330;
inline constexpr float kButtonStep = 230;
inline constexpr TemplateParts::ButtonStyle kMainButton{
    {760, 180}, kAccent, {54, {1, 1, 1, 1}, engine::TextAnchor::MiddleCenter}};
// The small buttons along the bottom: language and exit.
inline constexpr float kSmallButtonsY = 150;  // above the bottom edge
inline constexpr float kSmallButtonX = 210;
inline constexpr TemplateParts::ButtonStyle kSmallButton{
    {360, 120}, {0.24f, 0.26f, 0.32f, 1}, {40, {1, 1, 1, 1}, engine::TextAnchor::MiddleCenter}};

inline const CoverStyle kCover{};

}  // namespace LobbyStyle
