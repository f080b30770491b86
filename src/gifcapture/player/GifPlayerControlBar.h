#pragma once

#include "engine/core/Behaviour.h"
#include "engine/ui/RectTransform.h"
#include "ui/DButton.h"
#include "ui/DLabel.h"

// The GIF viewer's control bar: the parts its template fills in; the viewer drives them.
class GifPlayerControlBar : public engine::Behaviour {
public:
    engine::Ref<engine::RectTransform> m_ContainerRT;
    engine::Ref<DLabel> m_LabelGifState;
    engine::Ref<DButton> m_DBtnPlay, m_DBtnPause, m_DBtnSize, m_DBtnRotate, m_DBtnClose;
};
