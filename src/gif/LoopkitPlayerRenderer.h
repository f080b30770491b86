#pragma once

#include "engine/render/SpriteRenderer.h"
#include "gif/LoopkitPlayerDisplay.h"

// Plays a GIF on a sprite renderer in the world (the engine's world renderers draw sprites).
class LoopkitPlayerRenderer : public LoopkitPlayerDisplay<engine::SpriteRenderer, LoopkitPlayerComponent::DisplayType::Renderer> {
public:
    engine::Ref<engine::SpriteRenderer>& destinationRenderer = destination;
    std::vector<engine::Ref<engine::SpriteRenderer>>& m_ExtraRenderers = this->extras;
};
