/*
 * Holds the settings from which a canvas's scale factor is worked out. The accessors read and
 * store plain values, and FactorFor hands the current ones, with a screen size, to
 * CanvasScaleFactor, which does the arithmetic. No result is cached here, so a changed setting
 * counts from the next FactorFor call.
 */
#pragma once

#include "engine/Vector.h"
#include "engine/core/Behaviour.h"
#include "engine/ui/RectLayout.h"

namespace engine {

// Sets its canvas's scale factor from the screen size: constant, or matched against a
// reference resolution by width, height or a blend of both.
class CanvasScaler : public Behaviour {
public:
    using ScaleMode = CanvasScaleMode;

    ScaleMode uiScaleMode() const { return m_Mode; }
    void uiScaleMode(ScaleMode mode) { m_Mode = mode; }
    Vector2 referenceResolution() const { return m_ReferenceResolution; }
    void referenceResolution(Vector2 resolution) { m_ReferenceResolution = resolution; }
    ScreenMatchMode screenMatchMode() const { return m_MatchMode; }
    void screenMatchMode(ScreenMatchMode mode) { m_MatchMode = mode; }
    float matchWidthOrHeight() const { return m_Match; }
    // Stored as given: nothing here clamps it before it reaches CanvasScaleFactor.
    void matchWidthOrHeight(float match) { m_Match = match; }
    float scaleFactor() const { return m_ScaleFactor; }
    void scaleFactor(float factor) { m_ScaleFactor = factor; }
    float referencePixelsPerUnit() const { return m_ReferencePixelsPerUnit; }
    // Takes no part in FactorFor, so changing it leaves the factor alone.
    void referencePixelsPerUnit(float value) { m_ReferencePixelsPerUnit = value; }

    float FactorFor(Vector2 screenSize) const {
        return CanvasScaleFactor(screenSize, m_ReferenceResolution, m_Mode, m_MatchMode, m_Match, m_ScaleFactor);
    }

private:
    ScaleMode m_Mode = ScaleMode::ConstantPixelSize;
    Vector2 m_ReferenceResolution{800, 600};
    ScreenMatchMode m_MatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float m_Match = 0;
    float m_ScaleFactor = 1;
    float m_ReferencePixelsPerUnit = 100;
};

}  // namespace engine
