#pragma once

#include "ui/templates/TemplateParts.h"

// The look and timing of a screen's start cover; each screen passes its own.
struct CoverStyle {
    engine::Color background{0.07f, 0.08f, 0.11f, 1};
    TemplateParts::TextStyle title{120, {1, 1, 1, 1}, engine::TextAnchor::MiddleCenter};
    TemplateParts::TextStyle subtitle{44, {0.78f, 0.84f, 0.95f, 1}, engine::TextAnchor::MiddleCenter};
    TemplateParts::TextStyle studio{32, {0.6f, 0.62f, 0.68f, 1}, engine::TextAnchor::MiddleCenter};
    engine::Vector2 titleSize{1000, 180};
    float titleY = 120;
    engine::Vector2 subtitleSize{1000, 80};
    float subtitleY = -20;
    engine::Vector2 studioSize{1000, 60};
    // Above the bottom edge.
    float studioY = 120;
    // The forced countdown every cover has, so that a readiness signal that never comes cannot
    // keep the screen hidden.
    float forceStartByCountdown = 8;
    float minAnimationDelay = 0;
    bool disableRaycastTargetOnReady = true;
};
