/*
 * Saves the rectangle and scale in Awake, switches the canvas to world space in Start, then writes
 * the saved values back. Without a RectTransform m_Saved stays false, and Start changes only the
 * render mode.
 */
#include "design/drawing/WorldSpaceRender.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Nimbo::Vellic::Logic {

void WorldSpaceRender::Awake() {
    auto* rect = dynamic_cast<engine::RectTransform*>(transform());
    if (!rect) return;
    m_Layout = rect->Layout();
    m_Scale = rect->localScale();
    m_Saved = true;
}

void WorldSpaceRender::Start() {
    if (auto* canvas = GetComponent<engine::Canvas>()) canvas->renderMode(engine::RenderMode::WorldSpace);
    auto* rect = dynamic_cast<engine::RectTransform*>(transform());
    if (!m_Saved || !rect) return;
    rect->Layout(m_Layout);
    rect->localScale(m_Scale);
}

}  // namespace Nimbo::Vellic::Logic
