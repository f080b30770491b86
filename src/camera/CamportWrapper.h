#pragma once

#include <functional>
#include <string>
#include <vector>

#include "camera/DrovCamportBase.h"
#include "camera/WebCamDeviceController.h"
#include "engine/Vector.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "ui/DImageDisplayHandler.h"

class LenscoreManager;

// The app's camera object, above the device layer: which kind of camera runs, what each start
// notification does (fit the preview, finish a switch, 0.2 s later the camera-ready step that tells
// the screen through OnStartedCallback), switching, preview quality and resolution searches, the
// save-ratio options found from the screen, and the controls: zoom and exposure from slider
// positions, flash with its stored choice, torch with the user's choice, the torch as a fake flash
// around a capture, and mirroring and turning of the preview.
//
// A step that fails ends, like any other, in a start notification, without texture: a switch in
// progress is finished and its callback told, and a first start without picture still calls
// OnStartedCallback so the screen can go on without a preview. The preview texture belongs to the
// camera-device service; the display handler must not clear textures (the wrapper only sizes the
// preview with it). Main thread only; the frame-stepped steps are routines of this component.
class CamportWrapper : public DrovCamportBase {
public:
    enum class CameraType { None = 0, WebCamFeed = 1, Camport = 2 };
    enum class PhotoCaptureMethod { Camport = 0, CameraOnRenderImage = 1, Screenshot = 2 };
    enum class PhotoSaveMethod { SavePreviewTexture = 0, RenderTextureOrigin = 1 };
    enum class CameraFixMethod { NoFix = 0, DoubleSwitchFix = 1, TripleSwitchFix = 2 };

    bool RequestCameraPermission = false;
    bool RequestMicrophonePermission = false;
    bool IsHighResolution = false;
    CameraType cameraType = CameraType::Camport;
    PhotoCaptureMethod photoCaptureType = PhotoCaptureMethod::CameraOnRenderImage;
    PhotoSaveMethod photoSaveMethod = PhotoSaveMethod::RenderTextureOrigin;
    CameraFixMethod camFixMethod = CameraFixMethod::NoFix;
    engine::Ref<WebCamDeviceController> webCamDeviceController;
    engine::Ref<DImageDisplayHandler> imageDisplayHandler;
    // Ratios are (height part, width part).
    engine::Vector2 DefaultScreenRatio{0, 0};
    engine::Vector2 CurrentSaveResolutionRatio{0, 0};
    int CurrentSaveRatioOption = -1;
    std::vector<engine::Vector2> SaveResolutionRatios{{16, 9}, {3, 2}, {4, 3}, {1, 1}};
    std::function<void()> OnStartedCallback;
    bool hasOnStarted = false;
    std::function<void()> OnSetScreenRatio;
    bool isFlashOnByUser = false;
    std::function<void()> OnSetFlashMode;
    std::function<void()> OnSetTorch;
    bool isTorchOnByUser = false;
    float _zoomSliderValue = 0;
    float _expoBiasSliderValue = 0.5f;
    float superScale = 0.5f;
    float setPreviewCounter = 0;
    bool lockPreviewAngle = false;
    bool cameraSwitching = false;
    bool waitNextFrame = false;
    std::function<void(const std::string&)> onSwitchDone;
    int prevWidth = 0;
    int prevHeight = 0;
    // The photo flow. A captured texture is held in _currentPhoto until _ClearCurrentPhoto; a test
    // image is shared and never destroyed.
    std::function<void(bool)> onCaptureBack;
    bool _checkingPhoto = false;
    engine::Ref<engine::Texture2D> _currentPhoto;
    std::function<void()> _onSaveFlowFinish;
    std::function<void(engine::Ref<engine::Texture2D>)> _onFileSaved;
    bool _endPreviewAfterSave = true;
    std::vector<engine::Ref<engine::Texture2D>> testPhotos;
    // -2: test images not loaded; -1: off; 0 to 20: that test image replaces every capture.
    int photoIndex = -2;
    // The preview canvas's rectangle, the size of a rendered save; and the rig whose camera is captured.
    engine::Ref<engine::RectTransform> previewCanvasRectT;
    engine::Ref<LenscoreManager> lenscoreManager;
    // Candidates of the resolution searches, width x height.
    std::vector<engine::Vector2> commonResolutions = CommonResolutions();
    std::vector<engine::Vector2> rearPhotoResolutions;
    std::vector<engine::Vector2> frontPhotoResolutions;
    std::vector<engine::Vector2> rearPreviewResolutions;
    std::vector<engine::Vector2> frontPreviewResolutions;

    static std::vector<engine::Vector2> CommonResolutions();

