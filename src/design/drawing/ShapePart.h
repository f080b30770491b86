#pragma once

#include "engine/Color.h"
#include "engine/core/Behaviour.h"
#include "engine/render/SpriteRenderer.h"

namespace Nimbo::Vellic::Logic {

// A fillable part of a colouring page, beside its sprite renderer and 2D collider. A fill sets the
// colour the part moves towards; undo brings back an earlier colour or white and the paint order
// the part had when it first started.
class ShapePart : public engine::Behaviour {
public:
    static constexpr float colorLerpSpeed = 7;

    int initialSortingOrder = 0;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    engine::Color targetColor = engine::Color::white();

    void SetColor(engine::Color color) { targetColor = color; }
    void ApplyInitialColor() { targetColor = engine::Color::white(); }
    void ApplyInitialSortingOrder();

protected:
    void Start() override;
    // The visible colour eases towards the target colour.
    void Update() override;
};

}  // namespace Nimbo::Vellic::Logic
