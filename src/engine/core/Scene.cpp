/*
 * Copies the root list out as game objects, so callers can destroy or move roots while walking the
 * result.
 */
#include "engine/core/Scene.h"

#include "engine/core/Transform.h"

namespace engine {

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> roots;
    roots.reserve(m_Roots.size());
    for (Transform* root : m_Roots) roots.push_back(root->gameObject());
    return roots;
}

}  // namespace engine
