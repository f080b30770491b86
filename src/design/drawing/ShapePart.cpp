#include "design/drawing/ShapePart.h"

#include "engine/core/GameObject.h"

namespace Nimbo::Vellic::Logic {

void ShapePart::Start() {
    spriteRenderer = GetComponent<engine::SpriteRenderer>();
    if (spriteRenderer) initialSortingOrder = spriteRenderer->sortingOrder();
}

void ShapePart::ApplyInitialSortingOrder() {
    if (spriteRenderer) spriteRenderer->sortingOrder(initialSortingOrder);
}

}  // namespace Nimbo::Vellic::Logic
