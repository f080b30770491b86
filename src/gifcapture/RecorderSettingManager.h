#pragma once

#include <vector>

#include "engine/Vector.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"

// The save ratios offered for captures cropped to a ratio, the square sizes offered for GIF
// recordings, and the two-band mask over the preview that shows what a ratio keeps. Ratios are
// height : width of a portrait screen (16 : 9 keeps a window 16 tall and 9 wide). One per screen,
// reached through Instance once it has started. Main thread only.
class RecorderSettingManager : public engine::Behaviour {
public:
    static RecorderSettingManager* Instance() { return s_Instance.Get(); }

    bool m_ShowMessageOnSettingChanged = true;
    // Where the ratio toast is shown; none means no toast.
    engine::Ref<engine::Transform> m_MessageLayerT;
    // The two bands, children of one parent rectangle.
    engine::Ref<engine::GameObject> displayRegionMaskA;
    engine::Ref<engine::GameObject> displayRegionMaskB;
    // The screen's own ratio is appended at start when it matches none of these.
    std::vector<engine::Vector2> SaveResolutionRatios{{21, 9}, {16, 9}, {3, 2}, {4, 3}, {1, 1}};
    std::vector<engine::Vector2> SaveResolution_GifRecorder{{360, 360}, {480, 480}, {640, 640}};
    std::vector<engine::Vector2> SaveResolution_GifSlideshow{{360, 360}, {480, 480}, {640, 640}};
    engine::Vector2 DefaultScreenRatio{0, 0};

    engine::Vector2 CurrentSaveResolutionRatio() const { return _currentSaveResolutionRatio; }
    int CurrentSaveRatioOption() const { return _currentSaveRatioOption; }
    // Clamped to the list; that entry becomes the current ratio and is shown with its toast.
    void CurrentSaveRatioOption(int option);

    void SetSaveRatio(float x, float y, bool showMessage);
    engine::Vector2 SetNextSaveRatio_Loop();
    void SetMaskVisible(bool visible);

    // How long after start the screen's ratio is looked up, so the screen has its final size.
    static constexpr float kScreenRatioDelay = 1;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine _SetupScreenRatio();
    void _SetDisplayMaskRegion(float x, float y);

    engine::Vector2 _currentSaveResolutionRatio{0, 0};
    int _currentSaveRatioOption = -1;

    static inline engine::Ref<RecorderSettingManager> s_Instance;
};
