#pragma once

#include <functional>
#include <map>
#include <memory>
#include <utility>

namespace engine {

// A list of listeners raised together (scene loaded, global input events). Listeners may add or
// remove listeners, themselves included, while the event is being raised.
template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    Event() = default;
    Event(const Event& other) : m_Listeners(std::make_shared<Listeners>(*other.m_Listeners)), m_NextId(other.m_NextId) {}
    Event& operator=(const Event& other) {
        if (this != &other) {
            *m_Listeners = *other.m_Listeners;
            m_NextId = other.m_NextId;
        }
        return *this;
    }
    // A listener may destroy the event's owner: the rest of that raise then hears nothing.
    ~Event() { m_Listeners->clear(); }

    // Returns an id for Remove.
    int Add(Listener listener) {
        int id = m_NextId++;
        m_Listeners->emplace(id, std::move(listener));
        return id;
    }
    void Remove(int id) { m_Listeners->erase(id); }
    void Clear() { m_Listeners->clear(); }
    bool Empty() const { return m_Listeners->empty(); }

    void Invoke(Args... args) const {
        std::shared_ptr<const Listeners> live = m_Listeners;
        Listeners listeners = *live;
        for (auto& [id, listener] : listeners) {
            if (live->count(id)) listener(args...);
        }
    }

private:
    using Listeners = std::map<int, Listener>;
    std::shared_ptr<Listeners> m_Listeners = std::make_shared<Listeners>();
    int m_NextId = 1;
};

}  // namespace engine
