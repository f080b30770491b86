/*
 * Turns left clicks and submits into one onClick event, raised only while the button is enabled
 * and interactable.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::Press() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    m_OnClick.Invoke();
}

void Button::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button == InputButton::Left) Press();
}

void Button::OnSubmit(BaseEventData&) { Press(); }

}  // namespace engine
