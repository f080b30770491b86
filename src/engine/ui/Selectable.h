#pragma once

#include "engine/Color.h"
#include "engine/core/Behaviour.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

class Graphic;

struct ColorBlock {
    Color normalColor = Color::white();
    Color highlightedColor{0.9607843f, 0.9607843f, 0.9607843f, 1};
    Color pressedColor{0.7843137f, 0.7843137f, 0.7843137f, 1};
    Color selectedColor{0.9607843f, 0.9607843f, 0.9607843f, 1};
    Color disabledColor{0.7843137f, 0.7843137f, 0.7843137f, 0.5019608f};
    float colorMultiplier = 1;
    float fadeDuration = 0.1f;
};

// The common ground of controls: it can be switched off (directly or by a canvas group), it is
// selected when pressed, and it tints its target graphic by its state.
class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    enum class Transition { None = 0, ColorTint = 1 };
    enum class SelectionState { Normal = 0, Highlighted = 1, Pressed = 2, Selected = 3, Disabled = 4 };

    bool interactable() const { return m_Interactable; }
    void interactable(bool value);
    Graphic* targetGraphic() const;
    void targetGraphic(Graphic* graphic);
    Transition transition() const { return m_Transition; }
    void transition(Transition transition) { m_Transition = transition; }
    const ColorBlock& colors() const { return m_Colors; }
    void colors(const ColorBlock& colors);

    // Interactable itself and not switched off by a canvas group above it.
    bool IsInteractable() const;
    SelectionState currentSelectionState() const;
    void Select();

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnSelect(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // Fades to the state's tint over the colour block's fade duration, or lands at once.
    void ApplyState(bool instant = false);

private:
    bool m_Interactable = true;
    Ref<Graphic> m_TargetGraphic;
    Transition m_Transition = Transition::ColorTint;
    ColorBlock m_Colors;
    bool m_PointerInside = false;
    bool m_PointerDown = false;
    bool m_HasSelection = false;
};

}  // namespace engine
