#pragma once

#include "engine/render/SpriteRenderer.h"
#include "imaging/player/Rastel_PlayerDisplay.h"

namespace Rastel {

// Shows the sequence in the world on a sprite renderer (the engine's world renderers draw sprites).
class Rastel_PlayerRenderer
    : public Rastel_PlayerDisplay<engine::SpriteRenderer, Rastel_PlayerComponent::DisplayType::Renderer> {
public:
    engine::Ref<engine::SpriteRenderer>& destinationRenderer = destination;
    std::vector<engine::Ref<engine::SpriteRenderer>>& _extraRenderers = extras;
};

}  // namespace Rastel
