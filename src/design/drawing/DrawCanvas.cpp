/*
 * Awake marks a later instance as the duplicate, and its Start, which runs afterwards, repairs the
 * kept canvas before the duplicate goes.
 */
#include "design/drawing/DrawCanvas.h"

#include "design/drawing/KeptInstance.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"

namespace Nimbo::Vellic::Logic {

void DrawCanvas::Awake() { m_Duplicate = !KeepFirstInstance(s_Instance, this); }

void DrawCanvas::Start() {
    if (!m_Duplicate) return;
    DrawCanvas* kept = s_Instance.Get();
    auto* canvas = kept ? kept->GetComponent<engine::Canvas>() : nullptr;
    // A camera the kept canvas still has is left alone.
    if (canvas && !canvas->worldCamera()) canvas->worldCamera(engine::Camera::main());
    Destroy(gameObject());
}

}  // namespace Nimbo::Vellic::Logic
