#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

namespace engine {

// An Event whose listeners may be added and removed from any thread while its owner raises it on
// the main thread. Listeners run outside the lock, so they may add or remove listeners, themselves
// included; one removed during a raise is not called after its removal.
template <class... Args>
class LockedEvent {
public:
    using Listener = std::function<void(Args...)>;

    // Returns an id for Remove.
    int Add(Listener listener) {
        std::lock_guard lock(m_Mutex);
        const int id = m_NextId++;
        m_Listeners.emplace(id, std::move(listener));
        return id;
    }
    void Remove(int id) {
        std::lock_guard lock(m_Mutex);
        m_Listeners.erase(id);
    }
    // Drops every listener and keeps only this one (none when it is empty); its id.
    int Replace(Listener listener) {
        std::lock_guard lock(m_Mutex);
        m_Listeners.clear();
        if (!listener) return 0;
        const int id = m_NextId++;
        m_Listeners.emplace(id, std::move(listener));
        return id;
    }

    void Invoke(Args... args) const {
        std::vector<std::pair<int, Listener>> listeners;
        {
            std::lock_guard lock(m_Mutex);
            listeners.assign(m_Listeners.begin(), m_Listeners.end());
        }
        for (auto& [id, listener] : listeners) {
            if (Contains(id)) listener(args...);
        }
    }

private:
    bool Contains(int id) const {
        std::lock_guard lock(m_Mutex);
        return m_Listeners.count(id) != 0;
    }

    mutable std::mutex m_Mutex;
    std::map<int, Listener> m_Listeners;
    int m_NextId = 1;
};

}  // namespace engine
