#pragma once

#include "engine/core/Behaviour.h"
#include "engine/graphics/Sprite.h"
#include "engine/render/Gradient.h"

namespace Nimbo::Vellic::Logic {

// One content of a tool (a colour, a brush, a stamp), beside its picture and animator. Strokes
// take the whole gradient; fills, stamps and tinted pictures take its first colour key.
class ToolContent : public engine::Behaviour {
public:
    engine::Gradient gradientColor = engine::Gradient::TwoColors(engine::Color::white(), engine::Color::white());
    // What tiling strokes repeat.
    engine::Ref<engine::Sprite> sprite;
    bool applyColor = true;
    // The colour picker leaves it alone.
    bool lockColor = false;

    engine::Color FirstColor() const;
    void EnableSelection();
    void DisableSelection();
};

}  // namespace Nimbo::Vellic::Logic
