/*
 * Runs the menu from loading to destruction. Create places it, Setup binds the buttons, stores the
 * base colours and fades it in, and Exit fades it out and destroys it. The exiting flag ties these
 * together: once set, it blocks further taps and stops the fade-in from writing alpha.
 */
#include "gifcapture/GifMiniMenu.h"

#include "engine/core/GameObject.h"
#include "foundation/ResourcesManager/PrefabLoader.h"
#include "ui/DSlider.h"
#include "ui/Tween.h"

using ResourcesManager::PrefabLoader;

GifMiniMenu* GifMiniMenu::Create(engine::Transform* parent) {
    auto* menu = PrefabLoader::Load<GifMiniMenu>(PrefabLoader::ID::GIF_MiniMenu_Prefab);
    if (!menu) return nullptr;
    engine::Transform* t = menu->transform();
    t->SetParent(parent, false);
    t->localScale(engine::Vector3::one());
    // Without a parent the menu keeps the rotation and position it was loaded with.
    if (parent) {
        t->rotation(parent->rotation());
        t->position(parent->position());
    }
    return menu;
}

void GifMiniMenu::Setup(float offsetY, std::function<void()> onDiscard, std::function<void()> onSave) {
    engine::Ref<GifMiniMenu> self(this);
    auto bind = [self](engine::Button* button, std::function<void()> callback) {
        if (!button) return;
        button->onClick().RemoveAllListeners();
        button->onClick().AddListener([self, callback = std::move(callback)] {
            // The reference is tested again after the callback, because the callback may itself
            // destroy the menu.
            if (!self || self->_exiting) return;
            if (callback) callback();
            if (self) self->Exit();
        });
    };
    bind(btn_Discard.Get(), std::move(onDiscard));
    bind(btn_Save.Get(), std::move(onSave));

    // Colours are read before alpha is set to 0; otherwise the stored alpha would be 0 and the
    // menu could never fade in.
    if (image_Background) c1 = image_Background->color();
    if (btn_Discard && btn_Discard->targetGraphic()) c2 = btn_Discard->targetGraphic()->color();
    engine::Vector3 position = transform()->localPosition();
    position.y += offsetY;
    transform()->localPosition(position);
    SetAlpha(0);
    Tween::ValueTo(
        gameObject(), 0.0f, 1.0f, kFadeTime,
        [self](float value) {
            if (self && !self->_exiting) self->SetAlpha(value);
        },
        {}, 0, engine::Ease::Linear);
}

// Scales the stored alpha instead of replacing it: a base of 0.8 at value 0.5 gives 0.4. Both
// buttons use the discard button's colour.
void GifMiniMenu::SetAlpha(float value) {
    if (image_Background) image_Background->color({c1.r, c1.g, c1.b, c1.a * value});
    for (const engine::Ref<engine::Button>& button : {btn_Discard, btn_Save})
        if (button && button->targetGraphic()) button->targetGraphic()->color({c2.r, c2.g, c2.b, c2.a * value});
}

void GifMiniMenu::FollowParentSlider(float x, float y, float z) {
    engine::Transform* parent = transform()->parent();
    DSlider* slider = parent ? parent->gameObject()->GetComponent<DSlider>() : nullptr;
    if (slider) slider->SetFollowerObject(gameObject(), {x, y, z});
}

void GifMiniMenu::Exit() {
    if (_exiting) return;
    // Set before the fade starts, so a second call cannot start another fade.
    _exiting = true;
    for (const engine::Ref<engine::Button>& button : {btn_Discard, btn_Save})
        if (button) button->interactable(false);
    engine::Ref<GifMiniMenu> self(this);
    Tween::ValueTo(
        gameObject(), 1.0f, 0.0f, kFadeTime,
        [self](float value) {
            if (self) self->SetAlpha(value);
        },
        [self] {
            if (self) engine::Object::Destroy(self->gameObject());
        },
        0, engine::Ease::Linear);
}
