/*
 * Answers for a component through its scene object, with fallbacks while it has none: a null
 * transform, the name held by Object, and a fixed tag.
 */
#include "engine/core/Component.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

Transform* Component::transform() const { return m_GameObject ? m_GameObject->transform() : nullptr; }

const std::string& Component::Name() const { return m_GameObject ? m_GameObject->Name() : Object::Name(); }

void Component::Name(std::string name) {
    if (m_GameObject) m_GameObject->Name(std::move(name));
}

const std::string& Component::tag() const {
    static const std::string untagged = "Untagged";
    return m_GameObject ? m_GameObject->tag() : untagged;
}

bool Component::CompareTag(std::string_view tag) const { return this->tag() == tag; }

void Component::OnObjectDestroyed() {
    if (!m_GameObject) return;
    std::erase(m_GameObject->m_Components, this);
    // Marks the typed lists stale, so the next read refills them without this component.
    m_GameObject->ComponentsChanged();
}

}  // namespace engine
