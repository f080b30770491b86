#pragma once

#include <string>

#include "camera/CameraScreenHooks.h"
#include "camera/LenscoreManager.h"
#include "engine/core/Behaviour.h"
#include "engine/ui/Text.h"

// The camera rig on its own, as a camera screen would hold it, for looking at it and for the headless
// photo: the effect name on a label, the arrows stepping effects (right and left), switching them
// (up) and chroma keying over a background picture (down), the space bar taking a photo into the
// album. The scenes "CameraRig" (effects off), "CameraRigSweet", "CameraRigKeyed" and
// "CameraRigPhoto" (takes one photo once the camera is ready and prints where it landed) start it in
// those states. Main thread only.
class CameraRigDemo : public engine::Behaviour, public CameraScreenHooks {
public:
    enum class Mode { Plain, Sweet, Keyed, Photo };

    static void RegisterScenes();

    Mode m_Mode = Mode::Plain;
    engine::Ref<LenscoreManager> m_Rig;
    engine::Ref<engine::Text> m_EffectName;

    // Captures through the rig and saves into the album; prints the path when the file is there.
    void TakePhoto();

    void ShowEffectName(const std::string& effectName, int effectID) override;
    void SetupEffectSlider(int total) override;
    void SetEffectSliderValue(int) override {}
    void SetSuperScaleText(int) override {}
    bool CheckGIFRecordingForEffectSwitch() override { return false; }
    bool IsGifRecording() const override { return false; }
    bool isShutterSoundOn() const override { return false; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnCameraReady();
    void KeyOverBackground();
    bool m_EffectEnabled = true;
    bool m_Ready = false;
};