    // Set-up, preview and switching.
    void OnStart(engine::Ref<engine::Texture2D> previewTex);
    // Ignored, and its callback never called, while a switch is in progress.
    void SwitchCamera(std::function<void(const std::string&)> onSwitchDone);
    std::string GetCameraFacingLabel();
    engine::Vector2 NextSaveResolutionRatio();
    engine::Vector2 SetSaveResolutionRatio(int index);
    // The quality indexes presetPreviewResolutions and is clamped into it. Of several changes made
    // within each other's delay only the last one restarts the preview.
    void SetPreviewQuality(int quality, float delay = 0);
    engine::Vector2 SetPreviewResolution(engine::Vector2 resolution);
    engine::Vector2 SetPhotoResolution(engine::Vector2 resolution);
    void SetFitPreview(std::function<void()> onComplete = {}, bool usePreviewTextureSizeOnly = false, float delay = 0);
    void ResolutionSearch_Photo(std::function<void(engine::Vector2)> onDone);
    void ResolutionSearch_Preview(std::function<void(engine::Vector2)> onDone);
    // The screens call these; the camera keeps running as it is.
    void CamportPlay(bool hasDelay = true) {}
    void CamportPause(bool hasDelay = true) {}
    void SetFocusLock(bool focusLock) {}
    // What CamportPlay and CamportPause would run: after 0.5 s (one frame without delay) restart a
    // stopped camera, or stop a running one.
    engine::Routine _CamportPlay(bool hasDelay = true);
    engine::Routine _CamportPause(bool hasDelay = true);
    engine::Vector2 GetPreviewResolution_Wrapper() const;
    void SetFramerate(int framesPerSecond);
    float HorizontalFOV();
    float VerticalFOV();
    // Leaves the camera-device service for the fallback camera.
    void OnStartWithoutPreview();
    // Asks for the camera and the microphone as the two request flags say; the callback gets both answers.
    void RequestPermission_IOS(std::function<void(bool camera, bool microphone)> onAnswered);

    // Zoom, exposure, flash, torch and mirroring.
    float SetZoom(float sliderValue = 0, std::function<void()> onZoomNotSupport = {});
    float SetExposureBias(float sliderValue, std::function<void()> onExpoBiasNotSupport = {});
    float SetSuperScale(float scale);
    void SwitchFlashMode();
    void RestoreFlashMode_ForCurrentCamera();
    void SetFlashMode(platform::FlashMode mode);
    void SetTorch(bool turnOn);
    void SwitchTorch();
    void RestoreTorch(float delay = 0);
    void FlipHorizontal();
    void FlipVertical();
    void ChangePreviewRotation();
    void _SetFlip();
    void _FlipByUVRect(bool checkFlip);
    // Wraps a capture: with the flash chosen the torch burns 2 s before onComplete and 0.5 s after.
    engine::Routine _CheckFakeFlash(bool isShutterSoundOn, std::function<void()> onComplete);

    // Photo capture and save.
    void CapturePhoto(bool isShutterSoundOn, std::function<void(bool)> onCaptureBack);
    void OnCheckedPhoto();
    // onFileSaved gets the thumbnail only when the file is on disk; onSaveFlowFinish runs at the end
    // of the flow (with endPreviewAfterSave) whatever happened.
    void SaveCapturedPhoto(std::function<void()> onSaveFlowFinish, bool endPreviewAfterSave,
                           std::function<void(engine::Ref<engine::Texture2D>)> onFileSaved);
    int ChangeTestPhotoIndex();
    void _OnCapturedPhoto(engine::Texture2D* texture);
    void _SaveByRenderTexture(engine::Camera* camera);
    // ownedBySave: the texture was made for this save and goes when the save is done.
    void _SavePhoto(engine::Ref<engine::Texture2D> texture, bool ownedBySave = false);
    engine::Ref<engine::Texture2D> _CreateThumbnail(engine::Texture2D* texHigh, int size = 128);
    void _ClearCurrentPhoto();
    // The crop of a rendered save: a canvas of width x height cut to the save ratio against the
    // screen's, centred, never larger than the canvas.
    static engine::RectInt SaveCrop(int width, int height, engine::Vector2 saveRatio, engine::Vector2 screenSize);

    // The names of the test images, in their order.
    static const std::vector<std::string>& TestPhotoNames();
    static constexpr const char* kPhotoAlbum = "Lumora";
    static constexpr const char* kSaveFailedLabel = "LABEL_PhotoNotSaved";

    // The key of the user's flash choice in the settings store.
    static constexpr const char* kFlashOnByUserKey = "isFlashOnByUser";

protected:
    void Awake() override;
    void OnApplicationPause(bool paused) override;

private:
    engine::Routine _RequestPermissions();
    engine::Routine _CameraSwitchSteps();
    engine::Routine _SetScreenRatio();
    engine::Routine _SetPreviewQuality(int quality, float delay);
    engine::Routine _ResolutionSearch(bool photo, std::function<void(engine::Vector2)> onDone);
    engine::Routine _SetFitPreview(std::function<void()> onComplete, bool usePreviewTextureSizeOnly, float delay);
    engine::Routine _RestoreTorch(float delay);
    engine::Routine _OnPause(bool paused);
    engine::Routine _RequestPermission_IOS(std::function<void(bool, bool)> onAnswered);
    void _CameraReady();
    void _SwitchCameraDone();
    // Sizes the preview for the texture it shows now.
    void RefitToCurrentTexture();
    // Shows the preview through the window, mirrored where it runs negative.
    void SetTextureWindow(engine::Rect window);

    // The end of a save, once the permission is answered: the file, the flow's end, the thumbnail.
    void _FinishSave(engine::Ref<engine::Texture2D> texture, bool jpg, bool granted);

    // The switches of a fix chain are under way; their notifications start no steps of their own.
    bool m_InFixChain = false;
};
