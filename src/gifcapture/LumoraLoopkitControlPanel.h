#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "ui/DButton.h"

// The quick-record dialog: two sliders choose the length in whole seconds and the frame rate of a
// quick GIF recording, and the record button hands over to the camera screen, which records the
// main camera through the GIF engine's manager. The length is bounded so that a recording holds at
// most maxFrames frames. Made from the templates "Prefabs/LumoraGif_Panel_Prefab" (the camera
// screen's) and "Prefabs/Loopkit_Panel_Prefab" (Create); main thread only.
class LumoraLoopkitControlPanel : public engine::Behaviour {
public:
    int maxFrames = 100;
    engine::Ref<engine::GameObject> containerGO;
    engine::Ref<engine::Slider> slider_Duration;
    engine::Ref<engine::Slider> slider_FPS;
    engine::Ref<engine::Text> text_Title, text_Duration, text_FPS, text_Message;
    engine::Ref<engine::Toggle> toggle_Recall;
    engine::Ref<DButton> dbtn_Recall;
    engine::Ref<DButton> dbtn_Record;

    // Both templates (21 and 23).
    static void RegisterTemplates();
    // Template 21 under the parent, with its rotation, scale 1 and local position zero.
    static LumoraLoopkitControlPanel* Create(engine::Transform* parent);

    void Setup();
    void OnSliderDurationChange(engine::Slider* slider);
    void OnSliderFPSChange(engine::Slider* slider);
    void OnButtonRecordClicked();
    void Close();
    // The recall option has no behaviour.
    void OnToggleRecallChange(bool) {}
    void OnButtonRecallClicked() {}

    static constexpr float kScaleTime = 0.2f;

private:
    int Duration() const;
    int Fps() const;
    void _RecalculateWithFPS(int fps);
    void _SetDurationText();
    void _SetFPSText();
    bool _closing = false;
};
