#pragma once

#include "engine/core/Behaviour.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "ui/DButton.h"

// The controls of the GIF library's result-offset bar, set by its template; the library drives
// them (the slider picks the first result of the page, the texts show the chosen offset, the
// page's range and the highest reachable result).
class GifSearchResultOffsetSlider : public engine::Behaviour {
public:
    engine::Ref<engine::Slider> m_Slider;
    engine::Ref<engine::Text> m_Current;
    engine::Ref<engine::Text> m_Max;
    engine::Ref<engine::Text> m_Min;
    float m_AnimationPosY = 0;
    // Shown only while the bar covers a sub-bar.
    engine::Ref<DButton> m_DButtonBack;
};
