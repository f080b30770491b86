#pragma once

#include "engine/ui/RawImage.h"
#include "gif/LoopkitPlayerDisplay.h"

// Plays a GIF on a raw image, as textures.
class LoopkitPlayerRawImage : public LoopkitPlayerDisplay<engine::RawImage, LoopkitPlayerComponent::DisplayType::RawImage> {
public:
    engine::Ref<engine::RawImage>& destinationRawImage = destination;
    std::vector<engine::Ref<engine::RawImage>>& m_ExtraRawImages = this->extras;
};
