#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/graphics/Sprite.h"
#include "engine/ui/Image.h"

// Shows one of several sprites in an image, by index.
class DSwitchImageSprite : public engine::Behaviour {
public:
    engine::Ref<engine::Image> switchImage;
    std::vector<engine::Ref<engine::Sprite>> switchSprites;

    // An index out of range changes nothing.
    void SetSprite(int index);
};
