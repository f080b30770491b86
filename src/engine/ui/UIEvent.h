#pragma once

#include <functional>

#include "engine/core/Event.h"

namespace engine {

// A control's event (a click, a changed value): listeners by id, raised in the order they were
// added.
template <class... Args>
class UIEvent {
public:
    using Listener = std::function<void(Args...)>;
    int AddListener(Listener listener) { return m_Event.Add(std::move(listener)); }
    void RemoveListener(int id) { m_Event.Remove(id); }
    void RemoveAllListeners() { m_Event.Clear(); }
    void Invoke(Args... args) const { m_Event.Invoke(args...); }

private:
    Event<Args...> m_Event;
};

}  // namespace engine
