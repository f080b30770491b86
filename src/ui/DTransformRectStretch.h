#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/RectTransform.h"

// Stretches rectangles over their parents with margins, each time it is enabled.
class DTransformRectStretch : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::RectTransform>> m_RectTransforms;
    float m_Left = 0;
    float m_Right = 0;
    float m_Top = 0;
    float m_Bottom = 0;
    bool m_DestroyOnComplete = true;

    static void SetStretch(engine::RectTransform* rect, float left = 0, float right = 0, float top = 0, float bottom = 0);

protected:
    void OnEnable() override;
};
