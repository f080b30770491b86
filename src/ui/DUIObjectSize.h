/*
 * Declares a component that sizes its object once on start, and again whenever SetUI is called
 * while it exists.
 */
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIEvent.h"

// Sizes a UI object as a fraction of the screen, optionally square; anchors and position stay.
class DUIObjectSize : public engine::Behaviour {
public:
    // The number itself is passed to ScreenRate::Fill, so these values must keep their meaning
    // there.
    enum class ConstraintSquare { None = 0, Square_SmallerLength = 1, Square_BiggerLength = 2 };

    engine::Ref<engine::RectTransform> canvasRectT;
    float m_StartDelay = 0;
    float m_FillRateX = 0;
    // Zero or less leaves the axis at defaultSizeDelta.
    float m_FillRateY = 0;
    ConstraintSquare m_Square = ConstraintSquare::None;
    engine::UIEvent<> m_OnExecuted;
    bool m_ShouldDestroy = false;
    engine::Ref<engine::RectTransform> rectTransform;
    engine::Vector2 defaultSizeDelta;

    void SetUI(float delay = 0);

protected:
    void Start() override { SetUI(m_StartDelay); }

private:
    engine::Routine Run(float delay);
    void Apply();
};
