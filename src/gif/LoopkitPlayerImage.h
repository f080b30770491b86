#pragma once

#include "engine/ui/Image.h"
#include "gif/LoopkitPlayerDisplay.h"

// Plays a GIF on an image, as sprites.
class LoopkitPlayerImage : public LoopkitPlayerDisplay<engine::Image, LoopkitPlayerComponent::DisplayType::Image> {
public:
    engine::Ref<engine::Image>& destinationImage = destination;
    std::vector<engine::Ref<engine::Image>>& m_ExtraImages = this->extras;
};
