/*
 * Lets a component hear events only while its object is active and, for a behaviour, enabled.
 */
#include "engine/core/Behaviour.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

bool ExecuteEvents::Listens(Component* component) {
    auto* behaviour = dynamic_cast<Behaviour*>(component);
    return (!behaviour || behaviour->isActiveAndEnabled()) && component->gameObject()->activeInHierarchy();
}

}  // namespace engine
