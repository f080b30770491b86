/*
 * Loops a player over a range of frames by hooking its playing callback and moving the frame index
 * back to the start once the end is reached.
 */
#include "gif/LoopkitExtend.h"

#include <algorithm>

#include "gif/Lkp.h"

void LoopkitExtend::PlayInterval(const std::string& playerName, int startFrame, int endFrame) {
    PlayInterval(Lkp::iGetPlayer(playerName).get(), startFrame, endFrame);
}

void LoopkitExtend::PlayInterval(LoopkitPlayer* player, int startFrame, int endFrame) {
    if (!player) return;
    // A start past the end is pulled back to it: 8 with end 5 becomes 5.
    startFrame = std::clamp(startFrame, 0, std::max(endFrame, 0));
    LoopkitPlayerComponent* component = player->playerComponent();
    player->SetOnPlayingCallback([component, startFrame, endFrame](const std::shared_ptr<GifTexture>&) {
        if (component->spriteIndex >= endFrame || component->spriteIndex >= component->totalFrame - 1)
            component->spriteIndex = startFrame;
    });
}
