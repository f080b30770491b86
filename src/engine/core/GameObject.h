#pragma once

#include <functional>
#include <memory>
#include <string>
#include <span>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/Object.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentsView.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

// A scene object: a name, tag, layer, active flag, a transform and components. Made with
// engine::New<GameObject>(name) into the active scene, as a root. To start with a derived
// transform (a UI rect transform), pass one: New<GameObject>(name, std::make_unique<RectTransform>()).
class GameObject : public Object {
public:
    explicit GameObject(std::string name = "New Game Object");
    GameObject(std::string name, std::unique_ptr<Transform> transform);

    Transform* transform() const { return m_Transform; }
    const std::vector<Component*>& components() const { return m_Components; }
    // The scene of its root object.
    Scene* scene() const;

    const std::string& tag() const { return m_Tag; }
    void tag(std::string tag) { m_Tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return m_Tag == tag; }
    int layer() const { return m_Layer; }
    void layer(int layer) { m_Layer = layer; }

    bool activeSelf() const { return m_ActiveSelf; }
    // Active itself and every parent active.
    bool activeInHierarchy() const { return m_ActiveInHierarchy; }
    void SetActive(bool active);

    // Adds a new component. A transform type replaces the plain transform in place, keeping
    // its pose, parent, children and sibling index (Refs to the old transform read absent).
    template <class T>
    T* AddComponent();

    template <class T>
    T* GetComponent() const {
        for (Component* c : m_Components)
            if (auto* t = dynamic_cast<T*>(c)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (Component* c : m_Components)
            if (auto* t = dynamic_cast<T*>(c)) found.push_back(t);
        return found;
    }
    // The same as GetComponents without a copy or a type test per component: the list is kept
    // until a component comes or goes, for the walks that look at every object each frame. Read
    // it through without adding or removing components on this object.
    template <class T>
    ComponentsView<T> ComponentsOfType() const {
        static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
        return ComponentsView<T>(TypedList(&s_TypeKey<T>, [](Component* c) { return dynamic_cast<T*>(c) != nullptr; }));
    }
    // This object first, then its descendants depth first in sibling order.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        VisitTree(includeInactive, [&](GameObject* go) { return !(found = go->GetComponent<T>()); });
        return found;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        VisitTree(includeInactive, [&](GameObject* go) {
            for (T* t : go->GetComponents<T>()) found.push_back(t);
            return true;
        });
        return found;
    }
    // This object first, then its parents upwards.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

    // Finds among the active objects of every loaded scene.
    static GameObject* Find(std::string_view name);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
    template <class T>
    static T* FindObjectOfType(bool includeInactive = false) {
        T* found = nullptr;
        VisitLoadedObjects(includeInactive, [&](GameObject* go) { return !(found = go->GetComponent<T>()); });
        return found;
    }
    template <class T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
        std::vector<T*> found;
        VisitLoadedObjects(includeInactive, [&](GameObject* go) {
            for (T* t : go->GetComponents<T>()) found.push_back(t);
            return true;
        });
        return found;
    }

    // Visits this object and its descendants (pre-order) until visit returns false; inactive
    // subtrees are skipped unless includeInactive.
    void VisitTree(bool includeInactive, const std::function<bool(GameObject*)>& visit) const;
    // The same over the roots of every loaded scene.
    static void VisitLoadedObjects(bool includeInactive, const std::function<bool(GameObject*)>& visit);

protected:
    void OnObjectDestroyed() override;

private:
    friend class Component;
    friend class Transform;
    friend class SceneManager;

    Component* AttachComponent(std::unique_ptr<Component> component);
    Transform* ReplaceTransform(std::unique_ptr<Transform> transform);
    // Recomputes activeInHierarchy from the parent and runs the enable or disable hooks of this
    // object and its children when it changed.
    void RefreshActive();
    bool VisitTreeUntil(bool includeInactive, const std::function<bool(GameObject*)>& visit) const;

    // One cached list per type asked for; its address stands for the type.
    template <class T>
    static inline char s_TypeKey = 0;
    struct TypedComponents {
        const void* key;
        bool (*matches)(Component*);
        std::vector<Component*> list;
    };
    std::span<Component* const> TypedList(const void* key, bool (*matches)(Component*)) const;
    void ComponentsChanged() { m_TypedStale = true; }

    std::vector<Component*> m_Components;  // the transform first
    Transform* m_Transform = nullptr;
    Scene* m_Scene = nullptr;  // set on roots only
    std::string m_Tag = "Untagged";
    int m_Layer = 0;
    bool m_ActiveSelf = true;
    bool m_ActiveInHierarchy = true;
    bool m_Dying = false;
    mutable std::vector<TypedComponents> m_Typed;
    mutable bool m_TypedStale = false;
};

template <class T>
T* GameObject::AddComponent() {
    static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
    if constexpr (std::is_base_of_v<Transform, T>) {
        if (auto* existing = dynamic_cast<T*>(m_Transform)) return existing;
        return static_cast<T*>(ReplaceTransform(std::make_unique<T>()));
    } else {
        return static_cast<T*>(AttachComponent(std::make_unique<T>()));
    }
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (const Transform* t = m_Transform; t; t = t->parent()) {
        GameObject* go = t->gameObject();
        if (!includeInactive && !go->activeInHierarchy()) continue;
        if (T* found = go->GetComponent<T>()) return found;
    }
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return m_GameObject ? m_GameObject->GetComponent<T>() : nullptr;
}
template <class T>
std::vector<T*> Component::GetComponents() const {
    return m_GameObject ? m_GameObject->GetComponents<T>() : std::vector<T*>{};
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return m_GameObject ? m_GameObject->GetComponentInChildren<T>(includeInactive) : nullptr;
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return m_GameObject ? m_GameObject->GetComponentsInChildren<T>(includeInactive) : std::vector<T*>{};
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return m_GameObject ? m_GameObject->GetComponentInParent<T>(includeInactive) : nullptr;
}
template <class T>
T* Component::FindObjectOfType(bool includeInactive) {
    return GameObject::FindObjectOfType<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::FindObjectsOfType(bool includeInactive) {
    return GameObject::FindObjectsOfType<T>(includeInactive);
}

}  // namespace engine
