/*
 * Runs the quick-record dialog from its stored settings to the start of a recording. Setup loads
 * the stored length and rate into the sliders, wires the controls and grows the body into view. A
 * change of rate goes through _RecalculateWithFPS, which also limits the length, while a change of
 * length only rewrites its line. The record button passes both values to the camera screen and
 * then calls Close, which stores them and destroys the dialog after it has shrunk.
 */
#include "gifcapture/LumoraLoopkitControlPanel.h"

#include <algorithm>
#include <cmath>

#include "foundation/Common.h"
#include "foundation/DPlayerPref.h"
#include "foundation/Locale.h"
#include "foundation/ResourcesManager/PrefabLoader.h"
#include "gif/LoopkitManager.h"
#include "gifcapture/GifCaptureScreen.h"
#include "ui/DDialogManager.h"
#include "ui/Tween.h"

using ResourcesManager::PrefabLoader;

// Returns null when the template can't be loaded. Setup is not run here, so the caller has to call
// it before the sliders and the button do anything.
LumoraLoopkitControlPanel* LumoraLoopkitControlPanel::Create(engine::Transform* parent) {
    auto* panel = PrefabLoader::Load<LumoraLoopkitControlPanel>(PrefabLoader::ID::Loopkit_Panel_Prefab);
    if (!panel) return nullptr;
    engine::Transform* t = panel->transform();
    t->SetParent(parent, false);
    t->rotation(parent ? parent->rotation() : engine::Quaternion::identity());
    t->localScale(engine::Vector3::one());
    t->localPosition(engine::Vector3::zero());
    return panel;
}

// Cuts the slider value to whole seconds; without a slider the stored preference stands in, so
// Close then finds nothing changed to store.
int LumoraLoopkitControlPanel::Duration() const {
    return slider_Duration ? static_cast<int>(slider_Duration->value()) : DPlayerPref::LumoraGifDuration_Recorder();
}

int LumoraLoopkitControlPanel::Fps() const {
    return slider_FPS ? static_cast<int>(slider_FPS->value()) : DPlayerPref::LumoraGifFPS_Recorder();
}

void LumoraLoopkitControlPanel::Setup() {
    if (slider_Duration) {
        const float stored = static_cast<float>(DPlayerPref::LumoraGifDuration_Recorder());
        // The clamp uses the slider's range as it is now; the range that follows from the rate is
        // applied further down, in _RecalculateWithFPS. A stored length of 8 with a rate of 30 is
        // first set as 8 and then cut to 3.
        slider_Duration->SetValueWithoutNotify(
            std::floor(std::clamp(stored, slider_Duration->minValue(), slider_Duration->maxValue())));
    }
    _SetDurationText();
    if (slider_FPS) {
        const float stored = static_cast<float>(DPlayerPref::LumoraGifFPS_Recorder());
        slider_FPS->SetValueWithoutNotify(std::floor(std::clamp(stored, slider_FPS->minValue(), slider_FPS->maxValue())));
    }
    _SetFPSText();
    LoopkitManager::Instance().m_Fps = Fps();
    _RecalculateWithFPS(Fps());
    if (text_Title) text_Title->text(Locale::t("LABEL_21"));
    if (text_Message) text_Message->text(Locale::t("LABEL_3"));

    // The callbacks can outlive the dialog, so they hold a reference and test it instead of using
    // a bare this.
    engine::Ref<LumoraLoopkitControlPanel> self(this);
    if (slider_Duration)
        slider_Duration->onValueChanged().AddListener([self](float) {
            if (self) self->OnSliderDurationChange(self->slider_Duration.Get());
        });
    if (slider_FPS)
        slider_FPS->onValueChanged().AddListener([self](float) {
            if (self) self->OnSliderFPSChange(self->slider_FPS.Get());
        });
    if (dbtn_Record)
        dbtn_Record->SetOnClickAction([self](DButton*) {
            if (self) self->OnButtonRecordClicked();
        });

    DDialogManager::AddDialog(gameObject(), false, -1);
    gameObject()->SetActive(true);
    if (!containerGO) return;
    engine::Ref<engine::GameObject> body = containerGO;
    // The scale starts at zero so that the body isn't seen at full size before the tween's first
    // step.
    body->transform()->localScale(engine::Vector3::zero());
    Tween::ValueTo(
        body.Get(), 0.0f, 1.0f, kScaleTime,
        [body](float scale) {
            if (body) body->transform()->localScale({scale, scale, scale});
        },
        {}, 0, engine::Ease::OutQuint);
}

void LumoraLoopkitControlPanel::_RecalculateWithFPS(int fps) {
    // A rate below 1 would divide by zero in the limit.
    fps = std::max(1, fps);
    LoopkitManager::Instance().m_Fps = fps;
    if (slider_Duration) {
        // Whole-number division rounds down, so length times rate never exceeds maxFrames: with
        // 100 frames, 30 per second allows 3 seconds and 15 allows 6.
        const float longest = static_cast<float>(maxFrames / fps);
        slider_Duration->maxValue(longest);
        if (slider_Duration->value() > longest) slider_Duration->SetValueWithoutNotify(longest);
    }
    _SetDurationText();
}

void LumoraLoopkitControlPanel::_SetDurationText() {
    if (!text_Duration) return;
    const int seconds = Duration();
    const float megabytes = GifCaptureScreen::Current().GifEstimatedMemoryUse(static_cast<float>(seconds));
    text_Duration->text(Locale::t("LABEL_4", {"@num1", std::to_string(seconds), "@num2",
                                              Common::NumToFloatString(megabytes, "F1")}));
}

void LumoraLoopkitControlPanel::_SetFPSText() {
    if (text_FPS) text_FPS->text(Locale::t("LABEL_25") + " " + std::to_string(Fps()));
}

void LumoraLoopkitControlPanel::OnSliderDurationChange(engine::Slider*) { _SetDurationText(); }

void LumoraLoopkitControlPanel::OnSliderFPSChange(engine::Slider*) {
    _SetFPSText();
    _RecalculateWithFPS(Fps());
}

void LumoraLoopkitControlPanel::OnButtonRecordClicked() {
    GifCaptureScreen::Current().StartRecordGif(static_cast<float>(Duration()), Fps());
    Close();
}

void LumoraLoopkitControlPanel::Close() {
    // A second call during the shrinking would start another tween and remove and destroy the
    // dialog twice.
    if (_closing) return;
    _closing = true;
    if (Duration() != DPlayerPref::LumoraGifDuration_Recorder()) DPlayerPref::LumoraGifDuration_Recorder(Duration());
    if (Fps() != DPlayerPref::LumoraGifFPS_Recorder()) DPlayerPref::LumoraGifFPS_Recorder(Fps());
    engine::Ref<LumoraLoopkitControlPanel> self(this);
    // Runs when the tween ends, or at once when there is no body to shrink. The object is
    // destroyed only here because the tween still needs the body.
    auto finish = [self] {
        if (!self) return;
        DDialogManager::RemoveDialog(self->gameObject(), false);
        engine::Object::Destroy(self->gameObject());
    };
    if (!containerGO) return finish();
    engine::Ref<engine::GameObject> body = containerGO;
    Tween::ValueTo(
        body.Get(), 1.0f, 0.0f, kScaleTime,
        [body](float scale) {
            if (body) body->transform()->localScale({scale, scale, scale});
        },
        finish, 0, engine::Ease::InQuint);
}
