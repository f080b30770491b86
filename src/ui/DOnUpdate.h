#pragma once

#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/ui/UIEvent.h"

// Runs an action and an event every frame unless paused.
class DOnUpdate : public engine::Behaviour {
public:
    std::function<void()> m_OnUpdate;
    engine::UIEvent<> m_OnUpdateEvent;
    bool m_IsPaused = false;

protected:
    void Update() override {
        if (m_IsPaused) return;
        if (m_OnUpdate) m_OnUpdate();
        m_OnUpdateEvent.Invoke();
    }
};
