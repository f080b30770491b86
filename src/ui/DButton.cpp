/*
 * Ties an engine button to a list of click actions, a sound, colours per state, fading and an
 * animated badge. Awake finds the button, adds one listener and records the starting alphas; a
 * click then passes from the engine's event through OnClicked to the actions and the sound.
 * SetAlpha depends on those recorded alphas. The badge methods share badgeEnabled: SetBadgeEnable
 * changes it, while SetBadgeInOut only shows or hides a badge that is already enabled.
 */
#include "ui/DButton.h"

#include "engine/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/Sprite.h"
#include "ui/AudioPlayer.h"
#include "ui/DTransformRectStretch.h"
#include "ui/Tween.h"

void DButton::SetButtonComponent() {
    if (!m_ButtonElement) m_ButtonElement = GetComponent<engine::Button>();
    if (!m_ButtonElement) {
        engine::Debug::LogWarning("(DynamicUI) The required component 'Button' is missing for " + Name());
        return;
    }
    // A second listener would run every action twice per click. The flag is set only once a button
    // is found, so a call that failed for lack of one can be repeated.
    if (m_Wired) return;
    m_Wired = true;
    // The listener belongs to the engine button, which may outlive this component, hence the Ref
    // and the check.
    engine::Ref<DButton> self(this);
    m_ButtonElement->onClick().AddListener([self] {
        if (self) self->OnClicked();
    });
}

void DButton::OnClicked() {
    _onClickAction.Invoke(this);
    PlayOnClickSound();
}

void DButton::SetOnClickAction(Action action) { _onClickAction.Set(std::move(action)); }

void DButton::AddOnClickAction(Action action) { _onClickAction.Add(std::move(action)); }

void DButton::RemoveOnClickAction(const Action& action) { _onClickAction.Remove(action); }

void DButton::PlayOnClickSound() { AudioPlayer::Play(onClickAudioId); }

void DButton::SetTitle(const std::string& text) {
    if (!text.empty() && title) title->text(text);
}

void DButton::SetIconImage(engine::Texture2D* texture) {
    if (!texture || !icon) return;
    // The sprite uses the texture itself, over its whole size, pivot centred.
    icon->sprite(engine::Sprite::Create(texture, {0, 0, static_cast<float>(texture->width()),
                                                  static_cast<float>(texture->height())},
                                        {0.5f, 0.5f}, 100.0f)
                     .Get());
}

void DButton::SetIconImage(engine::Color color, float left, float right, float top, float bottom) {
    if (!icon) return;
    // The icon may have been hidden, so both its object and its component are switched on.
    // Clearing the sprite leaves a plain block in the given colour.
    icon->gameObject()->SetActive(true);
    icon->enabled(true);
    icon->sprite(nullptr);
    icon->color(color);
    DTransformRectStretch::SetStretch(icon->rectTransform(), left, right, top, bottom);
}

void DButton::SetButtonState(ButtonState btnState) {
    // Lets the state be set before Awake has run.
    SetButtonComponent();
    if (!m_ButtonElement) return;
    m_ButtonElement->interactable(btnState != ButtonState::Disabled);
    // Interactability applies with any transition type, but the colours below are used only with
    // ColorTint.
    if (m_ButtonElement->transition() != engine::Selectable::Transition::ColorTint) return;
    // The cast carries the bare number over, so both enums must keep their values in step.
    const auto state = static_cast<DUIStateColors::DUIState>(btnState);
    if (title) title->color(titleStateColors.GetColor(state));
    if (icon) icon->color(iconStateColors.GetColor(state));
    if (background) background->color(backgroundStateColors.GetColor(state));
}

// Multiplies the recorded alpha, not the current one, so repeated calls don't add up: a part
// recorded at 0.8 gets 0.4 for alpha 0.5, however often it is called, and 1 restores 0.8.
void DButton::SetAlpha(float alpha) {
    auto fade = [alpha](engine::Graphic* part, float origin) {
        if (!part) return;
        engine::Color c = part->color();
        c.a = origin * alpha;
        part->color(c);
    };
    fade(title.Get(), _titleOriginAlpha);
    fade(icon.Get(), _iconOriginAlpha);
    fade(background.Get(), _backgroundOriginAlpha);
}

// Callers must have checked badgeGo, which is used here without a test. The scale is set to its
// starting value first, so that the badge doesn't appear at its old size before the tween's first
// step.
void DButton::BadgeAnimation(bool isShow) {
    engine::GameObject* badge = badgeGo.Get();
    badge->transform()->localScale(isShow ? engine::Vector3::zero() : engine::Vector3::one());
    badge->SetActive(badgeEnabled);
    engine::Ref<engine::GameObject> target(badge);
    engine::Ref<DButton> self(this);
    Tween::ValueTo(
        badge, isShow ? 0.0f : 1.0f, isShow ? 1.0f : 0.0f, 0.5f,
        [target](float v) {
            if (target) target->transform()->localScale({v, v, v});
        },
        [target, self] {
            // Reads badgeEnabled when the tween ends, so a SetBadgeEnable made during the half
            // second decides the final state.
            if (target && self) target->SetActive(self->badgeEnabled);
        },
        0, isShow ? engine::Ease::OutBounce : engine::Ease::InBounce);
}

void DButton::SetBadgeEnable(bool isEnable, bool isAnimation) {
    if (!badgeGo) return;
    badgeEnabled = isEnable;
    if (isAnimation) BadgeAnimation(isEnable);
    else badgeGo->SetActive(isEnable);
}

void DButton::SetBadgeInOut(bool isShow, bool isAnimation) {
    // badgeEnabled is left alone, so a menu can hide badges while its buttons move and bring back
    // only those that were enabled.
    if (!badgeEnabled || !badgeGo) return;
    if (isAnimation) BadgeAnimation(isShow);
    else badgeGo->SetActive(isShow);
}

engine::Vector2 DButton::buttonSize() const {
    return background && background->rectTransform() ? background->rectTransform()->rect().size() : engine::Vector2{};
}

void DButton::Awake() {
    SetButtonComponent();
    // A part that is missing here keeps the default base alpha of 1.
    if (title) _titleOriginAlpha = title->color().a;
    if (icon) _iconOriginAlpha = icon->color().a;
    if (background) _backgroundOriginAlpha = background->color().a;
}
