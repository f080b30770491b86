#pragma once

#include <string>

// What the camera layer asks of the camera screen above it: the effect name and slider, the
// super-scale text, the shutter-sound setting and whether a GIF is being recorded (the recording
// flag of the GIF hub, and the refusal toast that goes with it). The camera screen implements this
// and installs itself while it lives; without one the camera runs on its own: no texts, no sound,
// nothing recording. Main thread only.
class CameraScreenHooks {
public:
    virtual ~CameraScreenHooks() = default;

    // The name with " (position/total)" after it, the name alone at position 0.
    virtual void ShowEffectName(const std::string& effectName, int effectID) = 0;
    // Both effect sliders to 0..total and to position 5, then the screen's effect switch toggled.
    virtual void SetupEffectSlider(int total) = 0;
    // The top effect slider follows the applied position.
    virtual void SetEffectSliderValue(int position) = 0;
    // "L" followed by the level; nothing for level 0.
    virtual void SetSuperScaleText(int level) = 0;
    // True while a GIF is recorded, after showing the refusal toast (at most every 3 s).
    virtual bool CheckGIFRecordingForEffectSwitch() = 0;
    // The GIF hub's recording flag, read without any toast.
    virtual bool IsGifRecording() const = 0;
    virtual bool isShutterSoundOn() const = 0;

    // The installed screen, or a stand-in that shows nothing and reports no recording.
    static CameraScreenHooks& Current();
    static void Install(CameraScreenHooks* hooks) { s_Installed = hooks; }
    static bool Installed() { return s_Installed != nullptr; }

private:
    static inline CameraScreenHooks* s_Installed = nullptr;
};
