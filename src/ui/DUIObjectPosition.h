#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIEvent.h"

// Places a UI object at a fraction of the half screen from its parent's centre and, optionally,
// sizes it as a fraction of the screen, keeping a picture's aspect ratio and capping it.
class DUIObjectPosition : public engine::Behaviour {
public:
    enum class ConstraintSquare { None = 0, Square_SmallerLength = 1, Square_BiggerLength = 2 };

    engine::Ref<engine::RectTransform> canvasRectT;
    float m_StartDelay = 0;
    bool m_ForceCenterMiddle = true;
    bool m_EnablePosition = true;
    bool m_StaticX = false;
    bool m_StaticY = false;
    float m_PositionRateX = 0;
    float m_PositionRateY = 0;
    float m_PaddingX = 0;
    float m_PaddingY = 0;
    bool m_EnableFillRate = false;
    bool m_Proportional = false;
    engine::Ref<engine::Image> m_ProportionalRefImage;
    engine::Ref<engine::RawImage> m_ProportionalRefRawImage;
    bool m_ConstraintWH = false;
    float m_FillRateX = 0;
    float m_FillRateY = 0;
    ConstraintSquare m_Square = ConstraintSquare::None;
    engine::UIEvent<> m_OnPositionDone;
    bool m_ShouldDestroy = false;
    engine::Ref<engine::RectTransform> rectTransform;
    engine::Vector2 defaultSizeDelta;

    // Runs the placement after the delay (at once for none).
    void SetUI(float delay = 0);

protected:
    void Start() override { SetUI(m_StartDelay); }

private:
    engine::Routine Run(float delay);
    void Apply();
    void ApplySize(engine::Vector2 scale);
    // The reference picture's size, 0 x 0 for none.
    engine::Vector2 PictureSize();
};
