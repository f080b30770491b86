/*
 * Keeps the flags in a map and raises onBoolChanged only when the value read would change, so
 * setting an unknown flag to false stores nothing.
 */
#include "engine/core/Animator.h"

namespace engine {

void Animator::SetBool(std::string_view name, bool value) {
    if (GetBool(name) == value) return;
    auto found = m_Bools.find(name);
    if (found == m_Bools.end()) found = m_Bools.emplace(std::string(name), value).first;
    else found->second = value;
    onBoolChanged.Invoke(found->first, value);
}

bool Animator::GetBool(std::string_view name) const {
    auto found = m_Bools.find(name);
    return found != m_Bools.end() && found->second;
}

}  // namespace engine
