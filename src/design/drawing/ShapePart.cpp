#include "design/drawing/ShapePart.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace Nimbo::Vellic::Logic {

void ShapePart::Start() {
    spriteRenderer = GetComponent<engine::SpriteRenderer>();
    if (spriteRenderer) initialSortingOrder = spriteRenderer->sortingOrder();
}

void ShapePart::Update() {
    if (!spriteRenderer || spriteRenderer->color() == targetColor) return;
    spriteRenderer->color(
        engine::Color::Lerp(spriteRenderer->color(), targetColor, colorLerpSpeed * engine::Time::smoothDeltaTime()));
}

void ShapePart::ApplyInitialSortingOrder() {
    if (spriteRenderer) spriteRenderer->sortingOrder(initialSortingOrder);
}

}  // namespace Nimbo::Vellic::Logic
