#pragma once

#include "engine/ui/RawImage.h"
#include "imaging/player/Rastel_PlayerDisplay.h"

namespace Rastel {

// Shows the sequence on a raw image element, as a texture.
class Rastel_PlayerRawImage
    : public Rastel_PlayerDisplay<engine::RawImage, Rastel_PlayerComponent::DisplayType::RawImage> {
public:
    engine::Ref<engine::RawImage>& destinationRawImage = destination;
    std::vector<engine::Ref<engine::RawImage>>& _extraRawImages = extras;
};

}  // namespace Rastel
