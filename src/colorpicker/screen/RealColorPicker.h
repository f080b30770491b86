#pragma once

#include <optional>
#include <string>
#include <vector>

#include "camera/CameraStatusNotice.h"
#include "camera/CamportWrapper.h"
#include "colorpicker/TintPicker.h"
#include "engine/core/Behaviour.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "media/CommonPermissionHandler.h"
#include "ui/DSlideButton.h"

// The colour-pick screen: the live camera fills the screen, a colour-picker panel with its
// sampling square lies over it, and a top bar offers the sample gallery, copying the hex text, the
// square, camera on and off, the torch, the colour picker's web page, exposure and zoom, the
// palette and a swatch of the current colour. A start cover hides the screen until the labels are
// loaded and the camera has answered. The screen template binds the public operations.
class RealColorPicker : public engine::Behaviour {
public:
    engine::Ref<TintPicker> _CurrentColorPicker;
    std::vector<engine::Ref<TintPicker>> m_ColorPickers;
    engine::Ref<CommonPermissionHandler> m_CommonPermissionHandler;
    engine::Ref<CamportWrapper> m_CamportWrapper;
    engine::Ref<engine::Image> m_Image_CurrentColor;
    engine::Ref<engine::Text> m_Text_ShowValueMessage;
    engine::Ref<engine::Button> m_Btn_ColorSampleGallery;
    engine::Ref<engine::Button> m_Btn_CopyHex;
    engine::Ref<engine::Button> m_Btn_PickerRect;
    engine::Ref<engine::Button> m_Btn_Camera;
    engine::Ref<engine::Button> m_Btn_Torch;
    engine::Ref<engine::Button> m_Btn_TkpIcon;
    engine::Ref<engine::Slider> m_Slider_CameraExposure;
    engine::Ref<engine::Slider> m_Slider_CameraZoom;
    engine::Ref<engine::GameObject> m_TopBarGO;
    engine::Ref<DSlideButton> m_DSlideButton_ChangePalette;
    engine::Ref<engine::Canvas> m_MainUICanvas;
    // Says why no live picture shows (no camera, refused, lost); the panel works either way.
    engine::Ref<CameraStatusNotice> m_CameraStatus;
    float _NextCopyHexTime = 0;

    static constexpr const char* kSceneName = "ColorPicker";
    static constexpr const char* kGalleryName = "LumoraColorSampleGallery";
    static constexpr float kPermissionDelay = 2.1f;
    static constexpr float kShowPickerDelay = 1;
    static constexpr float kCopyInterval = 0.5f;
    // The panel's canvas order over the screen; 0 while the gallery covers it.
    static constexpr int kPanelSortingOrder = 10;

    void ChangePaletteTexture(int index);
    void OnCameraExposureSliderChange(engine::Slider* slider);
    void OnCameraZoomSliderChange(engine::Slider* slider);
    void ShowColorSampleGallery(bool getSample);
    void _ConfirmToUseColorSample(const std::string& filePath);
    void _UseColorSample(const std::string& filePath);
    void CopyHex();
    void SwitchCamera();
    void SwitchTorch();
    // Opens the stored page when it is an https address; the icon is hidden without one.
    void OpenWebPage();

    // The message of the sample dialog for a file name's hex text, e.g. "#ff000080  (R255 G0 B0)".
    static std::string SampleMessage(const std::string& hex);
    // The hex text the dialog shows for a sample's path ("" when the name has no "_" after the
    // prefix); nothing when the path names no sample.
    static std::optional<std::string> SampleHexOfPath(const std::string& filePath);

protected:
    void Start() override;

private:
    engine::Routine StartUp();
    void _GreetingCoverFlow();
    void _ShowColorPicker();
    void ShowTopBar(bool visible);
    void OnCameraStarted();
    void PaintTorchIcon();
    engine::Canvas* PanelCanvas() const;
};
