/*
 * Polls the key every frame; key and button presses share one path to listeners.
 */
#include "design/drawing/EscapeEvent.h"

#include "engine/input/Input.h"

namespace Nimbo::Vellic::Logic {

void EscapeEvent::OnEscapeClick() { onEscape.Invoke(); }

void EscapeEvent::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) OnEscapeClick();
}

}  // namespace Nimbo::Vellic::Logic
