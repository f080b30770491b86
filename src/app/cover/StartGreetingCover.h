#pragma once

#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// The cover that hides a screen while it gets ready: a full-screen background with the app's
// title, subtitle and studio line. It leaves once both readiness flags are set from outside (the
// labels flag and the device flag, then CheckReadyToStart) or when its forced countdown ends; it
// then calls its ready callback at once, wipes the background out, fades the texts and destroys
// itself. While it exists it counts as an open dialog object (no frame-rate lock). The last cover
// created is Instance.
class StartGreetingCover : public engine::Behaviour {
public:
    engine::Ref<engine::Image> img_CoverBG;
    engine::Ref<engine::Text> text_AppTitle;
    engine::Ref<engine::Text> text_AppSubtitle;
    engine::Ref<engine::Text> text_Studio;
    bool disableRaycastTargetOnReady = false;
    std::string appTitle;
    std::string appSubtitle;
    std::string studioName;
    bool localeReady = false;
    bool deviceComponentReady = false;
    // Seconds after creation at which both flags are forced; 0 or less for none.
    float forceStartByCountdown = 0;
    float textFadeOutTime = 2;
    // Engine time before which the fade-out does not start.
    float minAnimationDelay = 0;
    bool hasEntered = false;

    // The last cover created; it may have left already (then the handle reads null).
    static StartGreetingCover* Instance() { return s_Instance.Get(); }

    void CheckReadyToStart();
    void SetOnReadyCallback(std::function<void()> onReady) { _onReady = std::move(onReady); }
    // Each non-empty text replaces its widget's text.
    void SetTexts(const std::string& title, const std::string& subtitle, const std::string& studio);
    void CoverExit();

    // Seconds of the background's wipe and the pause before the texts fade.
    static constexpr float kBackgroundWipeTime = 0.5f;
    static constexpr float kTextFadeDelay = 1;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Fade(bool isShowCover, std::function<void()> onComplete);
    void SetTextAlpha(float alpha);

    std::function<void()> _onReady;
    static inline engine::Ref<StartGreetingCover> s_Instance;
};
