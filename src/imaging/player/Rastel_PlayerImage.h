#pragma once

#include "engine/ui/Image.h"
#include "imaging/player/Rastel_PlayerDisplay.h"

namespace Rastel {

// Shows the sequence on an image element, as a sprite.
class Rastel_PlayerImage : public Rastel_PlayerDisplay<engine::Image, Rastel_PlayerComponent::DisplayType::Image> {
public:
    engine::Ref<engine::Image>& destinationImage = destination;
    std::vector<engine::Ref<engine::Image>>& _extraImages = extras;
};

}  // namespace Rastel
