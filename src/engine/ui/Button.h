#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

// Raises onClick when tapped (press and release on it without a drag) or submitted.
class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    UIEvent<>& onClick() { return m_OnClick; }

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSubmit(BaseEventData& eventData) override;

private:
    void Press();
    UIEvent<> m_OnClick;
};

}  // namespace engine
