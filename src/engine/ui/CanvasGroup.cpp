/*
 * Walks from a transform to the tree's root, asking each enabled CanvasGroup on the way, and stops
 * at the first one that refuses or ignores its parents.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"

namespace engine {
namespace {

template <class Test>
bool AllGroups(const Transform* transform, Test test) {
    for (const Transform* t = transform; t; t = t->parent()) {
        for (CanvasGroup* group : t->gameObject()->GetComponents<CanvasGroup>()) {
            if (!group->isActiveAndEnabled()) continue;
            if (!test(*group)) return false;
            // Tested after the group's own answer, so a group that ignores its parents can still
            // refuse.
            if (group->ignoreParentGroups()) return true;
        }
    }
    return true;
}

}  // namespace

bool CanvasGroup::AllowsInteraction(const Transform* transform) {
    return AllGroups(transform, [](const CanvasGroup& g) { return g.interactable(); });
}

}  // namespace engine
