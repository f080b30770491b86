#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <utility>

namespace engine {

// A list of listeners raised together (scene loaded, global input events, the frame's hooks).
// Listeners may add or remove listeners, themselves included, while the event is being raised:
// one added during a raise is first heard at the next raise, one removed is not called after its
// removal. Raising allocates nothing, as the frame loop raises its hooks every display frame.
template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    Event() = default;
    Event(const Event& other) : m_NextId(other.m_NextId) { CopyListeners(*other.m_State); }
    Event& operator=(const Event& other) {
        if (this == &other) return *this;
        // A raise of this event in progress hears none of the old listeners after this.
        if (m_State->raising > 0) {
            MarkAllRemoved();
            m_State = std::make_shared<State>();
        } else {
            m_State->listeners.clear();
            m_State->count = 0;
        }
        CopyListeners(*other.m_State);
        m_NextId = other.m_NextId;
        return *this;
    }
    // A listener may destroy the event's owner: the rest of that raise then hears nothing.
    ~Event() { Clear(); }

    // Returns an id for Remove.
    int Add(Listener listener) {
        const int id = m_NextId++;
        m_State->listeners.emplace(id, Entry{std::move(listener), false});
        ++m_State->count;
        return id;
    }
    void Remove(int id) {
        State& state = *m_State;
        auto it = state.listeners.find(id);
        if (it == state.listeners.end() || it->second.removed) return;
        --state.count;
        // A listener being called must outlive its call: during a raise it is only marked.
        if (state.raising > 0) {
            it->second.removed = true;
            state.anyRemoved = true;
        } else {
            state.listeners.erase(it);
        }
    }
    void Clear() {
        if (m_State->raising > 0) {
            MarkAllRemoved();
        } else {
            m_State->listeners.clear();
            m_State->count = 0;
        }
    }
    bool Empty() const { return m_State->count == 0; }

    void Invoke(Args... args) const {
        // Held so that a listener destroying the owner leaves this raise's list alive.
        const std::shared_ptr<State> live = m_State;
        const int end = m_NextId;
        Raising raising(*live);
        // Entries stay in place during a raise, so the iterator survives what the listeners do.
        for (auto it = live->listeners.begin(); it != live->listeners.end() && it->first < end; ++it) {
            if (!it->second.removed) it->second.listener(args...);
        }
    }

private:
    struct Entry {
        Listener listener;
        bool removed;
    };
    struct State {
        std::map<int, Entry> listeners;
        std::size_t count = 0;  // entries not removed
        int raising = 0;
        bool anyRemoved = false;
    };
    // Counts a raise for its whole length, a throwing listener included; the last one to end
    // drops the entries removed meanwhile.
    struct Raising {
        explicit Raising(State& s) : state(s) { ++state.raising; }
        ~Raising() {
            if (--state.raising > 0 || !state.anyRemoved) return;
            std::erase_if(state.listeners, [](const auto& entry) { return entry.second.removed; });
            state.anyRemoved = false;
        }
        State& state;
    };

    void MarkAllRemoved() {
        for (auto& [id, entry] : m_State->listeners) entry.removed = true;
        m_State->count = 0;
        m_State->anyRemoved = !m_State->listeners.empty();
    }
    void CopyListeners(const State& from) {
        for (const auto& [id, entry] : from.listeners) {
            if (entry.removed) continue;
            m_State->listeners.emplace(id, entry);
            ++m_State->count;
        }
    }

    std::shared_ptr<State> m_State = std::make_shared<State>();
    int m_NextId = 1;
};

}  // namespace engine
