#pragma once

#include <functional>
#include <map>
#include <utility>

namespace engine {

// A list of listeners raised together (scene loaded, global input events). Listeners may add or
// remove listeners, themselves included, while the event is being raised.
template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    // Returns an id for Remove.
    int Add(Listener listener) {
        int id = m_NextId++;
        m_Listeners.emplace(id, std::move(listener));
        return id;
    }
    void Remove(int id) { m_Listeners.erase(id); }
    void Clear() { m_Listeners.clear(); }
    bool Empty() const { return m_Listeners.empty(); }

    void Invoke(Args... args) const {
        std::map<int, Listener> listeners = m_Listeners;
        for (auto& [id, listener] : listeners) {
            if (m_Listeners.count(id)) listener(args...);
        }
    }

private:
    std::map<int, Listener> m_Listeners;
    int m_NextId = 1;
};

}  // namespace engine
