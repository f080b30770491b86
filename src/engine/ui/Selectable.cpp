/*
 * Keeps pointer, selection and interactable changes as separate flags and works out a single state
 * from them whenever the tint is applied. Event handlers therefore only set their flag and call
 * ApplyState, which fades the target graphic to the colour of the resulting state.
 */
#include "engine/ui/Selectable.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Selectable::Awake() {
    // A graphic assigned earlier is kept.
    if (!m_TargetGraphic) m_TargetGraphic = GetComponent<Graphic>();
}

// Appearing and disappearing show the state at once; only changes seen on screen fade.
void Selectable::OnEnable() { ApplyState(true); }

void Selectable::OnDisable() {
    // Cleared so that the control does not come back highlighted or pressed when enabled again.
    m_PointerInside = m_PointerDown = false;
    ApplyState(true);
}

Graphic* Selectable::targetGraphic() const { return m_TargetGraphic.Get(); }
void Selectable::targetGraphic(Graphic* graphic) {
    m_TargetGraphic = graphic;
    ApplyState(true);
}

void Selectable::interactable(bool value) {
    m_Interactable = value;
    if (!value) {
        // Switching off ends a press and gives up the selection, but only if this object holds it;
        // another control's selection stays.
        m_PointerDown = false;
        if (EventSystem* es = EventSystem::current(); es && es->currentSelectedGameObject() == gameObject()) {
            es->SetSelectedGameObject(nullptr);
        }
    }
    ApplyState();
}

void Selectable::colors(const ColorBlock& colors) {
    m_Colors = colors;
    ApplyState();
}

bool Selectable::IsInteractable() const { return m_Interactable && CanvasGroup::AllowsInteraction(transform()); }

Selectable::SelectionState Selectable::currentSelectionState() const {
    // The order of the tests is the precedence: a selected control under the pointer shows
    // Selected, not Highlighted, and a disabled one ignores all the other flags.
    if (!IsInteractable()) return SelectionState::Disabled;
    if (m_PointerDown) return SelectionState::Pressed;
    if (m_HasSelection) return SelectionState::Selected;
    if (m_PointerInside) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::ApplyState(bool instant) {
    Graphic* graphic = targetGraphic();
    // Without the tint transition the graphic's colour is left alone.
    if (!graphic || m_Transition != Transition::ColorTint) return;
    Color tint = m_Colors.normalColor;
    switch (currentSelectionState()) {
        case SelectionState::Highlighted: tint = m_Colors.highlightedColor; break;
        case SelectionState::Pressed: tint = m_Colors.pressedColor; break;
        case SelectionState::Selected: tint = m_Colors.selectedColor; break;
        case SelectionState::Disabled: tint = m_Colors.disabledColor; break;
        case SelectionState::Normal: break;
    }
    graphic->CrossFadeColor(tint * m_Colors.colorMultiplier, instant ? 0 : m_Colors.fadeDuration, true, true);
}

void Selectable::Select() {
    EventSystem* es = EventSystem::current();
    // A request made while the event system is already changing the selection is dropped.
    if (!es || es->alreadySelecting()) return;
    es->SetSelectedGameObject(gameObject());
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
    if (eventData.button != InputButton::Left) return;
    if (IsInteractable()) Select();
    // Set even when the control is not interactable; the state stays Disabled, as that is tested
    // first.
    m_PointerDown = true;
    ApplyState();
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
    if (eventData.button != InputButton::Left) return;
    // The selection outlasts the release, so a pressed control usually falls back to Selected
    // until OnDeselect.
    m_PointerDown = false;
    ApplyState();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    m_PointerInside = true;
    ApplyState();
}

void Selectable::OnPointerExit(PointerEventData&) {
    m_PointerInside = false;
    ApplyState();
}

void Selectable::OnSelect(BaseEventData&) {
    // Select() does not touch this flag; it follows the event system's select and deselect events.
    m_HasSelection = true;
    ApplyState();
}

void Selectable::OnDeselect(BaseEventData&) {
    m_HasSelection = false;
    ApplyState();
}

}  // namespace engine
