#pragma once

#include "engine/core/Behaviour.h"
#include "engine/ui/UIEvent.h"

namespace Nimbo::Vellic::Logic {

// Raises onEscape when the escape key, which is also the phone's back key, goes down, and when
// a button asks for it through OnEscapeClick.
class EscapeEvent : public engine::Behaviour {
public:
    engine::UIEvent<> onEscape;

    void OnEscapeClick();

protected:
    void Update() override;
};

}  // namespace Nimbo::Vellic::Logic
