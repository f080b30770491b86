#pragma once

#include <functional>

#include "engine/Color.h"
#include "engine/core/Behaviour.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

// The small floating menu of a quick GIF recording: discard and save above the recording slider.
// Each button runs its callback once and fades the menu out; the first tap makes both ignore
// touches. Made from the template "Prefabs/GIF_MiniMenu_Prefab"; main thread only.
class GifMiniMenu : public engine::Behaviour {
public:
    engine::Ref<engine::Image> image_Background;
    engine::Ref<engine::Button> btn_Discard;
    engine::Ref<engine::Button> btn_Save;
    engine::Color c1;
    engine::Color c2;

    static void RegisterTemplate();
    // Under the parent with scale 1, the parent's rotation and the parent's position.
    static GifMiniMenu* Create(engine::Transform* parent);

    void Setup(float offsetY, std::function<void()> onDiscard, std::function<void()> onSave);
    // Follows the parent's slider handle at that offset when the parent carries a DSlider.
    void FollowParentSlider(float x, float y, float z);
    void Exit();

    static constexpr float kFadeTime = 0.5f;

private:
    void SetAlpha(float value);
    bool _exiting = false;
};
