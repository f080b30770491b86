#include "design/drawing/CursorZoomCamera.h"

#include "design/drawing/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace Nimbo::Vellic::Logic {

void CursorZoomCamera::Start() {
    m_Magnifier = GetComponent<engine::Camera>();
    if (m_Magnifier) m_Offset = m_Magnifier->transform()->position();
}

void CursorZoomCamera::LateUpdate() {
    // The board comes a frame after the screen; its magnifier view then shows this camera's picture.
    if (!m_Cursor)
        if (engine::GameObject* go = engine::GameObject::Find("Cursor")) m_Cursor = go->transform();
    if (m_Magnifier && !m_Shown)
        if (auto* board = engine::Component::FindObjectOfType<GameManager>(); board && board->CursorZoomOutput) {
            board->CursorZoomOutput->texture(m_Magnifier->targetTexture());
            m_Shown = true;
        }
    if (!m_Cursor || !m_Magnifier) return;
    // Both cameras look at the same drawing, so the magnifier centres on the cursor at its own depth.
    const engine::Vector3 target = m_Cursor->position() + engine::Vector3{0, 0, m_Offset.z};
    const engine::Vector3 now = transform()->position();
    const float t = speed * engine::Time::deltaTime();
    transform()->position(now + (target - now) * (t > 1 ? 1 : t));
}

}  // namespace Nimbo::Vellic::Logic
