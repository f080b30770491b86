/*
 * Swaps the image's sprite by index; an unset slot in the list passes null to the image.
 */
#include "ui/DSwitchImageSprite.h"

void DSwitchImageSprite::SetSprite(int index) {
    if (!switchImage || index < 0 || index >= static_cast<int>(switchSprites.size())) return;
    switchImage->sprite(switchSprites[index].Get());
}
