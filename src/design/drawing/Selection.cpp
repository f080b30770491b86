/*
 * Switches the "RunScale" flag on the animator beside a component, which must not be null; without
 * an animator nothing happens.
 */
#include "design/drawing/Selection.h"

#include "engine/core/Animator.h"
#include "engine/core/GameObject.h"

namespace Nimbo::Vellic::Logic {

void SetRunScale(engine::Component* selected, bool on) {
    if (auto* animator = selected->gameObject()->GetComponent<engine::Animator>()) animator->SetBool("RunScale", on);
}

}  // namespace Nimbo::Vellic::Logic
