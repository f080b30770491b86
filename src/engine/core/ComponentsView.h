#pragma once

#include <cstddef>
#include <span>

namespace engine {

class Component;

// The components of one type on an object, read from its cached list (GameObject::ComponentsOfType).
// Valid until a component is added to or removed from that object.
template <class T>
class ComponentsView {
public:
    class Iterator {
    public:
        explicit Iterator(Component* const* at) : m_At(at) {}
        T* operator*() const { return static_cast<T*>(*m_At); }
        Iterator& operator++() {
            ++m_At;
            return *this;
        }
        bool operator!=(const Iterator& other) const { return m_At != other.m_At; }

    private:
        Component* const* m_At;
    };

    explicit ComponentsView(std::span<Component* const> list) : m_List(list) {}
    Iterator begin() const { return Iterator(m_List.data()); }
    Iterator end() const { return Iterator(m_List.data() + m_List.size()); }
    bool empty() const { return m_List.empty(); }
    std::size_t size() const { return m_List.size(); }
    T* front() const { return m_List.empty() ? nullptr : static_cast<T*>(m_List.front()); }

private:
    std::span<Component* const> m_List;
};

}  // namespace engine
