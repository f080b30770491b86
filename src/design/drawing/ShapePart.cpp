/*
 * Restores a part's saved paint when it starts, then eases its visible colour towards the target
 * on each update.
 */
#include "design/drawing/ShapePart.h"

#include "design/drawing/DrawingContents.h"
#include "design/drawing/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace Nimbo::Vellic::Logic {

void ShapePart::Start() {
    spriteRenderer = GetComponent<engine::SpriteRenderer>();
    if (!spriteRenderer) return;
    // Read before the saved order is applied below, since undo and page clearing return to this
    // value.
    initialSortingOrder = spriteRenderer->sortingOrder();
    // A page shown again keeps what was painted on it.
    DrawingContents* contents = GameManager::CurrentContents();
    if (!contents) return;
    if (auto found = contents->shapePartsColors.find(Name()); found != contents->shapePartsColors.end()) {
        spriteRenderer->color(found->second);
        // The target is set along with the visible colour; otherwise Update would fade the
        // restored paint to white.
        targetColor = found->second;
    }
    if (auto found = contents->shapePartsSortingOrder.find(Name()); found != contents->shapePartsSortingOrder.end())
        spriteRenderer->sortingOrder(found->second);
}

void ShapePart::Update() {
    // A part at its target colour costs only this comparison. Otherwise a frame of 0.02 s closes 7
    // * 0.02 = 0.14 of the gap.
    if (!spriteRenderer || spriteRenderer->color() == targetColor) return;
    spriteRenderer->color(
        engine::Color::Lerp(spriteRenderer->color(), targetColor, colorLerpSpeed * engine::Time::smoothDeltaTime()));
}

void ShapePart::ApplyInitialSortingOrder() {
    if (spriteRenderer) spriteRenderer->sortingOrder(initialSortingOrder);
}

}  // namespace Nimbo::Vellic::Logic
