/*
 * Runs the cover from creation to removal. Awake registers it as a dialog, fills in the texts and
 * starts the countdown; from then on, outside signals and the countdown both lead through
 * CheckReadyToStart to CoverExit, which takes effect once. The exit starts two tweens, and the end
 * of the text fade removes the object.
 */
#include "app/cover/StartGreetingCover.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "ui/DDialogManager.h"
#include "ui/DrovDemoAnimation.h"
#include "ui/Tween.h"

void StartGreetingCover::Awake() {
    s_Instance = this;
    DDialogManager::AddDialog(gameObject(), false, -1);
    SetTexts(appTitle, appSubtitle, studioName);
    if (forceStartByCountdown > 0) {
        engine::Ref<StartGreetingCover> self(this);
        DrovDemoAnimation::Wait(forceStartByCountdown, [self] {
            if (!self) return;
            // The countdown sets both flags and takes the normal path, so a cover that has already
            // left is stopped by hasEntered.
            self->localeReady = true;
            self->deviceComponentReady = true;
            self->CheckReadyToStart();
        });
    }
}

void StartGreetingCover::OnDestroy() {
    if (gameObject()) DDialogManager::RemoveDialog(gameObject(), false);
}

void StartGreetingCover::SetTexts(const std::string& title, const std::string& subtitle, const std::string& studio) {
    if (!title.empty() && text_AppTitle) text_AppTitle->text(title);
    if (!subtitle.empty() && text_AppSubtitle) text_AppSubtitle->text(subtitle);
    if (!studio.empty() && text_Studio) text_Studio->text(studio);
}

void StartGreetingCover::CheckReadyToStart() {
    if (!localeReady || !deviceComponentReady) return;
    if (disableRaycastTargetOnReady && img_CoverBG) img_CoverBG->raycastTarget(false);
    CoverExit();
}

void StartGreetingCover::CoverExit() {
    if (hasEntered) return;
    hasEntered = true;
    // The completion callback needs only the object, so it holds a Ref to that and does nothing if
    // the object is already gone.
    engine::Ref<engine::GameObject> go(gameObject());
    Fade(false, [go] {
        if (go) DDialogManager::RemoveDialog(go.Get(), true);
    });
    if (_onReady) _onReady();
}

void StartGreetingCover::Fade(bool isShowCover, std::function<void()> onComplete) {
    const float now = engine::Time::time();
    // With minAnimationDelay 3 and the clock at 1.2, the fade waits 1.8 seconds; once the clock
    // has passed 3 it starts at once.
    const float delay = now < minAnimationDelay ? minAnimationDelay - now : 0;
    const float from = isShowCover ? 0.0f : 1.0f;
    const float to = 1 - from;
    engine::Ref<StartGreetingCover> self(this);
    Tween::ValueTo(
        gameObject(), from, to, kBackgroundWipeTime,
        [self](float value) {
            if (self && self->img_CoverBG) self->img_CoverBG->fillAmount(value);
        },
        {}, delay);
    // Completion hangs on this tween because it ends last: with a 2-second fade it finishes 3
    // seconds after the delay, against 0.5 for the background.
    Tween::ValueTo(
        gameObject(), from, to, textFadeOutTime,
        [self](float value) {
            if (self) self->SetTextAlpha(value);
        },
        std::move(onComplete), delay + kTextFadeDelay);
}

void StartGreetingCover::SetTextAlpha(float alpha) {
    for (engine::Text* text : {text_AppTitle.Get(), text_Studio.Get(), text_AppSubtitle.Get()}) {
        if (!text) continue;
        engine::Color color = text->color();
        color.a = alpha;
        text->color(color);
    }
}
