#include "camera/CameraScreenHooks.h"

namespace {

class NoCameraScreen final : public CameraScreenHooks {
public:
    void ShowEffectName(const std::string&, int) override {}
    void SetupEffectSlider(int) override {}
    void SetEffectSliderValue(int) override {}
    void SetSuperScaleText(int) override {}
    bool CheckGIFRecordingForEffectSwitch() override { return false; }
    bool IsGifRecording() const override { return false; }
    bool isShutterSoundOn() const override { return false; }
};

}  // namespace

CameraScreenHooks& CameraScreenHooks::Current() {
    // Made on the first call and shared afterwards, so callers get a reference and need no null
    // test.
    static NoCameraScreen none;
    return s_Installed ? *s_Installed : none;
}
