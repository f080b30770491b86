/*
 * Keeps a scene object's components, active state and place in the tree consistent while hooks may
 * change any of them. The active state is cached on each object and pushed down from parent to
 * children. Loops that run hooks or destroy things go over Refs copied beforehand, since what
 * comes next may be gone by its turn. Attaching, replacing or removing a component marks the typed
 * lists stale, and TypedList refills them at the next request.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace engine {

GameObject::GameObject(std::string name) : GameObject(std::move(name), std::make_unique<Transform>()) {}

GameObject::GameObject(std::string name, std::unique_ptr<Transform> transform) {
    Object::Name(std::move(name));
    m_Transform = transform.get();
    m_Transform->m_GameObject = this;
    // The transform stays at index 0; ReplaceTransform and OnObjectDestroyed rely on it.
    m_Components.push_back(m_Transform);
    Object::Adopt(std::move(transform));
    m_Scene = &SceneManager::GetActiveScene();
    m_Scene->m_Roots.push_back(m_Transform);
}

Scene* GameObject::scene() const { return m_Transform->root()->gameObject()->m_Scene; }

void GameObject::SetActive(bool active) {
    if (m_ActiveSelf == active) return;
    m_ActiveSelf = active;
    RefreshActive();
}

void GameObject::RefreshActive() {
    Transform* parent = m_Transform->parent();
    // m_Dying forces false whatever the flags say, which is how OnObjectDestroyed switches the
    // tree off.
    bool active = m_ActiveSelf && !m_Dying && (!parent || parent->gameObject()->m_ActiveInHierarchy);
    // Children depend on this value alone and their own flags, so an unchanged value ends the walk
    // here. Under an inactive parent, flipping this object's own flag gives false both times and
    // runs no hooks.
    if (active == m_ActiveInHierarchy) return;
    m_ActiveInHierarchy = active;
    Transform::HierarchyChanged();
    // Hooks may add, remove or move anything, this object included; work from handles taken now.
    Ref<GameObject> self(this);
    std::vector<Ref<Component>> components(m_Components.begin(), m_Components.end());
    for (const Ref<Component>& ref : components) {
        auto* behaviour = dynamic_cast<Behaviour*>(ref.Get());
        // Passes over plain components and those that an earlier hook destroyed or cut loose.
        if (!behaviour || behaviour->gameObject() != this) continue;
        if (active)
            Lifecycle::Activate(behaviour);
        else
            Lifecycle::Deactivate(behaviour, true);
    }
    if (!self) return;  // destroyed by one of its hooks, children and all
    std::vector<Ref<Transform>> children(m_Transform->m_Children.begin(), m_Transform->m_Children.end());
    for (const Ref<Transform>& child : children) {
        // A child that a hook moved elsewhere still comes out right, because it reads its current
        // parent.
        if (child) child->gameObject()->RefreshActive();
    }
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->m_GameObject = this;
    m_Components.push_back(raw);
    ComponentsChanged();
    Object::Adopt(std::move(component));
    if (auto* behaviour = dynamic_cast<Behaviour*>(raw)) {
        // If a hook run by Attached destroys the component, the caller gets null instead of a
        // dangling pointer.
        Ref<Component> alive(raw);
        Lifecycle::Attached(behaviour);
        return alive.Get();
    }
    return raw;
}

Transform* GameObject::ReplaceTransform(std::unique_ptr<Transform> replacement) {
    Transform* old = m_Transform;
    Transform* fresh = replacement.get();
    fresh->m_GameObject = this;
    fresh->m_LocalPosition = old->m_LocalPosition;
    fresh->m_LocalRotation = old->m_LocalRotation;
    fresh->m_LocalScale = old->m_LocalScale;
    fresh->m_Parent = old->m_Parent;
    fresh->m_Children = std::move(old->m_Children);
    old->m_Children.clear();
    // The children still point back to old, which is about to die.
    for (Transform* child : fresh->m_Children) child->m_Parent = fresh;
    std::vector<Transform*>& siblings = old->Siblings();
    // Overwriting the slot keeps the sibling index. It happens while old still has its parent and
    // object.
    std::replace(siblings.begin(), siblings.end(), old, fresh);
    m_Components[0] = fresh;
    ComponentsChanged();
    Transform::HierarchyChanged();
    m_Transform = fresh;
    Object::Adopt(std::move(replacement));
    fresh->MarkWorldChanged();
    old->m_Replaced = true;
    // Without an object, Component::OnObjectDestroyed returns at once and leaves the component
    // list alone.
    old->m_GameObject = nullptr;
    Object::DestroyImmediate(old);
    return fresh;
}

void GameObject::OnObjectDestroyed() {
    m_Dying = true;
    // OnDisable over the whole tree first, then OnDestroy: this object's components, then children.
    RefreshActive();
    // Skips the transform at index 0: it is still needed below to reach the children and siblings,
    // so it is destroyed last.
    std::vector<Ref<Component>> components(m_Components.begin() + 1, m_Components.end());
    for (const Ref<Component>& component : components) Object::DestroyImmediate(component.Get());
    std::vector<Ref<Transform>> children(m_Transform->m_Children.begin(), m_Transform->m_Children.end());
    for (const Ref<Transform>& child : children) {
        if (child) Object::DestroyImmediate(child->gameObject());
    }
    // Whatever is left is already dying (its hook destroyed this object); let it go its way.
    for (std::size_t i = 1; i < m_Components.size(); ++i) m_Components[i]->m_GameObject = nullptr;
    m_Components.resize(1);
    ComponentsChanged();
    // Children still listed must not keep a pointer to a transform that is about to die.
    for (Transform* child : m_Transform->m_Children) child->m_Parent = nullptr;
    m_Transform->m_Children.clear();
    // Leaves the sibling list before m_Parent and m_Scene are cleared, while its place in the tree
    // is still known.
    std::erase(m_Transform->Siblings(), m_Transform);
    m_Transform->m_Parent = nullptr;
    Transform::HierarchyChanged();
    m_Scene = nullptr;
    Object::DestroyImmediate(m_Transform);
}

// Returns the list for key, building it on the first request. One stale flag serves all types, so
// every list is refilled before the lookup. The order is that of m_Components.
std::span<Component* const> GameObject::TypedList(const void* key, bool (*matches)(Component*)) const {
    auto fill = [this](TypedComponents& typed) {
        typed.list.clear();
        for (Component* c : m_Components)
            if (typed.matches(c)) typed.list.push_back(c);
    };
    if (m_TypedStale) {
        // Refilled in place, so a steady object keeps its lists' storage.
        for (TypedComponents& typed : m_Typed) fill(typed);
        m_TypedStale = false;
    }
    for (TypedComponents& typed : m_Typed) {
        if (typed.key == key) return typed.list;
    }
    // If m_Typed has to grow, the inner vectors are moved and keep their storage, so spans already
    // handed out for other types stay valid.
    m_Typed.push_back({key, matches, {}});
    fill(m_Typed.back());
    return m_Typed.back().list;
}

void GameObject::VisitTree(bool includeInactive, const std::function<bool(GameObject*)>& visit) const {
    VisitTreeUntil(includeInactive, visit);
}

// Returns false only when visit asked to stop, which carries the stop up through each level. A
// skipped inactive subtree returns true, so its siblings are still visited.
bool GameObject::VisitTreeUntil(bool includeInactive, const std::function<bool(GameObject*)>& visit) const {
    if (!includeInactive && !m_ActiveInHierarchy) return true;
    if (!visit(const_cast<GameObject*>(this))) return false;
    // Walks the live child list, so visit must not add, remove or reorder children.
    for (Transform* child : m_Transform->m_Children) {
        if (!child->gameObject()->VisitTreeUntil(includeInactive, visit)) return false;
    }
    return true;
}

void GameObject::VisitLoadedObjects(bool includeInactive, const std::function<bool(GameObject*)>& visit) {
    for (Scene* scene : SceneManager::LoadedScenes()) {
        for (Transform* root : scene->m_Roots) {
            // A stop in one tree ends the walk over the remaining roots and scenes too.
            if (!root->gameObject()->VisitTreeUntil(includeInactive, visit)) return;
        }
    }
}

// Gives the first match in the order of scenes, then roots, then pre-order within a tree, or null
// if there is none.
GameObject* GameObject::Find(std::string_view name) {
    GameObject* found = nullptr;
    VisitLoadedObjects(false, [&](GameObject* go) {
        if (go->Name() == name) found = go;
        return !found;
    });
    return found;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    GameObject* found = nullptr;
    VisitLoadedObjects(false, [&](GameObject* go) {
        if (go->m_Tag == tag) found = go;
        return !found;
    });
    return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> found;
    VisitLoadedObjects(false, [&](GameObject* go) {
        if (go->m_Tag == tag) found.push_back(go);
        // Goes on after a match, unlike the finds that return a single object.
        return true;
    });
    return found;
}

}  // namespace engine
