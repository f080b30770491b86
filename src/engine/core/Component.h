#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/Object.h"

namespace engine {

class GameObject;
class Transform;

// Something attached to a scene object. A component lives as long as its object, or until it is
// destroyed on its own; either way every Ref to it reads as absent afterwards.
class Component : public Object {
public:
    GameObject* gameObject() const { return m_GameObject; }
    Transform* transform() const;

    // The name of the scene object it is on.
    const std::string& Name() const override;
    void Name(std::string name) override;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    // Shorthands for the same calls on the scene object (defined in GameObject.h).
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    // GameObject's finds by type, reachable by name from inside a component.
    template <class T>
    static T* FindObjectOfType(bool includeInactive = false);
    template <class T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false);

protected:
    void OnObjectDestroyed() override;

private:
    friend class GameObject;
    GameObject* m_GameObject = nullptr;
};

}  // namespace engine
